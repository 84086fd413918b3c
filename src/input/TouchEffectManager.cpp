/*
 * Turns touches into pooled effects. Widget events and the touch poll in Update lead to
 * SpawnEffect, which takes an effect from the pool, places it in the world, plays it and remembers
 * it in effect_. The slider events form a pair: StartForcusHandle freezes the new effect, Update
 * keeps it on the handle, and UnForcusHandle lets it play out. The active state of
 * gameStateControllerFSM decides whether plain touches and level cells spawn; without a state
 * machine neither does.
 */
#include "input/TouchEffectManager.h"

#include <array>

#include "input/TouchEffect.h"
#include "input/TouchEffectPool.h"
#include "levelmap/LevelCell.h"
#include "screens/ButtonEventTrigger.h"
#include "screens/SliderEventTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StateMachine.h"

namespace {

// Compared letter for letter with the active state's name, so an entry must be spelt exactly as
// the state is.
constexpr std::array<std::string_view, 13> kTouchEffectStates = {
    "Cover",       "Dialogue",   "LevelMapOptions", "Credits",    "QuitGame",    "QuitGame 2",
    "DungeonInfo", "AskRestart", "Cleard",          "InGameOptions", "BestDetail", "TransitCoverToLevelMap",
    "TransitToDialogue"};

}  // namespace

// Defined here, where TouchEffectPool is a complete type, as the unique_ptr member needs.
TouchEffectManager::TouchEffectManager() = default;
TouchEffectManager::~TouchEffectManager() = default;

bool TouchEffectManager::IsTouchEffectState(std::string_view stateName) {
  for (std::string_view s : kTouchEffectStates) {
    if (s == stateName) return true;
  }
  return false;
}

TouchEffectPool& TouchEffectManager::Pool() {
  // The controller is read only here, so setting effectController after the first spawn changes
  // nothing.
  if (!objectPool) objectPool = std::make_unique<TouchEffectPool>(gameObject(), effectController);
  return *objectPool;
}

void TouchEffectManager::Start() {
  if (!camera) camera = scene().Find("Main Camera");
}

void TouchEffectManager::OnEnable() {
  // These events are static and the handlers capture this, so OnDisable has to give back each
  // token.
  buttonDown_ = ButtonEventTrigger::PointerDownAction.Subscribe([this] { SpawnEffectByButton(); });
  cellClick_ = LevelCell::ClickAction.Subscribe([this] { SpawnEffectByLevelCell(); });
  handleDown_ = SliderEventTrigger::PointerDownAction.Subscribe([this](const engine::RectTransform& h) { StartForcusHandle(h); });
  handleUp_ = SliderEventTrigger::PointerUpAction.Subscribe([this] { UnForcusHandle(); });
}

void TouchEffectManager::OnDisable() {
  ButtonEventTrigger::PointerDownAction.Unsubscribe(buttonDown_);
  LevelCell::ClickAction.Unsubscribe(cellClick_);
  SliderEventTrigger::PointerDownAction.Unsubscribe(handleDown_);
  SliderEventTrigger::PointerUpAction.Unsubscribe(handleUp_);
}

TouchEffect* TouchEffectManager::effect() const {
  engine::GameObject* go = effect_.get();
  return go ? go->GetComponent<TouchEffect>() : nullptr;
}

engine::Vec3 TouchEffectManager::ScreenToWorldPoint(engine::Vec2 p) {
  const engine::Vec2 size = screen.Size(scene());
  // Without a camera the world's origin takes its place. For example, on a 320 by 180 screen at 16
  // pixels per unit, the point (240, 50) lies 5 units right of the eye and 2.5 above it.
  const engine::Vec3 eye = camera ? camera->transform().position() : engine::Vec3{};
  // The camera looks at the screen's centre; screen y grows downwards, world y upwards.
  return {eye.x + (p.x - size.x * 0.5f) / pixelsPerUnit, eye.y - (p.y - size.y * 0.5f) / pixelsPerUnit,
          eye.z + nearClipDistance};
}

TouchEffect& TouchEffectManager::SpawnEffect(engine::Vec2 screenPoint) {
  TouchEffect& e = Pool().Get();
  e.transform().SetPosition(ScreenToWorldPoint(screenPoint));
  e.PlayEffect();
  effect_ = &e.gameObject();
  return e;
}

void TouchEffectManager::Update() {
  if (isForcusing && effect_) {
    engine::GameObject* handle = cachedHandle.get();
    if (auto* rect = handle ? handle->GetComponent<engine::RectTransform>() : nullptr) {
      effect_->transform().SetPosition(ScreenToWorldPoint(rect->WorldCenter()));
    }
    // Leaves even when the handle is gone, so no plain touch spawns an effect while the held one
    // exists.
    return;
  }
  const engine::InputService& in = engine().input();
  if (in.TouchCount() < 1 || in.GetTouch(0).phase != engine::TouchPhase::Began) return;
  if (gameStateControllerFSM && IsTouchEffectState(gameStateControllerFSM->ActiveStateName())) {
    SpawnEffect(in.GetTouch(0).position);
  }
}

void TouchEffectManager::SpawnEffectByButton() {
  const engine::InputService& in = engine().input();
  // A press by mouse or pad comes without a touch and spawns nothing.
  if (in.TouchCount() > 0) SpawnEffect(in.GetTouch(0).position);
}

void TouchEffectManager::SpawnEffectByLevelCell() {
  if (gameStateControllerFSM && gameStateControllerFSM->ActiveStateName() == "LevelMap") SpawnEffectByButton();
}

void TouchEffectManager::StartForcusHandle(const engine::RectTransform& handle) {
  cachedHandle = &handle.gameObject();
  isForcusing = true;
  // SpawnEffect has already started the clip, so the pause has to come after it.
  SpawnEffect(handle.WorldCenter()).PauseEffect();
}

void TouchEffectManager::UnForcusHandle() {
  isForcusing = false;
  if (TouchEffect* e = effect()) e->ResumeEffect();
  // Forgotten, because the pool may hand the same object out again for another touch.
  effect_ = nullptr;
}
