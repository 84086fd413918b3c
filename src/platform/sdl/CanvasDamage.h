#pragma once
// The parts of the canvas drawn over since it last held nothing but the world's cached picture. The next
// frame of the same level puts back only those parts from the cache instead of copying the whole canvas:
// a frame where the hero moves changes a few sprites, the screen's buttons and texts, not the room.
// Rectangles that lie close together are joined so the copies stay few; past a share of the canvas, or
// too many rectangles, the whole canvas counts as drawn over.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/sdl/ScreenLayout.h"

namespace sdl {

class CanvasDamage {
 public:
  static constexpr std::size_t kMaxRects = 128;

  explicit CanvasDamage(PixelSize canvas) : canvas_(canvas) {
    rects_.reserve(kMaxRects);
    merged_.reserve(kMaxRects);
  }

  void Add(const SDL_Rect& r) {
    if (all_) return;
    const int x0 = std::max(r.x, 0);
    const int y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, canvas_.width);
    const int y1 = std::min(r.y + r.h, canvas_.height);
    if (x0 >= x1 || y0 >= y1) return;
    if (rects_.size() == kMaxRects) {
      all_ = true;
      return;
    }
    rects_.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  // A picture over the whole canvas (the wipe, the iris, a fade), or one whose extent is not known.
  void AddAll() { all_ = true; }
  void Clear() {
    rects_.clear();
    all_ = false;
  }

  bool all() const { return all_; }

  // The rectangles to put back, joined where that costs little more area than copying them apart; empty
  // with all() when a whole copy is as cheap.
  const std::vector<SDL_Rect>& Merged() {
    merged_.assign(rects_.begin(), rects_.end());
    for (bool joined = true; joined && !all_;) {
      joined = false;
      for (std::size_t i = 0; i < merged_.size() && !joined; ++i) {
        for (std::size_t j = i + 1; j < merged_.size(); ++j) {
          const SDL_Rect& a = merged_[i];
          const SDL_Rect& b = merged_[j];
          const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
          const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
          const long both = static_cast<long>(x1 - x0) * (y1 - y0);
          // A copy's own cost is worth about this many pixels.
          constexpr long kCopyCost = 512;
          if (both <= static_cast<long>(a.w) * a.h + static_cast<long>(b.w) * b.h + kCopyCost) {
            merged_[i] = {x0, y0, x1 - x0, y1 - y0};
            merged_.erase(merged_.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
            break;
          }
        }
      }
    }
    long area = 0;
    for (const SDL_Rect& r : merged_) area += static_cast<long>(r.w) * r.h;
    if (area * 2 > static_cast<long>(canvas_.width) * canvas_.height) all_ = true;
    if (all_) merged_.clear();
    return merged_;
  }

 private:
  PixelSize canvas_;
  std::vector<SDL_Rect> rects_;
  std::vector<SDL_Rect> merged_;
  bool all_ = false;
};

}  // namespace sdl
