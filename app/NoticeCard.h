#pragma once
// Plain messages over the game's picture, for what the player must know though no screen of the game is
// about it: data the game cannot start without, a level file that cannot be played, a save that is not
// written in this run.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/TextRenderer.h"

namespace dungeon_app {

class NoticeCard {
 public:
  NoticeCard(sdl::TextRenderer& text, sdl::PixelSize canvas) : text_(&text), canvas_(canvas) {}

  // The whole screen: a title, the problems (each naming its file and place) and how to leave.
  void DrawFatal(SDL_Renderer* renderer, const std::vector<std::string>& problems);
  // A panel across the screen at height y (from the top), with the text wrapped to fit.
  void DrawPanel(SDL_Renderer* renderer, const std::string& title, const std::string& text, int y);

 private:
  // The text in lines no wider than width pixels, broken at spaces (or anywhere in a long word).
  std::vector<std::string> Wrap(const std::string& text, int width);

  sdl::TextRenderer* text_;
  sdl::PixelSize canvas_;
};

}  // namespace dungeon_app
