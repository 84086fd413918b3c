// A steady frame of drawing allocates nothing: neither C++ objects (global operator new is replaced here,
// which is why this is a binary of its own) nor SDL's own buffers (SDL's allocator is wrapped).
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../SdlTestSupport.h"
#include "CountingAllocator.h"
#include "ShippedArtCanvas.h"
#include "SdlTestScene.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIViews.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/EffectRenderer.h"
#include "platform/sdl/ParticleRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"

TEST(SteadyDraw, AFrameOfALevelAllocatesNothing) {
  // Must come before the canvas: SDL's allocator is then wrapped before SDL starts, and restored
  // only after the canvas and SDL are gone.
  alloc_count::SdlAllocations countSdl;
  sdltest::ShippedArtCanvas art(sdl::RenderMode::Software);
  ASSERT_TRUE(art.ok()) << art.error();
  sdl::Display* display = &art.display();
  sdl::SpriteLibrary& sprites = art.sprites;
  sdl::TextRenderer& text = art.text;
  sdl::SceneRenderer renderer(display->renderer(), sprites, display->canvasSize(), display->canvasFormat());

  engine::Engine e;
  sdltest::LevelScene level(e, 200);
  // One whole frame, including the movement of the sprites, so allocations in any of these steps
  // are counted.
  auto frame = [&](int i) {
    level.Step(i);
    display->BindCanvas();
    renderer.Draw(e.scene(), {});
    text.Draw("Moves 12 / 34", 8, 8, {1, 1, 1, 1});
    text.Draw("Best 10", 8, 24, {0.96f, 0.82f, 0.31f, 1});
    display->Present();
  };
  // Counting the first frame proves that the counter works; without that, a zero further down
  // could mean that nothing was being counted.
  alloc_count::counting = true;
  frame(0);  // the first frame makes the static cache, command buffers and glyphs
  alloc_count::counting = false;
  EXPECT_GT(alloc_count::allocations.load(), 0) << "the counter sees allocations at all";
  // Warm-up frames, not counted. Step moves each sprite back and forth by the parity of the frame,
  // so both positions have been drawn before the measurement begins.
  for (int i = 1; i < 5; ++i) frame(i);
  // Clears what the first frame added, since the total is kept when counting stops.
  alloc_count::allocations = 0;
  alloc_count::counting = true;
  for (int i = 5; i < 10; ++i) frame(i);
  // Counting stops before the checks because GoogleTest may allocate while reporting.
  alloc_count::counting = false;
  EXPECT_EQ(alloc_count::allocations.load(), 0);
  // The camera is the same default in all ten frames, so the static layers drawn in the first one
  // stay valid.
  EXPECT_EQ(renderer.staticRedraws(), 1u) << "the floor and walls were drawn once";
  EXPECT_EQ(renderer.lastDrawnSprites(), 200u) << "only the moving sprites are drawn each frame";
}

TEST(SteadyDraw, AFrameOfTheUiEffectsAndParticlesAllocatesNothing) {
  alloc_count::SdlAllocations countSdl;
  sdltest::ShippedArtCanvas art(sdl::RenderMode::Software);
  ASSERT_TRUE(art.ok()) << art.error();
  sdl::Display* display = &art.display();
  const sdl::PixelSize canvas = display->canvasSize();
  sdl::SpriteLibrary& sprites = art.sprites;
  sdl::TextRenderer& text = art.text;

  engine::Engine e;
  // Set to the canvas size before the layout is loaded, so the interface is laid out for the
  // picture it is drawn into.
  e.ui().SetReferenceResolution({static_cast<float>(canvas.width), static_cast<float>(canvas.height)});
  // Opaque and translucent images and texts side by side, sprites stretched and cut, an inline sprite.
  const auto layout = engine::LoadUILayout(e.scene(), R"({"views": [
    {"name": "InGame", "visible": true, "children": [
      {"name": "Undo", "anchor": "bottomLeft", "pivot": [0, 1], "position": [8, -8], "size": [32, 32],
       "image": {"sprite": "ui_button_undo"}},
      {"name": "Bar", "anchor": "top", "pivot": [0.5, 0], "position": [0, 4], "size": [120, 12],
       "image": {"color": "#202030c0", "fill": 0.6}},
      {"name": "Hint", "anchor": "stretch", "canvasGroup": {"alpha": 0.5}, "children": [
        {"name": "Icon", "anchor": "topLeft", "pivot": [0, 0], "position": [4, 24], "size": [24, 24],
         "image": {"sprite": "ui_moves", "color": "#ff8080"}},
        {"name": "Moves", "anchor": "top", "position": [0, 24], "size": [200, 16],
         "text": {"text": "Moves 12 {[CROWN_SPRITE]}", "align": "center"}},
        {"name": "Best", "anchor": "top", "position": [0, 44], "size": [200, 16],
         "text": {"text": "Best 10", "color": "#f4d050", "align": "right"}}]}]},
    {"name": "Cleared", "visible": true, "sortOrder": 1, "children": [
      {"name": "Panel", "anchor": "center", "size": [160, 20], "image": {"color": "#000000a0"}, "children": [
        {"name": "Label", "anchor": "stretch", "text": {"text": "Cleared!", "align": "center"}}]}]}]})",
                                           "steady layout");
  // The message is built only when the check fails, so front() is not called on an empty list of
  // errors.
  ASSERT_TRUE(layout.ok()) << layout.errors.front();
  auto& dust = e.scene().CreateGameObject("Dust").AddComponent<engine::ParticleSystem>();
  // Looping keeps the dust coming for the whole test; a single burst could run out before the
  // counted frames.
  dust.settings.loop = true;
  dust.settings.rate = 60.0f;
  dust.settings.gravity = 1.0f;
  dust.Play();

  sdl::UiRenderer ui(display->renderer(), sprites, text, canvas);
  sdl::EffectRenderer effects(display->renderer(), canvas);
  sdl::ParticleRenderer particles(display->renderer(), canvas);
  auto frame = [&](int i) {
    // Steps the engine, so the particle simulation and the interface update are held to zero
    // allocations along with the drawing.
    e.Frame();
    display->BindCanvas();
    SDL_SetRenderDrawColor(display->renderer(), 20, 20, 30, 255);
    // No level is drawn in this test, so the canvas is cleared here to remove the previous frame.
    SDL_RenderClear(display->renderer());
    particles.Draw(e.scene(), {});
    ui.Draw(e.ui());
    // The wipe takes ten values from 0 to 0.9, with the angle switching between 180 on even frames
    // and 0 on odd ones.
    effects.DrawWipe(0.1f * static_cast<float>(i % 10), i % 2 ? 0.0f : 180.0f);
    // The iris takes twenty values from 0 to 0.95. The whole pattern repeats every 20 frames, so
    // the 40 warm-up frames go through it twice and the 20 counted ones meet no new value.
    effects.DrawIris(0.05f * static_cast<float>(i % 20), canvas.width / 2, canvas.height / 2);
    display->Present();
  };
  alloc_count::counting = true;
  frame(0);  // textures, glyphs and command buffers are made here
  alloc_count::counting = false;
  EXPECT_GT(alloc_count::allocations.load(), 0) << "the counter sees allocations at all";
  for (int i = 1; i < 40; ++i) frame(i);  // the dust reaches its steady count
  alloc_count::allocations = 0;
  alloc_count::counting = true;
  for (int i = 40; i < 60; ++i) frame(i);
  alloc_count::counting = false;
  EXPECT_EQ(alloc_count::allocations.load(), 0);
  // Shows that the zero was reached with particles really being drawn: the last frame must hold
  // more than 20.
  EXPECT_GT(particles.lastDrawnParticles(), 20u);
}
