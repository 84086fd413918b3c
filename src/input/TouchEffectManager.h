#pragma once
// Spawns the touch effects: where a touch begins on the screens that take plain touches, where a button
// or a level cell is pressed by a finger, and on a volume slider's handle while it is held (frozen on its
// first frame, following the handle, and played out when the handle is let go).
#include <memory>
#include <string_view>

#include "input/InputScreen.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

namespace engine {
class AnimatorController;
class StateMachine;
}

class TouchEffect;
class TouchEffectPool;

class TouchEffectManager : public engine::Component {
 public:
  TouchEffectManager();
  ~TouchEffectManager() override;

  // The states in which a plain touch spawns an effect; in the others buttons and level cells do.
  static bool IsTouchEffectState(std::string_view stateName);

  engine::StateMachine* gameStateControllerFSM = nullptr;
  std::shared_ptr<const engine::AnimatorController> effectController;  // null: the built-in look
  std::unique_ptr<TouchEffectPool> objectPool;  // made at the first spawn, with effectController

  // The main camera: an object named "Main Camera", taken at the first frame unless set before.
  engine::ObjectRef camera;
  float pixelsPerUnit = 16.0f;    // pixel-perfect: one world unit is 16 reference pixels
  float nearClipDistance = 0.3f;  // effects sit this far in front of the camera
  InputScreen screen;

  engine::ObjectRef cachedHandle;  // the held slider handle (its object, with a RectTransform)
  bool isForcusing = false;

  // The last effect spawned, while it exists.
  TouchEffect* effect() const;

  // Handlers of the widgets' pointer callbacks.
  void StartForcusHandle(const engine::RectTransform& handle);
  void UnForcusHandle();
  void SpawnEffectByButton();
  void SpawnEffectByLevelCell();

  // A screen point (reference pixels, y down) in the world, at the camera's near clip distance.
  engine::Vec3 ScreenToWorldPoint(engine::Vec2 screenPoint);
  TouchEffect& SpawnEffect(engine::Vec2 screenPoint);

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TouchEffectPool& Pool();

  engine::EventToken buttonDown_ = 0;
  engine::EventToken cellClick_ = 0;
  engine::EventToken handleDown_ = 0;
  engine::EventToken handleUp_ = 0;

  engine::ObjectRef effect_;
};
