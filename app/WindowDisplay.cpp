/*
 * Answers the game's questions about screen sizes from the SDL window, or from the last requested
 * size when there is no window. Changes go through SetResolution, which raises changed_ for
 * TakeChanged to collect.
 */
#include "WindowDisplay.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/Display.h"

namespace dungeon_app {

WindowDisplay::WindowDisplay(sdl::Display* display, sdl::FramePacer& pacer, bool sizeFixed)
    : display_(display), pacer_(&pacer), sizeFixed_(sizeFixed) {}

std::vector<ScreenResolution> WindowDisplay::Resolutions() const {
  std::vector<ScreenResolution> out;
  SDL_Window* w = display_ ? display_->window() : nullptr;
  const int screen = w ? SDL_GetWindowDisplayIndex(w) : 0;
  const int modes = w ? SDL_GetNumDisplayModes(screen) : 0;
  for (int i = 0; i < modes; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(screen, i, &m) != 0) continue;
    const ScreenResolution r{m.w, m.h};
    // SDL lists one size several times when refresh rates or pixel formats differ.
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  }
  // Smallest area first, then narrower first: 1024 by 900 and 1280 by 720 have equal areas, so
  // 1024 leads.
  std::sort(out.begin(), out.end(), [](const ScreenResolution& a, const ScreenResolution& b) {
    return a.width * a.height < b.width * b.height || (a.width * a.height == b.width * b.height && a.width < b.width);
  });
  if (out.empty()) out.push_back(CurrentSize());
  return out;
}

ScreenResolution WindowDisplay::CurrentSize() const {
  if (SDL_Window* w = display_ ? display_->window() : nullptr) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(w, &width, &height);
    return {width, height};
  }
  return last_;
}

void WindowDisplay::SetResolution(int width, int height, bool fullScreen) {
  // Remembered before the early return, so CurrentSize can report it without a window.
  last_ = {width, height};
  if (sizeFixed_ || !display_ || !display_->window()) return;
  if (fullScreen != fullScreen_) display_->SetFullScreen(fullScreen);
  fullScreen_ = fullScreen;
  // The size is applied after full screen has been left, and is not applied while full screen is
  // on.
  if (!fullScreen) display_->SetWindowSize({width, height});
  changed_ = true;
}

}  // namespace dungeon_app
