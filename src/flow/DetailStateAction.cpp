/*
 * Runs a two-button panel whose choice is kept in currentSelectButtonIndex. The horizontal input
 * and the pointer both change it through PlaceSelector, and the select input acts on it. Creation
 * reads the input names and events from the action's data and binds the highlight if the view is
 * found. Entry subscribes to the shared pointer event and exit drops that subscription.
 */
#include "flow/DetailStateAction.h"

#include "flow/UiOnPointerEnterActionTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"

namespace {
constexpr const char* kIdleAnimation = "DetailUISelectorIdleAnimation";
}

void DetailStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  horizontalAxis = StringField("horizontalAxis", horizontalAxis);
  selectButtonName = StringField("selectButtonName", selectButtonName);
  backButtonName = StringField("backButtonName", backButtonName);
  replayEvent = EventField("replayEvent");
  closeEvent = EventField("closeEvent");
  if (const engine::UIView* view = engine() ? engine()->ui().FindView(kCategory, "Detail") : nullptr) {
    selector.currentSelectButtonIndex = currentSelectButtonIndex;
    selector.Bind(*engine(), *view, buttonObjects, kIdleAnimation);
    if (!HasSelector()) selector.HideForTouch();
  }
}

void DetailStateAction::OnEnter() {
  pointerToken_ = UiOnPointerEnterActionTrigger::Action.Subscribe([this](const engine::GameObject* go) { UpdateSelectorByPointerEnter(go); });
  subscribed_ = true;
  BindClick("Detail", "Replay", [this] { TriggerReplay(); });
  BindClick("Detail", "Back", [this] { TriggerClose(); });
  BindClick("Detail", "AirBackground", [this] { TriggerClose(); });
  // Each visit starts on the back button, whatever was chosen the last time.
  PlaceSelector(1);
  ShowView("Detail");
}

void DetailStateAction::OnUpdate() {
  if (Pressed(backButtonName)) {
    TriggerClose();
    return;
  }
  if (Pressed(selectButtonName)) {
    if (currentSelectButtonIndex == 0) {
      TriggerReplay();
    } else {
      TriggerClose();
    }
    return;
  }
  // Swaps the two buttons: 1 - 0 = 1 and 1 - 1 = 0. The direction is not read, so left and right
  // do the same. This holds only for two buttons.
  if (Pressed(horizontalAxis)) PlaceSelector(1 - currentSelectButtonIndex);
}

void DetailStateAction::OnExit() {
  // The flag keeps an exit without an entry from handing over a token that was never given out.
  if (subscribed_) UiOnPointerEnterActionTrigger::Action.Unsubscribe(pointerToken_);
  subscribed_ = false;
  UnbindButtons();
  if (engine()) engine()->tweens().Pause(kIdleAnimation);
}

void DetailStateAction::UpdateSelectorByPointerEnter(const engine::GameObject* go) {
  const engine::UIView* view = engine() ? engine()->ui().FindView(kCategory, "Detail") : nullptr;
  if (!view || !go) return;
  // A name's position in buttonObjects is its button index, so the order must stay replay, then
  // back. An object that matches no button leaves the choice as it was.
  for (std::size_t i = 0; i < buttonObjects.size(); ++i) {
    if (view->Find(buttonObjects[i]) == go) {
      PlaceSelector(static_cast<int>(i));
      return;
    }
  }
}

void DetailStateAction::PlaceSelector(int index) {
  // Stored here as well as in the selector, so the inputs still work when no highlight was bound;
  // then only the idle loop is restarted by its name.
  currentSelectButtonIndex = index;
  if (selector.IsBound()) {
    selector.SetSelectorPosition(index, false);
  } else if (engine()) {
    engine()->tweens().Restart(kIdleAnimation);
  }
}

void DetailStateAction::TriggerReplay() {
  Fire(replayEvent);
}

void DetailStateAction::TriggerClose() {
  HideView("Detail");
  Fire(closeEvent);
}
