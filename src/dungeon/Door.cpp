/*
 * Opens a door when the shared open event fires: a coroutine shakes the sprite, marks the door
 * open, plays sound and dust, then raises DoorOpened. Recording pushes the unlocked flag and undo
 * pops it; both opening and undo go through SetOpend, so flag, layer and sprite change together.
 */
#include "dungeon/RuleEvents.h"
#include "dungeon/Door.h"

#include "dungeon/History.h"
#include "dungeon/LevelContext.h"
#include "dungeon/Motion.h"
#include "dungeon/ParticleEffect.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

void Door::Awake() {
  collider2D = gameObject().GetComponent<engine::BoxCollider2D>();
  const auto& children = gameObject().transform().children();
  if (!children.empty()) spriteRenderer = children.front()->GetComponent<engine::SpriteRenderer>();
}

void Door::OnEnable() {
  openToken_ = TriggerDoorOpen.Subscribe([this] { OpenDoor(); });
  History::ReserveSnapshots(unlockRecorder);
  recordToken_ = History::SubscribeRecord([this] { RecordData(); });
  undoToken_ = History::SubscribeUndo([this] { UndoData(); });
}

void Door::OnDisable() {
  TriggerDoorOpen.Unsubscribe(openToken_);
  History::UnsubscribeRecord(recordToken_);
  History::UnsubscribeUndo(undoToken_);
}

void Door::SetOpend(bool value) {
  isUnlocked = value;
  gameObject().layer = value ? engine::Layers::Hidden : engine::Layers::Default;
  if (spriteRenderer) spriteRenderer->visible = !value;
}

void Door::OpenDoor() {
  isOpening = true;
  StartCoroutine(OpenDoorCoroutine());
}

engine::Routine Door::OpenDoorCoroutine() {
  const auto& children = gameObject().transform().children();
  if (!children.empty()) {
    engine::GameObject& sprite = *children.front();
    // The shake moves the child's local position, so its resting place is kept here and put back
    // afterwards.
    const engine::Vec3 home = sprite.transform().localPosition;
    co_await Motion::Wait(
        Motion::ShakePosition(sprite, 0.5, {0.05f, 0.05f, 0.0f}, 20, 50.0f, false, Motion::Ease::Linear));
    sprite.transform().localPosition = home;
  } else {
    // As long as the shake, so a door without a child sprite opens after the same delay.
    co_await engine::WaitForSeconds(0.5);
  }
  SetOpend(true);
  RuleEvents::Play(RuleSound::DoorOpen);
  if (ParticleEffect* dust = LevelContext::DoorDustParticle()) {
    const engine::Vec2 offset = collider2D ? collider2D->offset : engine::Vec2{};
    dust->transform().SetPosition(transform().position() + engine::Vec3(offset));
    dust->Play();
  }
  // Cleared before the event, so DoorOpened handlers already see this door as finished.
  isOpening = false;
  DoorOpened();
}

void Door::RecordData() { unlockRecorder.push_back(isUnlocked); }

void Door::UndoData() {
  if (unlockRecorder.empty()) return;
  // The first snapshot is never popped: from [false, true] an undo leaves [false] and closes the
  // door, and a further undo restores false again.
  if (unlockRecorder.size() > 1) unlockRecorder.pop_back();
  SetOpend(unlockRecorder.back());
}
