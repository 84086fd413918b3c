/*
 * Gives tests a picture they can inspect in memory: SoftwareCanvas pairs an ARGB surface with a
 * software renderer, and Read copies the result out as RGBA. UseDummyDrivers has to run before SDL
 * starts video or audio, since the driver names are read at that point.
 */
#pragma once
// Drawing without a window: a surface with SDL's software renderer, read back as RGBA.
#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/Image.h"
#include "platform/sdl/ScreenLayout.h"

namespace sdltest {

// Tests never touch a real screen or sound card.
inline void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class SoftwareCanvas {
 public:
  explicit SoftwareCanvas(sdl::PixelSize size)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~SoftwareCanvas() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  void Clear(Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
  }
  sdl::Image Read() {
    // SDL may batch draw calls, so the flush must come before the pixels are read.
    SDL_RenderFlush(renderer_);
    sdl::Image img;
    img.width = surface_->w;
    img.height = surface_->h;
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    SDL_ConvertPixels(img.width, img.height, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
    return img;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace sdltest
