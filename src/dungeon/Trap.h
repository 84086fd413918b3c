#pragma once
// A trap: flares when the hero or a monster arrives on it, or when struck or pushed against.
// The deadly part is the hero's rules; a trap keeps no snapshot.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
}  // namespace engine

class Trap : public engine::Component {
 public:
  // Contact flares on (true) or off (false); the hero's rewind turns them off meanwhile.
  static inline thread_local engine::Event<bool> EnableTriggerAction;
  // The target trap flares.
  static inline thread_local engine::Event<engine::GameObject*> TriggerAction;
  // Every trap goes back to "Idle" (before each undo).
  static inline thread_local engine::Event<> ResetAction;

  engine::BoxCollider2D* trapTriggerCollider = nullptr;
  engine::Animator* animator = nullptr;
  bool isTriggerEnable = true;
  int flareCount = 0;  // flares since the level was built

  void EnableTrigger(bool enable);
  void Trigger(engine::GameObject* go);
  void ResetAnimation();
  void Flare();

  void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken enableToken_ = 0;
  engine::EventToken triggerToken_ = 0;
  engine::EventToken resetToken_ = 0;
  const engine::BoxCollider2D* lastContact_ = nullptr;
  std::uint64_t lastContactStep_ = ~std::uint64_t{0};
};
