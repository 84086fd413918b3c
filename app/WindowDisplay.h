#pragma once
// The game's screen settings on the real window: window sizes and full screen from the options screen,
// and the target frame rate for the pacer. A size given on the command line wins for the whole run.
#include <vector>

#include "platform/sdl/FramePacer.h"
#include "play/Display.h"

namespace sdl {
class Display;
}

namespace dungeon_app {

class WindowDisplay : public ::Display {
 public:
  // display may be null (headless runs): sizes are then only remembered.
  WindowDisplay(sdl::Display* display, sdl::FramePacer& pacer, bool sizeFixed);

  std::vector<ScreenResolution> Resolutions() const override;
  ScreenResolution CurrentSize() const override;
  void SetResolution(int width, int height, bool fullScreen) override;
  // Vertical sync stays off: the pacer keeps the beat.
  void SetVSyncCount(int) override {}
  void SetTargetFrameRate(int framesPerSecond) override { pacer_->SetTargetFrameRate(framesPerSecond); }

  bool fullScreen() const { return fullScreen_; }
  // The window changed size or mode: the input's screen mapping must follow.
  bool TakeChanged() {
    const bool c = changed_;
    changed_ = false;
    return c;
  }

 private:
  sdl::Display* display_;
  sdl::FramePacer* pacer_;
  bool sizeFixed_;
  bool fullScreen_ = false;
  bool changed_ = false;
  ScreenResolution last_{1280, 720};
};

}  // namespace dungeon_app
