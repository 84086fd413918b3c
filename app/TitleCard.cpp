/*
 * Paints the whole title screen anew on each call, placing everything relative to the canvas
 * centre. Sprites are drawn only when the atlas texture exists and text only when the font is
 * open, so either can be absent without stopping the other.
 */
#include "TitleCard.h"

#include <array>
#include <string>

namespace dungeon_app {

void TitleCard::Draw(SDL_Renderer* renderer, std::uint64_t frame) {
  SDL_SetRenderDrawColor(renderer, 9, 8, 13, 255);
  SDL_RenderClear(renderer);
  const int cx = canvas_.width / 2;
  const int cy = canvas_.height / 2;

  // A band of wall above and below the name, the cast between.
  static const std::string kWall = "Wall";
  static const std::array<std::string, 6> kCast = {"Hero_Right", "Sword", "Monster_Idle_0", "Door_Closed", "Goal_0",
                                                   "Block"};
  SDL_Texture* atlas = sprites_->texture();
  if (atlas) {
    // Colour and alpha modulation stay on an SDL texture between draws, so tints left by other
    // users of the atlas are reset.
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
    const sdl::SpriteRegion& wall = sprites_->FindOrMissing(kWall);
    const SDL_Rect ws{wall.rect.x, wall.rect.y, wall.rect.width, wall.rect.height};
    // Starts at or left of the edge with a tile boundary on cx: for cx = 379 the first tile is at
    // -5.
    for (int x = (cx % 16) - 16; x < canvas_.width; x += 16) {
      const SDL_Rect top{x, cy - 72, 16, 16};
      const SDL_Rect bottom{x, cy + 56, 16, 16};
      SDL_RenderCopy(renderer, atlas, &ws, &top);
      SDL_RenderCopy(renderer, atlas, &ws, &bottom);
    }
    const int spacing = 40;
    // Six sprites span five gaps, so the first centre is cx - 100; 16 more is half of a 16-pixel
    // sprite drawn double.
    int x = cx - spacing * static_cast<int>(kCast.size() - 1) / 2 - 16;
    for (const auto& name : kCast) {
      const sdl::SpriteRegion& r = sprites_->FindOrMissing(name);
      const SDL_Rect src{r.rect.x, r.rect.y, r.rect.width, r.rect.height};
      const SDL_Rect dst{x, cy + 4, r.rect.width * 2, r.rect.height * 2};
      SDL_RenderCopy(renderer, atlas, &src, &dst);
      x += spacing;
    }
  }
  if (text_->IsOpen()) {
    text_->Draw("D U N G E O N", cx, cy - 44, {0.96f, 0.82f, 0.31f, 1}, sdl::TextAlign::Center);
    text_->Draw("a puzzle on a square grid", cx, cy - 24, {0.75f, 0.73f, 0.82f, 1}, sdl::TextAlign::Center);
    // Shown for frames 0 to 29, hidden for 30 to 59, and so on.
    if ((frame / 30) % 2 == 0) {
      text_->Draw("press any key", cx, cy + 84, {0.9f, 0.88f, 0.95f, 1}, sdl::TextAlign::Center);
    }
  }
}

}  // namespace dungeon_app
