/*
 * Keeps pointers to the in-game view's widgets and turns game events into their opacity,
 * clickability and raycast settings. The operations on widgets first go through EnsureBound, which
 * compares the view's current root with the remembered one and looks everything up again after a
 * reload. Between OnEnable and OnDisable the instance stands in a per-thread registry that Find
 * searches, and its event subscriptions live for the same span. Pointers to missing widgets stay
 * null and are skipped, so a layout may leave some out. The action count and the crown bypass the
 * widgets and go to LocalizationManager as text tokens.
 */
#include "screens/InGameUIManager.h"

#include <initializer_list>
#include <string_view>

#include "dungeon/LevelContext.h"
#include "flow/FlowStateAction.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"

namespace {
constexpr float kDimmed = 0.4f;

// Walks the tree depth first, testing the start object itself too, and appends each group whose
// object bears one of the names. A name may occur several times, and all its occurrences are
// collected.
void CollectGroups(engine::GameObject& at, std::initializer_list<std::string_view> names,
                   std::vector<engine::CanvasGroup*>& out) {
  for (std::string_view n : names) {
    if (at.name == n) {
      if (auto* g = at.GetComponent<engine::CanvasGroup>()) out.push_back(g);
      // Leaves only the loop over names; the children are still searched, so a group nested under
      // a match is found as well.
      break;
    }
  }
  for (engine::GameObject* child : at.transform().children()) {
    if (!child->IsDestroyed()) CollectGroups(*child, names, out);
  }
}

// Null at any step, whether no button, no "Selector" child or no Image on it, gives null, which
// SwitchOff accepts.
engine::Image* SelectorOf(engine::Button* button) {
  engine::GameObject* s = button ? button->gameObject().FindChild(InGameUIManager::kSelector) : nullptr;
  return s ? s->GetComponent<engine::Image>() : nullptr;
}

void SetAlpha(const std::vector<engine::CanvasGroup*>& groups, float alpha) {
  for (engine::CanvasGroup* g : groups) g->alpha = alpha;
}

void SetInteractable(engine::Button* b, bool on) {
  if (b) b->interactable = on;
}

void SwitchOff(engine::Image* image) {
  if (image) image->SetEnabled(false);
}
}  // namespace

// The state actions ask on every turn; a registry keeps that from scanning the whole scene.
InGameUIManager* InGameUIManager::Find(engine::Scene& scene) {
  for (InGameUIManager* m : enabled_) {
    if (&m->scene() == &scene) return m;
  }
  // Callers must expect null: an instance that is disabled or belongs to another scene does not
  // count.
  return nullptr;
}

// Looks up every widget afresh. The root is remembered even when it is null, and the old pointers
// are dropped before the null check, so a view that has gone away leaves no stale pointers behind.
bool InGameUIManager::BindView() {
  const engine::UIView* view = engine().ui().FindView(FlowStateAction::kCategory, kView);
  engine::GameObject* root = view ? view->root() : nullptr;
  boundRoot_ = root;
  ClearBindings();
  if (!root) return false;
  airWall = view->Find(kAirWall);
  airWallImage = airWall ? airWall->GetComponent<engine::Image>() : nullptr;
  engine::GameObject* collider = airWall ? airWall->FindChild(kAirWallCollider) : nullptr;
  airWallCollider = collider ? collider->GetComponent<engine::Image>() : nullptr;

  optionsButton = view->FindButton("Options");
  undoButton = view->FindButton("Undo");
  restartButton = view->FindButton("Restart");
  bestDetailButton = view->FindButton("BestDetail");
  stopButton = view->FindButton("Stop");
  emptyButton = view->FindButton("Empty");
  swordButton = view->FindButton("Sword");
  bowButton = view->FindButton("Bow");
  shieldButton = view->FindButton("Shield");
  gloveButton = view->FindButton("Glove");

  // These looks apply to a button and its hint together, and either name may appear in more than
  // one layout, hence lists gathered from the whole tree instead of single look-ups.
  CollectGroups(*root, {"BestDetail", "BestDetailHint"}, detailButtonCanvasGroups);
  CollectGroups(*root, {"Stop", "StopHint"}, stopButtonCanvasGroups);
  CollectGroups(*root, {"KeyboardMouseLayout"}, keyboardMouseLayoutCanvasGroups);
  CollectGroups(*root, {"GamepadLayout"}, gamepadLayoutCanvasGroups);
  inputHintCanvasGroup = view->FindCanvasGroup("InputHint");
  optionsCanvasGroup = view->FindCanvasGroup("Options");

  // The selectors are children of the buttons, so this has to follow the button look-ups above.
  optionsButtonSelector = SelectorOf(optionsButton);
  undoButtonSelector = SelectorOf(undoButton);
  restartButtonSelector = SelectorOf(restartButton);
  bestDetailButtonSelector = SelectorOf(bestDetailButton);
  stopButtonSelector = SelectorOf(stopButton);
  return true;
}

void InGameUIManager::ClearBindings() {
  airWall = nullptr;
  airWallImage = airWallCollider = nullptr;
  // The list holds the addresses of the members, so the loop resets the members themselves and not
  // copies of them.
  for (engine::Button** b : {&optionsButton, &undoButton, &restartButton, &bestDetailButton, &stopButton, &emptyButton,
                             &swordButton, &bowButton, &shieldButton, &gloveButton}) {
    *b = nullptr;
  }
  detailButtonCanvasGroups.clear();
  stopButtonCanvasGroups.clear();
  keyboardMouseLayoutCanvasGroups.clear();
  gamepadLayoutCanvasGroups.clear();
  inputHintCanvasGroup = optionsCanvasGroup = nullptr;
  optionsButtonSelector = undoButtonSelector = restartButtonSelector = bestDetailButtonSelector = stopButtonSelector =
      nullptr;
}

// Tells only that the remembered root is still there; single widgets may be null all the same.
bool InGameUIManager::IsBound() const { return boundRoot_.get() != nullptr; }

void InGameUIManager::EnsureBound() {
  const engine::UIView* view = engine().ui().FindView(FlowStateAction::kCategory, kView);
  engine::GameObject* root = view ? view->root() : nullptr;
  // The usual case: the view has not changed since the last binding, so the pointers still hold.
  if (root && boundRoot_.get() == root) return;
  // No view now and nothing left from an earlier one, so there is nothing to clear. If old
  // pointers remain, BindView runs on purpose to reset them and returns false.
  if (!root && !boundRoot_.get() && !airWall && !optionsButton) return;
  // A freshly bound view knows nothing of a running replay, so the stop button is set from the
  // current state. ShowStopButton calls EnsureBound again, but BindView has already stored the new
  // root, so that inner call returns at once.
  if (BindView()) ShowStopButton(LevelContext::IsOnReplay());
}

void InGameUIManager::Awake() { EnsureBound(); }

// The views may be loaded after the scene's components are created.
void InGameUIManager::Start() { EnsureBound(); }

// The handlers capture this, so each token kept here must be given back in OnDisable, or an event
// would call into an object that no longer listens.
void InGameUIManager::OnEnable() {
  enabled_.push_back(this);
  // A starting replay brings in the stop button and dims the rest; its end does the reverse.
  replayToken_ = GameManager::OnReplayChanged.Subscribe([this](bool replaying) {
    ShowStopButton(replaying);
    SetOtherButtonsVisible(!replaying);
  });
  hintToken_ = GameManager::SetInputHintAlphaAction.Subscribe([this](float a) { SetInputHintAlpha(a); });
  detailToken_ = GameManager::ShowDetailButtonAction.Subscribe([this](bool clear) { ShowDetailButton(clear); });
  crownToken_ = GameManager::SetCrownImageAction.Subscribe([this](bool crown) { SetCrownImageSprite(crown); });
  countsToken_ = HistoryManager::OnActionCountsChanged.Subscribe([](int n) { LocalizationManager::UpdateActionCountsToken(n); });
}

void InGameUIManager::OnDisable() {
  std::erase(enabled_, this);
  GameManager::OnReplayChanged.Unsubscribe(replayToken_);
  GameManager::SetInputHintAlphaAction.Unsubscribe(hintToken_);
  GameManager::ShowDetailButtonAction.Unsubscribe(detailToken_);
  GameManager::SetCrownImageAction.Unsubscribe(crownToken_);
  HistoryManager::OnActionCountsChanged.Unsubscribe(countsToken_);
}

// Opacity alone would leave an unseen button in the pointer's way, so blocksRaycasts and
// interactable change along with it.
void InGameUIManager::ShowStopButton(bool show) {
  EnsureBound();
  for (engine::CanvasGroup* g : stopButtonCanvasGroups) {
    g->alpha = show ? 1.0f : 0.0f;
    g->blocksRaycasts = show;
  }
  SetInteractable(stopButton, show);
}

// Changes looks only: with show false the keyboard layout drops to 0.4 and the detail button
// disappears, while their interactable flags stay as they were.
void InGameUIManager::SetOtherButtonsVisible(bool show) {
  EnsureBound();
  SetAlpha(keyboardMouseLayoutCanvasGroups, show ? 1.0f : kDimmed);
  SetAlpha(detailButtonCanvasGroups, show ? 1.0f : 0.0f);
}

void InGameUIManager::SetInputHintAlpha(float value) {
  EnsureBound();
  if (inputHintCanvasGroup) inputHintCanvasGroup->alpha = value;
}

void InGameUIManager::ShowOptionsInteractable(bool value) {
  EnsureBound();
  if (optionsCanvasGroup) optionsCanvasGroup->alpha = value ? 1.0f : kDimmed;
  SetInteractable(optionsButton, value);
}

void InGameUIManager::SetEquipsInteractable(bool value) {
  EnsureBound();
  for (engine::Button* b : {emptyButton, swordButton, bowButton, shieldButton, gloveButton}) SetInteractable(b, value);
}

void InGameUIManager::SwitchToGamepadLayout(bool toGamepad) {
  EnsureBound();
  SetAlpha(keyboardMouseLayoutCanvasGroups, toGamepad ? 0.0f : 1.0f);
  SetAlpha(gamepadLayoutCanvasGroups, toGamepad ? 1.0f : 0.0f);
}

// Does not bind by itself; both callers run EnsureBound first.
void InGameUIManager::SetDetailGroups(bool on) {
  SetAlpha(detailButtonCanvasGroups, on ? 1.0f : kDimmed);
  SetInteractable(bestDetailButton, on);
}

void InGameUIManager::ShowDetailButton(bool isClear) {
  EnsureBound();
  SetDetailGroups(isClear);
  // Remembered apart from the widgets, so that SetDetailButtonWhenPlayerDead can return to it.
  isDetailButtonInteractableBeforePlayerDead = isClear;
}

void InGameUIManager::SetDetailButtonWhenPlayerDead(bool isDead) {
  EnsureBound();
  // Death overrides the remembered state without changing it. After ShowDetailButton(true), isDead
  // true gives opacity 0.4 and no clicks, and isDead false brings back 1.0; in a level not cleared
  // both calls leave it dimmed.
  SetDetailGroups(!isDead && isDetailButtonInteractableBeforePlayerDead);
}

void InGameUIManager::SetCrownImageSprite(bool hasCrown) { LocalizationManager::UpdateCrownSpriteToken(hasCrown); }

void InGameUIManager::ResetSelector() {
  EnsureBound();
  for (engine::Image* s : {optionsButtonSelector, undoButtonSelector, restartButtonSelector, bestDetailButtonSelector}) {
    SwitchOff(s);
  }
  // During a replay the stop button keeps its selector, while the other four always lose theirs.
  if (!LevelContext::IsOnReplay()) SwitchOff(stopButtonSelector);
}

void InGameUIManager::SetAirWall(bool enableImage, bool enableCollider) {
  EnsureBound();
  if (airWallImage) airWallImage->SetEnabled(enableImage);
  // The collider stays enabled and only stops or starts catching the pointer, so blocking input is
  // independent of showing the wall's image.
  if (airWallCollider) airWallCollider->raycastTarget = enableCollider;
}
