/*
 * Connects a menu component to its view in the "Game" category. Awake tries the binding and Start
 * tries once more if the view was not there yet. BindView hides unwanted rows, hands the others to
 * UISelector, and then adds press triggers and applies the touch layout.
 */
#include "screens/SelectorMenuUIManager.h"

#include "core/PlatformManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"
#include "screens/ButtonEventTrigger.h"

namespace {
constexpr const char* kCategory = "Game";

void AddPressTriggers(engine::GameObject& at) {
  // Skips buttons that already have a trigger, so binding again adds no second one.
  if (at.GetComponent<engine::Button>() && !at.GetComponent<ButtonEventTrigger>()) at.AddComponent<ButtonEventTrigger>();
  for (engine::GameObject* child : at.transform().children()) {
    if (!child->IsDestroyed()) AddPressTriggers(*child);
  }
}

bool UsesSelector() {
  const Platform p = PlatformManager::GetPlatform();
  return HasFlag(p, Platform::STANDALONE) || HasFlag(p, Platform::SWITCH);
}
}  // namespace

SelectorMenuUIManager::SelectorMenuUIManager(std::string view, std::vector<std::string> rows, int defaultIndex)
    : viewName_(std::move(view)), rows_(std::move(rows)) {
  currentSelectButtonIndex = defaultIndex;
}

void SelectorMenuUIManager::Awake() { BindView(); }

void SelectorMenuUIManager::Start() {
  if (!IsBound()) BindView();
}

bool SelectorMenuUIManager::BindView() {
  const engine::UIView* view = engine().ui().FindView(kCategory, viewName_);
  if (!view || !view->root()) {
    // Drops the parts of an earlier binding too, so no pointers into a vanished view remain.
    Unbind();
    inputHintCanvasGroup = nullptr;
    return false;
  }
  for (const std::string& name : HiddenRows()) {
    if (engine::GameObject* go = view->Find(name)) go->SetActive(false);
  }
  Bind(engine(), *view, Rows());
  inputHintCanvasGroup = view->FindCanvasGroup(kInputHint);
  AddPressTriggers(*view->root());
  // Must follow Bind, which finds the highlight and the hint groups that HideForTouch switches
  // off.
  if (!UsesSelector()) {
    HideForTouch();
    SetInputHint(false);
  }
  return true;
}

void SelectorMenuUIManager::SetInputHint(bool on) {
  if (IsBound() && inputHintCanvasGroup) inputHintCanvasGroup->alpha = on ? 1.0f : 0.0f;
}
