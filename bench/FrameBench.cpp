// One frame of play as the game runs it: a step of the turn loop on a shipped level (the hero sliding left
// and right, so its tweens run) and the scene drawn into the 758 by 426 canvas a 1920 by 1080 screen gets.
// BM_LevelFrame draws offscreen; BM_LevelFrameWindow also shows the canvas in a 1920 by 1080 window with
// the software path's whole-number enlargement (needs an X server: run it under Xvfb). BM_LevelStep is
// the turn loop's step alone, for telling the two costs apart.
//
// Counters: median_us and p99_us of the single frames, timed one by one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "play/HeadlessSession.h"

namespace {

const std::string kAssets = SDL_DEFAULT_ASSETS_DIR;
const std::string kLevel = kAssets + "/levels/8.txt";
constexpr sdl::PixelSize kScreen{1920, 1080};

// The level centred at the largest whole zoom (up to 4) that leaves 20 pixels above and below.
sdl::CameraView FitCamera(const LevelFile& level, sdl::PixelSize canvas) {
  const sdl::PixelSize room{canvas.width - 8, canvas.height - 40};
  const int zoom = std::clamp(sdl::IntegerScale({level.Width() * 16, level.Height() * 16}, room), 1, 4);
  return sdl::CameraView::AtZoom({(level.Width() - 1) * 0.5f, -(level.Height() - 1) * 0.5f}, zoom, canvas);
}

// Keeps the frame's time while there is room reserved for it (no allocation inside the timed loop).
void RecordFrame(std::vector<double>& micros, std::chrono::steady_clock::time_point start) {
  const auto end = std::chrono::steady_clock::now();
  if (micros.size() < micros.capacity()) {
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
}

enum class Output { None, Offscreen, Window };

void RunFrames(benchmark::State& state, Output output) {
  const bool window = output == Output::Window;
  std::unique_ptr<sdl::SdlContext> sdlContext;
  if (window) {
    if (!std::getenv("DISPLAY")) {
      state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1920x1080x24\"");
      return;
    }
    sdlContext = std::make_unique<sdl::SdlContext>(true);
    if (!sdlContext->ok()) {
      state.SkipWithError(sdlContext->error().c_str());
      return;
    }
  }
  HeadlessSession::Options options;
  options.realtime = true;
  HeadlessSession session(options);
  if (!session.ready() || !session.LoadLevel(kLevel)) {
    state.SkipWithError((kLevel + " did not load").c_str());
    return;
  }

  sdl::DisplayOptions displayOptions;
  displayOptions.windowSize = kScreen;
  displayOptions.mode = window ? sdl::RenderMode::Software : sdl::RenderMode::Offscreen;
  displayOptions.reference = sdl::ReferenceResolution(kScreen.width, kScreen.height);
  std::string error;
  std::unique_ptr<sdl::Display> display = sdl::Display::Create(displayOptions, &error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (window && display->windowSize() != kScreen) {
    state.SkipWithError("the window is not 1920 by 1080 (is the X screen smaller?)");
    return;
  }
  sdl::SpriteLibrary sprites;
  sprites.LoadDirectory(kAssets + "/sprites");
  if (!sprites.BuildTexture(display->renderer())) {
    state.SkipWithError("the sprite atlas was not built");
    return;
  }
  sdl::SceneRenderer renderer(display->renderer(), sprites, display->canvasSize(), display->canvasFormat());
  renderer.SetBackground({0.035f, 0.03f, 0.05f, 1});
  const sdl::CameraView camera = FitCamera(session.level(), display->canvasSize());

  engine::Engine& engine = session.engine();
  engine::ScriptedInput& input = session.input();
  float direction = 1.0f;
  std::vector<double> frameMicros;
  frameMicros.reserve(1 << 20);
  std::int64_t turns = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // A new slide as soon as the last one is over: the turn loop is never idle.
    if (session.IsInGame()) {
      input.Press(InputButtonName::Horizontal, direction);
      direction = -direction;
      ++turns;
    }
    engine.Frame();
    if (output == Output::None) {
      RecordFrame(frameMicros, start);
      continue;
    }
    display->BindCanvas();
    renderer.Draw(engine.scene(), camera);
    // The software renderer may queue its drawing; the frame is not drawn until it runs.
    SDL_RenderFlush(display->renderer());
    display->Present();
    if (window) SDL_PumpEvents();
    RecordFrame(frameMicros, start);
  }
  if (session.Result() != LevelResult::Playing) state.SkipWithError("the level ended while the hero walked");
  if (frameMicros.empty()) return;
  std::sort(frameMicros.begin(), frameMicros.end());
  state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
  state.counters["p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
  state.counters["turns"] = static_cast<double>(turns);
  state.counters["moving_sprites"] = static_cast<double>(renderer.lastDrawnSprites());
}

void BM_LevelStep(benchmark::State& state) { RunFrames(state, Output::None); }
void BM_LevelFrame(benchmark::State& state) { RunFrames(state, Output::Offscreen); }
void BM_LevelFrameWindow(benchmark::State& state) { RunFrames(state, Output::Window); }

BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
