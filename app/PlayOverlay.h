#pragma once
// What the front end draws over a level: the HUD bar (level name, the equipment carried with the one in
// hand framed, the action count), the key hints, and the cleared and failed cards.
#include <SDL.h>

#include <string>

#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

class Player;

namespace dungeon_app {

struct PlayStatus {
  std::string levelName;
  int actions = 0;
  const Player* hero = nullptr;
  bool won = false;
  bool lost = false;
  bool lastLevel = false;
};

class PlayOverlay {
 public:
  static constexpr int kHudHeight = 20;
  // The card's frame colours: gold for a cleared level, red for a failed one.
  static constexpr SDL_Color kClearedFrame{244, 208, 80, 255};
  static constexpr SDL_Color kFailedFrame{200, 60, 60, 255};
  static constexpr SDL_Color kCardFill{24, 20, 40, 255};

  PlayOverlay(sdl::SpriteLibrary& sprites, sdl::TextRenderer& text, sdl::PixelSize canvas)
      : sprites_(&sprites), text_(&text), canvas_(canvas) {}
  void Draw(SDL_Renderer* renderer, const PlayStatus& status, std::uint64_t frame);

 private:
  void DrawHud(SDL_Renderer* renderer, const PlayStatus& status);
  void DrawCard(SDL_Renderer* renderer, SDL_Color frameColor, const std::string& title, const std::string& line,
                const std::string& prompt, bool blink);
  void DrawSprite(SDL_Renderer* renderer, const std::string& name, int x, int y);

  sdl::SpriteLibrary* sprites_;
  sdl::TextRenderer* text_;
  sdl::PixelSize canvas_;
};

}  // namespace dungeon_app
