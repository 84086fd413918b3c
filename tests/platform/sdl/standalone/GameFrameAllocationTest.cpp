// A steady frame of the real game allocates nothing: the main scene's step (flow, turn loop, screens,
// animations) and the window's whole picture (level, particles, screens, effects), with the hero standing
// in the first level. Global operator new and SDL's allocator are counted, hence a binary of its own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

#include "../SdlTestSupport.h"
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
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
// A place to stop in a debugger when a steady frame allocates.
[[gnu::noinline]] void CountedAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
void Count() {
  if (g_counting.load(std::memory_order_relaxed)) CountedAllocation();
}
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;
void* CountingMalloc(size_t n) { Count(); return g_malloc(n); }
void* CountingCalloc(size_t a, size_t b) { Count(); return g_calloc(a, b); }
void* CountingRealloc(void* p, size_t n) { Count(); return g_realloc(p, n); }
}  // namespace

void* operator new(std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The library's sorts take their buffers through the no-throw forms; every form must meet the same free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(SteadyGameFrame, TheFirstLevelStandingStillAllocatesNothing) {
  SDL_GetOriginalMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
  SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, g_free);
  sdltest::UseDummyDrivers();
  {
    sdl::SdlContext context;
    ASSERT_TRUE(context.ok()) << context.error();
    sdl::DisplayOptions opts;
    opts.windowSize = {1920, 1080};
    opts.mode = sdl::RenderMode::Offscreen;
    std::string error;
    auto display = sdl::Display::Create(opts, &error);
    ASSERT_NE(display, nullptr) << error;
    sdl::SpriteLibrary sprites;
    sprites.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
    ASSERT_TRUE(sprites.BuildTexture(display->renderer()));
    sdl::TextRenderer text;
    ASSERT_TRUE(text.Open(SDL_DEFAULT_FONT_PATH, display->renderer(), &error)) << error;

    const auto folder = std::filesystem::temp_directory_path() / ("game_frame_alloc_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    MainScene::Options o;
    o.cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
    o.saveFolder = folder.string();
    o.realtime = true;
    o.screenSize = {1920, 1080};
    o.logger = [](std::string_view) {};
    {
      MainScene scene(o);
      dungeon_app::MainSceneView view(display->renderer(), sprites, text, display->canvasSize(),
                                      display->canvasFormat());
      auto frame = [&] {
        scene.engine().Frame();
        display->BindCanvas();
        view.Draw(scene, 0.0f);
        display->Present();
      };
      ASSERT_TRUE(scene.RunUntilState("Cover", 200));
      scene.input().PressAnyKey();
      ASSERT_TRUE(scene.RunUntilState("Dialogue", 400));
      for (int page = 0; page < 5; ++page) {
        scene.input().Press(InputButtonName::Select);
        scene.engine().RunFrames(20);
      }
      ASSERT_TRUE(scene.RunUntilState("InGame", 600)) << scene.State();
      for (int i = 0; i < 240; ++i) frame();  // the screen's entrance, glyphs, caches, command buffers
      g_allocations = 0;
      g_counting = true;
      for (int i = 0; i < 240; ++i) frame();
      g_counting = false;
      EXPECT_EQ(g_allocations.load(), 0) << "allocations in 240 steady frames";
      EXPECT_EQ(scene.State(), "InGame");
      // The counter does see allocations: a frame that loads a level makes many.
      g_counting = true;
      scene.input().Press(InputButtonName::Restart);
      for (int i = 0; i < 30; ++i) frame();
      g_counting = false;
      EXPECT_GT(g_allocations.load(), 0);
    }
    std::filesystem::remove_all(folder);
  }
  SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
}
