// One frame of the whole game as the window runs it: the main scene's step (flow, turn loop, screens,
// animations) with the hero standing in the first level, and the picture the window shows of it (level,
// particles, in-game screen, effects) drawn into the 758 by 426 canvas of a 1920 by 1080 screen.
// BM_GameFrame draws offscreen; BM_GameFrameWindow also shows it in a 1920 by 1080 window with the software
// path's enlargement (run under Xvfb). Both run as the game does, where a frame whose picture is the same
// as the last one's is not drawn again; the Redrawn variants draw every frame in full, which is what a
// frame costs while something moves. A drawn frame puts back only the parts of the room's picture that
// the frame before drew over; BM_GameFrameRedrawnWholeRoom copies the whole room each time instead.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "MainSceneView.h"
#include "core/InputButtonName.h"
#include "flow/MainScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace {

constexpr sdl::PixelSize kScreen{1920, 1080};

void RunGame(benchmark::State& state, bool window, bool skipUnchanged, bool restoreWhole = false) {
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1920x1080x24\"");
    return;
  }
  sdl::SdlContext context(window);
  if (!context.ok()) {
    state.SkipWithError(context.error().c_str());
    return;
  }
  sdl::DisplayOptions options;
  options.windowSize = kScreen;
  options.mode = window ? sdl::RenderMode::Software : sdl::RenderMode::Offscreen;
  std::string error;
  std::unique_ptr<sdl::Display> display = sdl::Display::Create(options, &error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  sdl::SpriteLibrary sprites;
  sprites.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
  sdl::TextRenderer text;
  if (!sprites.BuildTexture(display->renderer()) || !text.Open(SDL_DEFAULT_FONT_PATH, display->renderer(), &error)) {
    state.SkipWithError("no sprites or no font");
    return;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("game_frame_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  MainScene::Options o;
  o.cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
  o.saveFolder = folder.string();
  o.realtime = true;
  o.screenSize = {kScreen.width, kScreen.height};
  o.logger = [](std::string_view) {};
  {
    MainScene scene(o);
    dungeon_app::MainSceneView view(display->renderer(), sprites, text, display->canvasSize(), display->canvasFormat());
    view.SetSkipUnchanged(skipUnchanged);
    view.SetRestoreWhole(restoreWhole);
    // A new game into its first level: the cover, then the dialogue's pages.
    scene.RunUntilState("Cover", 200);
    scene.input().PressAnyKey();
    scene.RunUntilState("Dialogue", 400);
    // A press completes a page's typing, the next turns it.
    for (int press = 0; press < 20 && scene.State() == "Dialogue"; ++press) {
      scene.input().Press(InputButtonName::Select);
      scene.engine().RunFrames(20);
    }
    if (!scene.RunUntilState("InGame", 600)) {
      state.SkipWithError("the first level did not open");
      return;
    }
    scene.engine().RunFrames(60);
    for (auto _ : state) {
      scene.engine().Frame();
      display->BindCanvas();
      view.Draw(scene, 0.0f);
      SDL_RenderFlush(display->renderer());
      display->Present(nullptr, view.lastFrameUnchanged());
      if (window) SDL_PumpEvents();
    }
    if (scene.State() != "InGame") state.SkipWithError("the level left its resting state");
  }
  std::filesystem::remove_all(folder);
}

void BM_GameFrame(benchmark::State& state) { RunGame(state, false, true); }
void BM_GameFrameWindow(benchmark::State& state) { RunGame(state, true, true); }
void BM_GameFrameRedrawn(benchmark::State& state) { RunGame(state, false, false); }
void BM_GameFrameWindowRedrawn(benchmark::State& state) { RunGame(state, true, false); }
void BM_GameFrameRedrawnWholeRoom(benchmark::State& state) { RunGame(state, false, false, true); }

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameRedrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameWindowRedrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameRedrawnWholeRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
