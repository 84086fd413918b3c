/*
 * Runs the scene load as a coroutine that waits until the load is both finished and allowed, then
 * starts the fade and destroys its own object a second later.
 */
#include "play/SceneController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "play/SceneLoading.h"

void SceneController::Start() { instance_ = this; }

void SceneController::OnDestroy() {
  // Clears the pointer only if it is still this one, so a controller that registered later stays
  // registered.
  if (instance_ == this) instance_ = nullptr;
}

void SceneController::StartLoadScene() { StartCoroutine(PreLoadMainSceneCoroutine()); }

void SceneController::AllowSceneActivation() {
  // Does nothing before StartLoadScene has created a load.
  if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

engine::Routine SceneController::PreLoadMainSceneCoroutine() {
  if (!sceneLoader) co_return;
  asyncLoad = sceneLoader->LoadSceneAsync(kMainSceneBuildIndex);
  asyncLoad->allowSceneActivation = false;
  const AsyncSceneLoad* load = asyncLoad.get();
  co_await engine::WaitUntil([load] { return load->IsDone(); });
  mainSceneActivated = true;
  blackImage = {0, 0, 0, 1};
  engine().tweens().Restart("BlackImage_FadeOut");
  co_await engine::WaitForSeconds(1.0);
  scene().Destroy(&gameObject());
}
