/*
 * Plays the fire when the hero or a monster touches the trigger box, or when TriggerAction names
 * this object. The events are shared by all traps and stay subscribed only while the component is
 * enabled. A rewind turns contact flares off through EnableTriggerAction and on again afterwards;
 * flares requested by TriggerAction ignore that switch.
 */
#include "dungeon/RuleEvents.h"
#include "dungeon/Trap.h"

#include "core/TagStrings.h"
#include "dungeon/AnimUtil.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"

void Trap::Awake() {
  animator = gameObject().GetComponent<engine::Animator>();
  if (!trapTriggerCollider) {
    for (const auto& c : gameObject().components()) {
      auto* box = dynamic_cast<engine::BoxCollider2D*>(c.get());
      // The first trigger box is taken; one assigned beforehand wins.
      if (box && box->isTrigger) {
        trapTriggerCollider = box;
        break;
      }
    }
  }
}

void Trap::OnEnable() {
  enableToken_ = EnableTriggerAction.Subscribe([this](bool on) { EnableTrigger(on); });
  triggerToken_ = TriggerAction.Subscribe([this](engine::GameObject* go) { Trigger(go); });
  resetToken_ = ResetAction.Subscribe([this] { ResetAnimation(); });
}

void Trap::OnDisable() {
  EnableTriggerAction.Unsubscribe(enableToken_);
  TriggerAction.Unsubscribe(triggerToken_);
  ResetAction.Unsubscribe(resetToken_);
}

void Trap::Flare() {
  // Counts restarts too, not just flares with a sound.
  ++flareCount;
  // A flare that is still playing restarts near its start without a second sound.
  if (AnimUtil::IsInState(animator, "Fire")) {
    AnimUtil::Play(animator, "Fire", 0.05f);
    return;
  }
  AnimUtil::Play(animator, "Fire", 0.0f);
  RuleEvents::Play(RuleSound::Trap);
}

void Trap::Trigger(engine::GameObject* go) {
  // Every enabled trap receives the call, so each must check that it is the one meant.
  if (go == &gameObject()) Flare();
}

void Trap::ResetAnimation() { AnimUtil::Play(animator, "Idle"); }

void Trap::EnableTrigger(bool enable) { isTriggerEnable = enable; }

void Trap::OnTriggerEnter2D(engine::BoxCollider2D& other) {
  if (!isTriggerEnable || !trapTriggerCollider || !other.IsTouching(*trapTriggerCollider)) return;
  const std::string& tag = other.gameObject().tag;
  if (tag != TagStrings::Player && tag != TagStrings::Monster && tag != TagStrings::LargeMonster) return;
  // A box that reaches both of the trap's boxes in one step enters twice; it is one arrival.
  const std::uint64_t step = time().FixedStepCount();
  // Both box and step must match, so another box in the same step still flares.
  if (&other == lastContact_ && step == lastContactStep_) return;
  lastContact_ = &other;
  lastContactStep_ = step;
  Flare();
}
