#pragma once
// Loads the main scene in the background while the splash runs, shows it once the splash allows,
// and fades the black cover off it; then removes its own object.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

class AsyncSceneLoad;
class SceneLoader;

class SceneController : public engine::Component {
 public:
  static SceneController* Instance() { return instance_; }

  static constexpr int kMainSceneBuildIndex = 1;

  SceneLoader* sceneLoader = nullptr;
  // The full-screen image that covers the freshly shown main scene.
  engine::Color blackImage{0, 0, 0, 0};
  std::shared_ptr<AsyncSceneLoad> asyncLoad;
  // The main scene has been shown.
  bool mainSceneActivated = false;

  void StartLoadScene();
  engine::Routine PreLoadMainSceneCoroutine();
  // The splash's last step: the loaded scene may now be shown.
  void AllowSceneActivation();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static inline thread_local SceneController* instance_ = nullptr;
};
