#pragma once
// The splash: the studio's name and then the publisher's, each fading in and out as text, while the main
// scene is built; the main scene shows at 4.2 s (or once built, if later) under a black cover that fades.
// It runs in an engine of its own; the front end builds the main scene when asked and steps both.
#include <SDL.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/ScreenLayout.h"
#include "play/SceneLoading.h"

class SceneController;
class SplashController;
namespace sdl {
class TextRenderer;
}

namespace dungeon_app {

class SplashScreen : public SceneLoader {
 public:
  SplashScreen();
  ~SplashScreen() override;
  SplashScreen(const SplashScreen&) = delete;
  SplashScreen& operator=(const SplashScreen&) = delete;

  void Frame() { engine_.Frame(); }

  // The splash asked for the main scene and it has not been reported built yet.
  bool WantsMainScene() const { return requested_ && !built_; }
  void MainSceneBuilt() { built_ = true; }
  // From this frame on the main scene is what the player sees.
  bool MainSceneShown() const;
  // The black cover's opacity over the freshly shown main scene (0 once it has faded).
  float BlackCover() const;
  // The splash has nothing left to do and may go.
  bool Finished() const;

  // The logos over a black canvas, until the main scene shows.
  void Draw(SDL_Renderer* renderer, sdl::TextRenderer& text, sdl::PixelSize canvas) const;

  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex) override;
  void ReloadActiveScene() override {}

 private:
  class Load;
  engine::Engine engine_;
  SplashController* sequence_ = nullptr;
  SceneController* controller_ = nullptr;
  engine::ObjectRef controllerObject_;
  bool requested_ = false;
  bool built_ = false;
};

}  // namespace dungeon_app
