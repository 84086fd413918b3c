#include "LevelMapPicture.h"

#include <algorithm>
#include <cmath>

#include "levelmap/Level.h"
#include "levelmap/LevelMapManager.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace dungeon_app {
namespace {
constexpr int kHeader = 48;  // the heading and the counts above the grid
constexpr int kFooter = 26;  // the key hints below it
constexpr float kScrollEase = 0.2f;

const char* CellSprite(const Level& l) {
  if (!l.isUnlock) return "ui_cell_locked";
  if (l.type == LevelType::Secret) return "ui_cell_secret";
  if (l.type == LevelType::Final && !l.hasGetClear) return "ui_cell_final";
  if (l.hasGetCrown) return "ui_cell_crowned";
  if (l.hasGetClear) return "ui_cell_cleared";
  return "ui_cell_open";
}
}  // namespace

LevelMapPicture::LevelMapPicture(sdl::SpriteLibrary& sprites, sdl::TextRenderer& text, sdl::PixelSize canvas)
    : sprites_(&sprites), text_(&text), canvas_(canvas) {
  const int byWidth = (canvas.width - 16) / (kLevelMapColumns * kPitch);
  const int byHeight = (canvas.height - kHeader - kFooter) / (4 * kPitch);
  scale_ = std::max(1, std::min(byWidth, byHeight));
}

LevelMapPicture::~LevelMapPicture() {
  if (atlas_) SDL_DestroyTexture(atlas_);
}

int LevelMapPicture::RowTop(int row) const {
  const int middle = kHeader + (canvas_.height - kHeader - kFooter) / 2;
  return middle + static_cast<int>(std::lround((row - scrollRow_) * Pitch())) - Pitch() / 2;
}

sdl::PixelRect LevelMapPicture::CellRect(int index) const {
  const int left = canvas_.width / 2 - kLevelMapColumns * Pitch() / 2;
  const int x = left + GridColumn(index) * Pitch() + (Pitch() - kCell * scale_) / 2;
  const int y = RowTop(GridRow(index)) + (Pitch() - kCell * scale_) / 2;
  return {x, y, kCell * scale_, kCell * scale_};
}

void LevelMapPicture::DrawSprite(SDL_Renderer* renderer, const char* name, int cx, int cy, Uint8 alpha) {
  const sdl::SpriteRegion& r = sprites_->FindOrMissing(name);
  const SDL_Rect src{r.rect.x, r.rect.y, r.rect.width, r.rect.height};
  const int w = r.rect.width * scale_;
  const int h = r.rect.height * scale_;
  const SDL_Rect dst{cx - w / 2, cy - h / 2, w, h};
  SDL_SetTextureAlphaMod(atlas_, alpha);
  SDL_RenderCopy(renderer, atlas_, &src, &dst);
}

void LevelMapPicture::Draw(SDL_Renderer* renderer, const LevelMapManager& map, int selected, float alpha) {
  if (!atlas_ || atlasGeneration_ != sprites_->generation()) {
    if (atlas_) SDL_DestroyTexture(atlas_);
    atlas_ = sprites_->CopyTexture(renderer, false);
    atlasGeneration_ = sprites_->generation();
  }
  if (!atlas_ || alpha <= 0.0f) return;
  const Uint8 a = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);

  // Keep the selected row in the middle band, easing there so a move reads as a move.
  const float target = static_cast<float>(GridRow(std::max(0, selected)));
  scrollRow_ = scrolled_ ? scrollRow_ + (target - scrollRow_) * kScrollEase : target;
  if (std::fabs(scrollRow_ - target) < 0.01f) scrollRow_ = target;
  scrolled_ = true;

  const int count = static_cast<int>(map.levelList.size());
  // A cell shows once revealed, or once open to play even before its reveal has been staged.
  auto shown = [&](int i) {
    if (i < 0 || i >= count) return false;
    const Level& l = map.levelList[static_cast<std::size_t>(i)];
    return l.occupy && (l.isShow || l.isUnlock);
  };
  auto visibleRow = [&](int row) {
    const int top = RowTop(row);
    return top + Pitch() > kHeader && top < canvas_.height - kFooter;
  };
  // Roads first, under the cells: one piece halfway between two shown neighbours.
  for (int i = 0; i < count; ++i) {
    if (!shown(i) || !visibleRow(GridRow(i))) continue;
    for (int n : map.levelList[static_cast<std::size_t>(i)].neighbor) {
      if (n <= i || !shown(n)) continue;
      const sdl::PixelRect ra = CellRect(i);
      const sdl::PixelRect rb = CellRect(n);
      const bool sameRow = GridRow(i) == GridRow(n);
      const int ax = ra.x + ra.width / 2;
      const int ay = ra.y + ra.height / 2;
      const int bx = rb.x + rb.width / 2;
      const int by = rb.y + rb.height / 2;
      const int steps = std::max(std::abs(bx - ax), std::abs(by - ay)) / (8 * scale_);
      for (int s = 1; s < steps; ++s) {
        DrawSprite(renderer, sameRow ? "ui_road_h" : "ui_road_v", ax + (bx - ax) * s / steps, ay + (by - ay) * s / steps, a);
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    if (!shown(i) || !visibleRow(GridRow(i))) continue;
    const Level& l = map.levelList[static_cast<std::size_t>(i)];
    const sdl::PixelRect r = CellRect(i);
    DrawSprite(renderer, CellSprite(l), r.x + r.width / 2, r.y + r.width / 2, a);
    if (text_->IsOpen() && !l.levelName.empty()) {
      const engine::Color c = l.isUnlock ? engine::Color{0.85f, 0.85f, 0.88f, alpha} : engine::Color{0.5f, 0.48f, 0.56f, alpha};
      text_->Draw(l.levelName, r.x + r.width / 2, r.y + r.height, c, sdl::TextAlign::Center);
    }
  }
  // The frame marks empty slots too: the selection may rest on one.
  if (selected >= 0 && selected < count && visibleRow(GridRow(selected))) {
    const sdl::PixelRect r = CellRect(selected);
    DrawSprite(renderer, "ui_cell_selector", r.x + r.width / 2, r.y + r.width / 2, a);
  }
}

}  // namespace dungeon_app
