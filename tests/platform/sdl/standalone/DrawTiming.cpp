// Measures drawing a level frame: the cached floor and walls plus N moving sprites into the canvas at the
// reference resolution with SDL's software renderer, and the same plus showing it in a window.
// Not a test: it prints figures.
// Usage: sdl_draw_timing [sprites=60] [frames=2000] [WxH=1920x1080] [software|accelerated] [still|scroll]
// "scroll" moves the camera a pixel every frame, so the static layers are drawn again each time.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlTestScene.h"
#include "platform/sdl/CommandLine.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlContext.h"

namespace {

// Takes a copy so that sorting leaves the caller's samples in order. With an even count it picks
// the upper of the two middle values: for 1990 samples, index 995.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int sprites = argc > 1 ? std::atoi(argv[1]) : 60;
  const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 2000;
  // A size that cannot be parsed falls back to 1920x1080 just as a missing one does.
  const sdl::PixelSize window = argc > 3 ? sdl::ParseWindowSize(argv[3]).value_or(sdl::PixelSize{1920, 1080})
                                         : sdl::PixelSize{1920, 1080};
  // Declared before the display and the renderers so that it is destroyed after them.
  sdl::SdlContext context;
  if (!context.ok()) {
    std::fprintf(stderr, "%s\n", context.error().c_str());
    return 1;
  }
  sdl::DisplayOptions opts;
  opts.windowSize = window;
  // Any other word, or none, selects the software renderer.
  const bool accelerated = argc > 4 && std::string(argv[4]) == "accelerated";
  opts.mode = accelerated ? sdl::RenderMode::Accelerated : sdl::RenderMode::Software;
  std::string error;
  auto display = sdl::Display::Create(opts, &error);
  if (!display) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  sdl::SpriteLibrary library;
  library.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
  // The texture is made from the loaded sprites and belongs to this display's renderer, so it
  // needs both steps above.
  library.BuildTexture(display->renderer());
  sdl::SceneRenderer renderer(display->renderer(), library, display->canvasSize(), display->canvasFormat());
  engine::Engine e;
  sdltest::LevelScene level(e, sprites);

  const bool scroll = argc > 5 && std::string(argv[5]) == "scroll";
  sdl::CameraView camera;
  using Clock = std::chrono::steady_clock;
  std::vector<double> draw;
  std::vector<double> whole;
  for (int i = 0; i < frames; ++i) {
    // Moving the sprites happens before the clock starts, so it is not part of either figure.
    level.Step(i);
    const auto t0 = Clock::now();
    display->BindCanvas();
    // Steps of 1/16 cell run from 0 to 1.9375 and then jump back to 0, so the camera position
    // differs from the previous frame's every time.
    if (scroll) camera.position.x = static_cast<float>(i % 32) / 16.0f;
    renderer.Draw(e.scene(), camera);
    // SDL may queue drawing commands. Flushing makes them run before t1; otherwise their cost
    // would move into the time of Present.
    SDL_RenderFlush(display->renderer());
    const auto t1 = Clock::now();
    display->Present();
    const auto t2 = Clock::now();
    // The first ten frames include one-time work such as filling caches, so they are left out:
    // 2000 frames give 1990 samples.
    if (i >= 10) {
      draw.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      // Measured from t0, so this figure contains the drawing time as well as the showing.
      whole.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
    }
  }
  const sdl::PixelRect v = display->viewport();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(display->renderer(), &info);
  // The static count 48 * 28 = 1344 repeats the grid that LevelScene builds and must be changed
  // along with it. The scale is the viewport width divided by the canvas width in whole numbers.
  std::printf("renderer %s, video driver %s, canvas %dx%d, window %dx%d (scale %d), %d moving sprites over %d static, %d frames\n",
              info.name, SDL_GetCurrentVideoDriver(), display->canvasSize().width, display->canvasSize().height,
              display->windowSize().width, display->windowSize().height, v.width / display->canvasSize().width, sprites, 48 * 28, frames - 10);
  std::printf("camera %s; the static layers were drawn %llu times\n", scroll ? "scrolling" : "still",
              static_cast<unsigned long long>(renderer.staticRedraws()));
  std::printf("draw into the canvas:        median %.1f us, fastest %.1f us\n", Median(draw),
              *std::min_element(draw.begin(), draw.end()));
  std::printf("draw and show in the window: median %.1f us, fastest %.1f us\n", Median(whole),
              *std::min_element(whole.begin(), whole.end()));
  return 0;
}
