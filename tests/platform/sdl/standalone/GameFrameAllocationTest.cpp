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
#include "CountingAllocator.h"
#include "ShippedArtCanvas.h"
#include "MainSceneView.h"
#include "core/InputButtonName.h"
#include "flow/MainScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

TEST(SteadyGameFrame, TheFirstLevelStandingStillAllocatesNothing) {
  alloc_count::SdlAllocations countSdl;
  {
    sdltest::ShippedArtCanvas art(sdl::RenderMode::Offscreen);
    ASSERT_TRUE(art.ok()) << art.error();
    sdl::Display* display = &art.display();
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
      dungeon_app::MainSceneView view(display->renderer(), art.sprites, art.text, display->canvasSize(),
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
      for (int press = 0; press < 10; ++press) {  // a press completes a page, the next turns it
        scene.input().Press(InputButtonName::Select);
        scene.engine().RunFrames(20);
      }
      ASSERT_TRUE(scene.RunUntilState("InGame", 600)) << scene.State();
      for (int i = 0; i < 240; ++i) frame();  // the screen's entrance, glyphs, caches, command buffers
      alloc_count::allocations = 0;
      alloc_count::counting = true;
      for (int i = 0; i < 240; ++i) frame();
      alloc_count::counting = false;
      EXPECT_EQ(alloc_count::allocations.load(), 0) << "allocations in 240 steady frames";
      EXPECT_EQ(scene.State(), "InGame");
      // The counter does see allocations: a frame that loads a level makes many.
      alloc_count::counting = true;
      scene.input().Press(InputButtonName::Restart);
      for (int i = 0; i < 30; ++i) frame();
      alloc_count::counting = false;
      EXPECT_GT(alloc_count::allocations.load(), 0);
    }
    std::filesystem::remove_all(folder);
  }
}
