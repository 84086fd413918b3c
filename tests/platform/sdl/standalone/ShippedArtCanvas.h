#pragma once
// The picture of a 1920 by 1080 screen with the shipped sprites and the font, on SDL's dummy drivers: what
// the steady-frame tests draw with. Check ok() before use; error() says what failed.
#include <memory>
#include <string>

#include "../SdlTestSupport.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace sdltest {

class ShippedArtCanvas {
  // First made, last gone: SDL outlives the display, the sprites' textures and the font.
  sdl::SdlContext context_;
  std::unique_ptr<sdl::Display> display_;
  std::string error_;

 public:
  explicit ShippedArtCanvas(sdl::RenderMode mode) : context_((UseDummyDrivers(), true)) {
    if (!context_.ok()) {
      error_ = context_.error();
      return;
    }
    sdl::DisplayOptions opts;
    opts.windowSize = {1920, 1080};
    opts.mode = mode;
    display_ = sdl::Display::Create(opts, &error_);
    if (!display_) return;
    sprites.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
    if (!sprites.BuildTexture(display_->renderer())) {
      error_ = "the sprite atlas was not built";
      return;
    }
    text.Open(SDL_DEFAULT_FONT_PATH, display_->renderer(), &error_);
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  sdl::Display& display() { return *display_; }

  sdl::SpriteLibrary sprites;
  sdl::TextRenderer text;
};

}  // namespace sdltest
