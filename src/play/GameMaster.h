#pragma once
// The main scene's start-up controller for the whole run: the language keys on the title screens,
// the held reset that wipes all progress elsewhere, and the phone's achievements on the hooks.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class SceneLoader;

class GameMaster : public engine::Component {
 public:
  // Withdraws every milestone; empty unless a service attaches.
  static inline thread_local engine::Event<> ClearAllAchievements;

  // Reloads the active scene on a reset; nothing is reloaded without one.
  SceneLoader* sceneLoader = nullptr;
  // Attach the phone services' achievements to the hooks (when the platform has them).
  bool attachMobileAchievements = true;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::EventToken unlockToken_ = 0;
  engine::EventToken clearToken_ = 0;
  bool attached_ = false;
  bool resetHeld_ = false;
};
