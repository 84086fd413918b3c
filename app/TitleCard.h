#pragma once
// The title card shown before the demo room: the game's name, its cast of sprites and a blinking prompt.
#include <SDL.h>

#include <cstdint>

#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace dungeon_app {

class TitleCard {
 public:
  TitleCard(sdl::SpriteLibrary& sprites, sdl::TextRenderer& text, sdl::PixelSize canvas)
      : sprites_(&sprites), text_(&text), canvas_(canvas) {}
  void Draw(SDL_Renderer* renderer, std::uint64_t frame);

 private:
  sdl::SpriteLibrary* sprites_;
  sdl::TextRenderer* text_;
  sdl::PixelSize canvas_;
};

}  // namespace dungeon_app
