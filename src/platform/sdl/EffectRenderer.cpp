#include "platform/sdl/EffectRenderer.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

EffectRenderer::EffectRenderer(SDL_Renderer* renderer, PixelSize canvas) : renderer_(renderer), canvas_(canvas) {
  const int bands = std::max(canvas.width, canvas.height) / std::min(kWipeBand, kIrisBand) + 2;
  rects_.reserve(static_cast<std::size_t>(bands) * 2);
}

void EffectRenderer::Flush() {
  if (rects_.empty()) return;
  // Opaque black needs no blending, and a plain fill is much faster in the software renderer.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer_, &mode);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // SDL copies a batch of rectangles into a scratch array that lives on the stack only for a few of them
  // and comes from the heap beyond; batches of seven stay on the stack.
  constexpr std::size_t kBatch = 7;
  for (std::size_t i = 0; i < rects_.size(); i += kBatch) {
    SDL_RenderFillRects(renderer_, rects_.data() + i, static_cast<int>(std::min(kBatch, rects_.size() - i)));
  }
  SDL_SetRenderDrawBlendMode(renderer_, mode);
}

bool EffectRenderer::DrawnWhole(float fill) {
  rects_.clear();
  if (!(fill > 0.0f) || canvas_.width <= 0 || canvas_.height <= 0) return true;
  if (fill < 1.0f) return false;
  rects_.push_back({0, 0, canvas_.width, canvas_.height});
  Flush();
  return true;
}

void EffectRenderer::DrawWipe(float fill, float degrees) {
  if (DrawnWhole(fill)) return;
  const int w = canvas_.width, h = canvas_.height;
  // Canvas y runs down, so "up" is -y. A point is covered while its projection on the direction is
  // below a threshold that sweeps from the nearest corner (fill 0) to the farthest one (fill 1).
  const float dx = std::cos(degrees * kDegToRad);
  const float dy = -std::sin(degrees * kDegToRad);
  const float corners[4] = {0.0f, w * dx, h * dy, w * dx + h * dy};
  const float lo = *std::min_element(corners, corners + 4);
  const float hi = *std::max_element(corners, corners + 4);
  const float threshold = lo + fill * (hi - lo);
  if (std::fabs(dx) >= std::fabs(dy)) {
    // Mostly sideways: bands of rows, each covered from the trailing side up to the edge.
    for (int y0 = 0; y0 < h; y0 += kWipeBand) {
      const int y1 = std::min(h, y0 + kWipeBand);
      const float edge = (threshold - (y0 + y1) * 0.5f * dy) / dx;
      const int x = std::clamp(Round(edge), 0, w);
      const SDL_Rect run = dx > 0.0f ? SDL_Rect{0, y0, x, y1 - y0} : SDL_Rect{x, y0, w - x, y1 - y0};
      if (run.w > 0) rects_.push_back(run);
    }
  } else {
    for (int x0 = 0; x0 < w; x0 += kWipeBand) {
      const int x1 = std::min(w, x0 + kWipeBand);
      const float edge = (threshold - (x0 + x1) * 0.5f * dx) / dy;
      const int y = std::clamp(Round(edge), 0, h);
      const SDL_Rect run = dy > 0.0f ? SDL_Rect{x0, 0, x1 - x0, y} : SDL_Rect{x0, y, x1 - x0, h - y};
      if (run.h > 0) rects_.push_back(run);
    }
  }
  Flush();
}

void EffectRenderer::DrawIris(float fill, int centreX, int centreY) {
  if (DrawnWhole(fill)) return;
  const int w = canvas_.width, h = canvas_.height;
  const float cx = centreX + 0.5f, cy = centreY + 0.5f;
  const float far = std::max({std::hypot(cx, cy), std::hypot(w - cx, cy), std::hypot(cx, h - cy),
                              std::hypot(w - cx, h - cy)});
  const float radius = (1.0f - fill) * far;
  for (int y0 = 0; y0 < h; y0 += kIrisBand) {
    const int y1 = std::min(h, y0 + kIrisBand);
    const float off = (y0 + y1) * 0.5f - cy;
    if (std::fabs(off) >= radius) {
      // Fully shut rows next to each other make one rectangle.
      if (!rects_.empty() && rects_.back().x == 0 && rects_.back().w == w && rects_.back().y + rects_.back().h == y0) {
        rects_.back().h += y1 - y0;
      } else {
        rects_.push_back({0, y0, w, y1 - y0});
      }
      continue;
    }
    const float half = std::sqrt(radius * radius - off * off);
    const int left = std::clamp(Round(cx - half), 0, w);
    const int right = std::clamp(Round(cx + half), 0, w);
    if (left > 0) rects_.push_back({0, y0, left, y1 - y0});
    if (right < w) rects_.push_back({right, y0, w - right, y1 - y0});
  }
  Flush();
}

}  // namespace sdl
