/*
 * Starts SDL's video and events if asked, then SDL_ttf, stopping at the first failure and keeping
 * its message; the destructor ends the parts that did start, then SDL itself.
 */
#include "platform/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace sdl {

SdlContext::SdlContext(bool withVideo) {
  if (withVideo) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error_ = std::string("cannot start SDL video: ") + SDL_GetError();
      return;
    }
    video_ = true;
  }
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start the font library: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  ok_ = true;
}

SdlContext::~SdlContext() {
  if (ttf_) TTF_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

}  // namespace sdl
