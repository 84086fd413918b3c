/*
 * Draws single red particles into a small software canvas and checks the pixels that come out. An
 * emitter is placed in the engine's scene and played, the renderer draws the scene through a
 * camera, and the bounding box of the red pixels is compared with a position worked out by hand.
 * One test covers position and scale, the other which systems and particles are drawn at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SdlTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/ParticleRenderer.h"

namespace {

constexpr sdl::PixelSize kCanvas{64, 48};

class ParticleDraw : public testing::Test {
 protected:
  engine::ParticleSystem& Emitter(engine::Vec3 at) {
    engine::GameObject& go = e.scene().CreateGameObject("Effect");
    go.transform().localPosition = at;
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    // One motionless particle of a fixed size and colour makes the picture exact: it stays on the
    // emitter, and pure red is what RedBox looks for.
    ps.settings.burstCount = 1;
    ps.settings.speedMin = ps.settings.speedMax = 0.0f;
    ps.settings.lifetime = 5.0f;
    ps.settings.size = 4.0f;
    ps.settings.startColor = ps.settings.endColor = {1, 0, 0, 1};
    return ps;
  }
  sdl::Image Draw(const sdl::CameraView& camera = {}) {
    canvas.Clear(0, 0, 0);
    renderer.Draw(e.scene(), camera);
    return canvas.Read();
  }
  // The red pixels' bounding box as x, y, width, height.
  static SDL_Rect RedBox(const sdl::Image& img) {
    // The bounds start inside out, so the first red pixel sets all four, and x1 stays -1 when
    // there is none.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (img.At(x, y) != 0xff0000ffu) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    // Both ends are inclusive, hence the + 1: columns 38 to 41 are 4 wide. No red at all gives a
    // rectangle of width 0, which the tests read as nothing drawn.
    return x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  // Members are built in this order, and renderer needs the canvas's SDL renderer, so canvas must
  // stay above it.
  sdltest::SoftwareCanvas canvas{kCanvas};
  engine::Engine e;
  sdl::ParticleRenderer renderer{canvas.renderer(), kCanvas};
};

}  // namespace

TEST_F(ParticleDraw, SquaresLandWhereTheCameraSeesTheEmitter) {
  Emitter({0.5f, 0.25f, 0}).Play();
  struct Case {
    sdl::CameraView camera;
    SDL_Rect expected;
  };
  // The square is centred on its emitter: in the first case the centre is (40, 20), and half of 4
  // pixels less gives (38, 18). A camera size of 0 gives 16 pixels a unit; 0.75 gives 48 / (2 *
  // 0.75) = 32.
  const Case cases[] = {
      {{}, {38, 18, 4, 4}},                       // 16 pixels a unit: (32 + 8, 24 - 4)
      {{{0.5f, 0.25f}, 0.0f}, {30, 22, 4, 4}},    // looked at directly: the canvas centre
      {{{0, 0}, 0.75f}, {44, 12, 8, 8}},          // 32 pixels a unit: twice as far and twice as big
  };
  for (const Case& c : cases) {
    const SDL_Rect r = RedBox(Draw(c.camera));
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
  // Three draws have run by now, so a count of 1 shows that it covers the last draw and is not a
  // running total.
  EXPECT_EQ(renderer.lastDrawnParticles(), 1u);
}

TEST_F(ParticleDraw, OnlyLiveParticlesOfActiveSystemsAreDrawn) {
  engine::ParticleSystem& idle = Emitter({0, 0, 0});
  EXPECT_EQ(RedBox(Draw()).w, 0) << "never played";
  engine::ParticleSystem& ps = Emitter({-1, 0, 0});
  ps.Play();
  ps.Stop();
  // One unit left of the centre is 32 - 16 = 16, and the 4 pixel square begins 2 before that, at
  // 14.
  EXPECT_EQ(RedBox(Draw()).x, 14) << "stopped, but its particle lives on";
  ps.gameObject().SetActive(false);
  EXPECT_EQ(RedBox(Draw()).w, 0) << "inactive object";
  ps.gameObject().SetActive(true);
  ps.SetEnabled(false);
  EXPECT_EQ(RedBox(Draw()).w, 0) << "disabled system";
  ps.SetEnabled(true);
  // 300 frames, at 60 a second, use up the 5 second lifetime. The system is enabled again first,
  // so that only the particle's age can explain the empty picture.
  e.RunFrames(5 * 60);
  EXPECT_EQ(RedBox(Draw()).w, 0) << "its lifetime is over";
  EXPECT_FALSE(idle.IsPlaying());
}
