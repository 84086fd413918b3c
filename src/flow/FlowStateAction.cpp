/*
 * Gives the derived states access to the engine, input, views and buttons that tolerates missing
 * parts. OnCreated takes the engine and input from the flow context, so an override has to call it
 * before it uses the helpers. Without an engine, input reads as idle and view calls do nothing.
 * Bind records each listener in bindings_ and UnbindButtons works through that list, so a state
 * that binds on entry must unbind on exit, or its handlers stay attached and double on the next
 * entry.
 */
#include "flow/FlowStateAction.h"

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "flow/FlowContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"

void FlowStateAction::OnCreated() {
  flowContext_ = context<FlowContext>();
  if (flowContext_) engine_ = flowContext_->engine;
  if (engine_) playerInput = &engine_->input();
}

// Looks in the engine's scene when there is an engine. The result can be null, so callers check
// it.
GameManager* FlowStateAction::Manager() const { return engine_ ? GameManager::Instance(&engine_->scene()) : GameManager::Instance(); }

bool FlowStateAction::IsStandalone() { return HasFlag(PlatformManager::GetPlatform(), Platform::STANDALONE); }
bool FlowStateAction::IsSwitch() { return HasFlag(PlatformManager::GetPlatform(), Platform::SWITCH); }

bool FlowStateAction::Pressed(const std::string& action) const { return playerInput && playerInput->GetButtonDown(0, action); }
bool FlowStateAction::Held(const std::string& action) const { return playerInput && playerInput->GetButton(0, action); }
float FlowStateAction::Axis(const std::string& action) const { return playerInput ? playerInput->GetAxis(0, action) : 0.0f; }
bool FlowStateAction::AnyButtonPressed() const { return playerInput && playerInput->GetAnyButtonDown(); }

int FlowStateAction::EndedTouches() const {
  if (!playerInput) return 0;
  // With three touches of which two were lifted in this frame, the result is 2.
  int ended = 0;
  for (int i = 0; i < playerInput->TouchCount(); ++i) {
    if (playerInput->GetTouch(i).phase == engine::TouchPhase::Ended) ++ended;
  }
  return ended;
}

bool FlowStateAction::HasView(std::string_view view) const { return engine_ && engine_->ui().FindView(kCategory, view); }
bool FlowStateAction::IsViewVisible(std::string_view view) const { return engine_ && engine_->ui().IsViewVisible(kCategory, view); }
void FlowStateAction::ShowView(std::string_view view, bool instant) const {
  if (engine_) engine_->ui().ShowView(kCategory, view, instant);
}
void FlowStateAction::HideView(std::string_view view, bool instant) const {
  if (engine_) engine_->ui().HideView(kCategory, view, instant);
}

void FlowStateAction::BindClick(std::string_view view, std::string_view button, std::function<void()> handler) {
  Bind(view, button, std::move(handler), false);
}
void FlowStateAction::BindPointerDown(std::string_view view, std::string_view button, std::function<void()> handler) {
  Bind(view, button, std::move(handler), true);
}

void FlowStateAction::Bind(std::string_view view, std::string_view button, std::function<void()> handler, bool pointerDown) {
  if (!engine_) return;
  const engine::UIView* v = engine_->ui().FindView(kCategory, view);
  engine::Button* b = v ? v->FindButton(button) : nullptr;
  // A button that is not found leaves no record, so UnbindButtons has nothing to undo for it.
  if (!b) return;
  Binding binding;
  // The object is kept by reference and the button looked up again on unbinding, because the scene
  // may be gone by then and a stored button pointer would dangle.
  binding.object = &b->gameObject();
  binding.pointerDown = pointerDown;
  // The token belongs to one of two events, so pointerDown is stored with it to unsubscribe from
  // the same one.
  binding.token = pointerDown ? b->OnPointerDown.Subscribe(std::move(handler)) : b->OnClick.Subscribe(std::move(handler));
  bindings_.push_back(std::move(binding));
}

void FlowStateAction::UnbindButtons() {
  for (const Binding& binding : bindings_) {
    engine::GameObject* go = binding.object.get();
    engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!b) continue;  // torn down with its scene
    if (binding.pointerDown) {
      b->OnPointerDown.Unsubscribe(binding.token);
    } else {
      b->OnClick.Unsubscribe(binding.token);
    }
  }
  // With the list emptied, a second call does nothing and no old token is used after the next
  // entry.
  bindings_.clear();
}

void FlowStateAction::PlayClickSound() { GameAudioManager::PlayClickSound(); }

// Compares by name, so a trigger can tell later in the same update that an earlier one has already
// left the state.
bool FlowStateAction::IsActive() const { return machine().ActiveStateName() == stateName(); }
