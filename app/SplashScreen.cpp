/*
 * Builds a small scene with a scene controller and a splash sequence, and makes paused fades that
 * are kept under ids. The object is also the controller's scene loader: LoadSceneAsync raises
 * requested_, the owner builds the main scene and sets built_, and the Load handle watches that
 * flag. Draw turns the current fade alphas into text.
 */
#include "SplashScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/sdl/TextRenderer.h"
#include "play/SceneController.h"
#include "play/SplashController.h"

namespace dungeon_app {

class SplashScreen::Load : public AsyncSceneLoad {
 public:
  // The handle points at the splash's own built_ flag, so it must not be asked after the splash is
  // destroyed.
  explicit Load(const bool& built) : built_(&built) {}
  bool IsDone() const override { return *built_ && allowSceneActivation; }
  // Built but not yet allowed to activate stays at 0.9, where IsDone is still false; 1 needs both.
  float Progress() const override { return *built_ ? (allowSceneActivation ? 1.0f : 0.9f) : 0.0f; }

 private:
  const bool* built_;
};

namespace {
constexpr double kLogoFade = 0.5;
constexpr double kCoverFade = 0.8;

// A fade kept after it completes, so the splash can start it again by id.
void Prepare(engine::TweenManager& tweens, const char* id, engine::Color& color, float from, float to, double seconds) {
  // The setter keeps this pointer after the call returns, so the colour must stay at its address
  // while the tween can run.
  engine::Color* c = &color;
  // Driven through 0..1 so each fade has its own ends, whatever the alpha was when it was made.
  engine::Tween t = tweens.ToFloat([] { return 0.0f; }, [c, from, to](float k) { c->a = from + (to - from) * k; }, 1.0f,
                                   seconds)
                        .SetId(id)
                        .SetAutoKill(false);
  t.Pause();
}
}  // namespace

SplashScreen::SplashScreen() {
  engine::Scene& scene = engine_.scene();
  engine::GameObject& loader = scene.CreateGameObject("SceneController");
  controller_ = &loader.AddComponent<SceneController>();
  controller_->sceneLoader = this;
  controllerObject_ = &loader;
  engine::GameObject& splash = scene.CreateGameObject("Splash");
  sequence_ = &splash.AddComponent<SplashController>();
  sequence_->sceneController = controller_;

  engine::TweenManager& tweens = engine_.tweens();
  Prepare(tweens, "Kestrova_FadeIn", sequence_->studioTextLogo, 0, 1, kLogoFade);
  Prepare(tweens, "Kestrova_FadeOut", sequence_->studioTextLogo, 1, 0, kLogoFade);
  Prepare(tweens, "Quillstone_FadeIn", sequence_->publisherImageLogo, 0, 1, kLogoFade);
  Prepare(tweens, "Quillstone_FadeOut", sequence_->publisherImageLogo, 1, 0, kLogoFade);
  Prepare(tweens, "BlackImage_FadeOut", controller_->blackImage, 1, 0, kCoverFade);
}

SplashScreen::~SplashScreen() = default;

std::shared_ptr<AsyncSceneLoad> SplashScreen::LoadSceneAsync(int) {
  requested_ = true;
  return std::make_shared<Load>(built_);
}

// controllerObject_ is tested first, here and in BlackCover, because controller_ is a plain
// pointer into that object.
bool SplashScreen::MainSceneShown() const { return !controllerObject_ || controller_->mainSceneActivated; }

float SplashScreen::BlackCover() const { return controllerObject_ ? controller_->blackImage.a : 0.0f; }

bool SplashScreen::Finished() const { return !controllerObject_; }

void SplashScreen::Draw(SDL_Renderer* renderer, sdl::TextRenderer& text, sdl::PixelSize canvas) const {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (!text.IsOpen()) return;
  const int cx = canvas.width / 2;
  const int cy = canvas.height / 2 - text.LineHeight() / 2;
  engine::Color studio = sequence_->studioTextLogo;
  if (studio.a > 0) text.Draw("KESTROVA GAMES", cx, cy, studio, sdl::TextAlign::Center);
  // Only the alpha comes from the fade; the colour is set here, and both publisher lines share
  // that alpha.
  engine::Color publisher = {0.96f, 0.82f, 0.31f, sequence_->publisherImageLogo.a};
  if (publisher.a > 0) {
    text.Draw("~ QUILLSTONE ~", cx, cy - 8, publisher, sdl::TextAlign::Center);
    text.Draw("publishing", cx, cy + 10, {0.6f, 0.59f, 0.66f, publisher.a}, sdl::TextAlign::Center);
  }
}

}  // namespace dungeon_app
