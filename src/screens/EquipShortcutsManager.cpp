/*
 * Turns the hero's equipment events into bar state and then into pictures. OnEnable subscribes the
 * handlers, and they funnel into ShowSlot, SetBowLook and SetChosenImage, which write the model
 * first and touch a picture only if it is bound. Most handlers call EnsureBound before using the
 * cached pointers, because the view can appear or be replaced after this component starts.
 * SetBowLook has to run before SetChosenImage, as the second reads the bow's sprite to decide
 * whether it may outline it. Pointer hits need both an open view and a carried slot.
 */
#include "screens/EquipShortcutsManager.h"

#include <cmath>

#include "audio/GameAudioManager.h"
#include "core/TagStrings.h"
#include "dungeon/Player.h"
#include "flow/FlowStateAction.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIWidgets.h"
#include "play/HistoryManager.h"
#include "screens/EquipMouseEventTrigger.h"
#include "screens/InGameUIManager.h"

namespace {
constexpr int kBow = static_cast<int>(EquipType::Bow);
constexpr float kPixelsPerUnit = 16.0f;
// The order must follow EquipType's values: a kind cast to int indexes these names and every
// per-slot array.
const char* const kSlotNames[kEquipTypeCount] = {"Empty", "Sword", "Bow", "Shield", "Glove"};

engine::Image* ChildImage(engine::GameObject& go, const char* name) {
  engine::GameObject* child = go.FindChild(name);
  return child ? child->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void EquipShortcutsManager::Awake() { BindView(); }

void EquipShortcutsManager::OnEnable() {
  getToken_ = Player::OnEquipGet.Subscribe([this](EquipType e) { UpdateOnGetEquip(e); });
  switchToken_ = Player::OnEquipSwitched.Subscribe([this](EquipType e) { UpdateOnSwitchEquip(e); });
  shootToken_ = Player::OnArrowShoot.Subscribe([this] { UpdateAfterShoot(); });
  undoToken_ = UpdateAfterUndo.Subscribe(
      [this](EquipType e, bool s, bool b, bool a, bool sh, bool g) { UpdateAll(e, s, b, a, sh, g); });
  arrowToken_ = UpdateArrowRorationAction.Subscribe([this](engine::Vec3 d) { UpdateArrowImageRotation(d); });
  resetToken_ = HistoryManager::Reset.Subscribe([this] {
    ResetShortcuts();
    CachePlayer();
  });
  viewToken_ = engine().ui().OnViewAction.Subscribe(
      [this](const engine::UIView& v, engine::UIViewBehaviour b) { EnableColliders(v, b); });
  enterToken_ = EquipMouseEventTrigger::EnterAction.Subscribe([this](engine::GameObject* go) { EnableSelectedImage(go); });
  exitToken_ = EquipMouseEventTrigger::ExitAction.Subscribe([this](engine::GameObject* go) { DisableSelectedImage(go); });
}

void EquipShortcutsManager::OnDisable() {
  // The arrow flight's completion callback captures this component, so the flight ends together
  // with the subscriptions.
  arrowMove_.Kill();
  Player::OnEquipGet.Unsubscribe(getToken_);
  Player::OnEquipSwitched.Unsubscribe(switchToken_);
  Player::OnArrowShoot.Unsubscribe(shootToken_);
  UpdateAfterUndo.Unsubscribe(undoToken_);
  UpdateArrowRorationAction.Unsubscribe(arrowToken_);
  HistoryManager::Reset.Unsubscribe(resetToken_);
  engine().ui().OnViewAction.Unsubscribe(viewToken_);
  EquipMouseEventTrigger::EnterAction.Unsubscribe(enterToken_);
  EquipMouseEventTrigger::ExitAction.Unsubscribe(exitToken_);
}

void EquipShortcutsManager::Start() {
  EnsureBound();
  ResetShortcuts();
  // Slots ignore the pointer until the view announces Show.
  EnableColliders(false);
}

bool EquipShortcutsManager::BindView() {
  const engine::UIView* view = engine().ui().FindView(FlowStateAction::kCategory, InGameUIManager::kView);
  engine::GameObject* bar = view ? view->Find("EquipBar") : nullptr;
  // All cached pointers are dropped before the search, so a failed bind cannot leave some that
  // belong to an earlier view.
  boundRoot_ = nullptr;
  equipObjects.fill(nullptr);
  equipImages.fill(nullptr);
  chosenImages.fill(nullptr);
  selectedImages.fill(nullptr);
  colliders.fill(nullptr);
  arrowImage = nullptr;
  airWallCollider = nullptr;
  if (!bar) return false;
  for (int i = 0; i < kEquipTypeCount; ++i) {
    engine::GameObject* slot = bar->FindChild(kSlotNames[i]);
    engine::Image* image = slot ? ChildImage(*slot, "EquipImage") : nullptr;
    engine::Image* chosenImage = slot ? ChildImage(*slot, "ChosenImage") : nullptr;
    engine::Image* selectedImage = slot ? ChildImage(*slot, "SelectedImage") : nullptr;
    // One missing picture fails the whole bind. boundRoot_ then stays null, so the next
    // EnsureBound tries again while the view exists.
    if (!image || !chosenImage || !selectedImage) return false;
    equipObjects[i] = slot;
    equipImages[i] = image;
    chosenImages[i] = chosenImage;
    selectedImages[i] = selectedImage;
    // The resting place is read here, before any flight moves the picture; later flights use it as
    // their target.
    equipPosition[i] = image->transform().localPosition;
    colliders[i] = slot->GetComponent<engine::CanvasGroup>();
    if (auto* button = slot->GetComponent<engine::Button>()) {
      // The hover announcements carry only the slot's own object, so they cannot outlive it.
      button->OnPointerEnter.Subscribe([slot] { EquipMouseEventTrigger::EnterAction(slot); });
      button->OnPointerExit.Subscribe([slot] { EquipMouseEventTrigger::ExitAction(slot); });
    }
  }
  // The arrow picture and the bar's background are optional: without them the bind still succeeds,
  // and their users check for null.
  arrowImage = ChildImage(*equipObjects[kBow], "ArrowImage");
  airWallCollider = bar->GetComponent<engine::Image>();
  // Set last, so a non-null root means all five slots were found.
  boundRoot_ = view->root();
  return true;
}

void EquipShortcutsManager::EnsureBound() {
  const engine::UIView* view = engine().ui().FindView(FlowStateAction::kCategory, InGameUIManager::kView);
  if (view && view->root() && boundRoot_.get() == view->root()) return;
  // With no view and nothing bound there is nothing to do. With no view but old slots still
  // cached, BindView runs just to clear them.
  if (!view && !equipObjects[0]) return;
  BindView();
}

void EquipShortcutsManager::ShowSlot(int slot, bool on) {
  // Slot 0 is bare hands and stays shown even when asked to hide.
  shown[slot] = on || slot == 0;
  if (engine::Image* image = equipImages[slot]) {
    image->SetEnabled(shown[slot]);
    image->transform().localScale = shown[slot] ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0};
  }
  RefreshCollider(slot);
}

// Writes the plain or the arrowless sprite, never the outlined one, so a caller that wants the
// outline back must call SetChosenImage afterwards.
void EquipShortcutsManager::SetBowLook(bool withArrow) {
  bowEnabled = withArrow;
  if (engine::Image* bow = equipImages[kBow]) {
    bow->sprite = withArrow ? equipSprites[kBow] : bowSprite;
    bow->color = withArrow ? enableColor : disableColor;
  }
}

void EquipShortcutsManager::RefreshCollider(int slot) {
  // A slot the hero does not carry cannot be hit, whatever the view asks.
  if (engine::CanvasGroup* c = colliders[slot]) c->blocksRaycasts = collidersEnabled && shown[slot];
}

void EquipShortcutsManager::ResetShortcuts() {
  EnsureBound();
  for (int i = 1; i < kEquipTypeCount; ++i) ShowSlot(i, false);
  ShowSlot(0, true);
  SetBowLook(true);
  // SetBowLook(true) restores the sprite and colour for the next pickup but also raises this flag,
  // which must be false while no bow is held.
  bowEnabled = false;
  for (engine::Image* s : selectedImages) {
    if (s) s->SetEnabled(false);
  }
  arrowMove_.Kill();
  if (arrowImage) arrowImage->SetEnabled(false);
  arrowDirection = {0, -1, 0};
  SetChosenImage(0);
}

void EquipShortcutsManager::SetChosenImage(int index) {
  if (index < 0 || index >= kEquipTypeCount) return;
  chosen = static_cast<EquipType>(index);
  for (int i = 0; i < kEquipTypeCount; ++i) {
    if (chosenImages[i]) chosenImages[i]->SetEnabled(i == index);
    engine::Image* image = equipImages[i];
    // A bow without its arrow keeps its own sprite, chosen or not; overwriting it here would make
    // it look loaded.
    if (!image || (i == kBow && image->sprite == bowSprite)) continue;
    image->sprite = i == index ? equipOutlineSprites[i] : equipSprites[i];
  }
}

engine::Vec3 EquipShortcutsManager::LocalPointOverHero(engine::Image& image) const {
  engine::GameObject* hero = playerObject.get();
  auto* rect = image.gameObject().GetComponent<engine::RectTransform>();
  // Without a hero or a rect the picture's own position is returned, so a flight simply starts
  // where the picture already is.
  if (!hero || !rect) return image.transform().localPosition;
  const engine::Vec3 world = hero->transform().position();
  engine::Vec2 canvas;
  if (WorldToCanvas) {
    canvas = WorldToCanvas(world);
  } else {
    const engine::GameObject* camera = scene().FindWithTag("MainCamera");
    const engine::Vec3 eye = camera ? camera->transform().position() : engine::Vec3{};
    const engine::Vec2 size = engine().ui().ReferenceResolution();
    // World y runs up and canvas y down, hence the minus. On a 320 by 180 canvas with the camera
    // at (0, 0), a hero at (2, 1) lands at (160 + 32, 90 - 16) = (192, 74).
    canvas = {size.x * 0.5f + (world.x - eye.x) * kPixelsPerUnit, size.y * 0.5f - (world.y - eye.y) * kPixelsPerUnit};
  }
  // Canvas and local offsets agree (both y down) under unscaled parents.
  const engine::Vec2 offset = canvas - rect->WorldCenter();
  // The canvas offset is added to the current local position. With the picture centred at (40,
  // 170) and local (0, 0), a hero at (192, 74) gives (152, -96).
  const engine::Vec3 local = image.transform().localPosition;
  return {local.x + offset.x, local.y + offset.y, local.z};
}

void EquipShortcutsManager::UpdateOnGetEquip(EquipType equip) {
  const int i = static_cast<int>(equip);
  if (i < 0 || i >= kEquipTypeCount) return;
  EnsureBound();
  engine::Image* image = equipImages[i];
  // The bow already in the bar: this pickup is its arrow coming back.
  const bool arrowReturns = equip == EquipType::Bow && shown[kBow] && image;
  // If the bow is shown but there is no arrow picture, the code below runs instead and the bow's
  // own picture makes the flight.
  if (arrowReturns && arrowImage) {
    arrowImage->SetEnabled(true);
    arrowImage->transform().localPosition = LocalPointOverHero(*arrowImage);
    arrowMove_.Kill();
    // The arrow shares the bow picture's parent, so the bow's resting place is a valid local
    // target. The bow keeps its present look until the arrow lands 0.25 seconds later, and the
    // outline then follows whatever is in hand at that moment, not at the pickup.
    arrowMove_ = engine().tweens().LocalMove(arrowImage->gameObject(), equipPosition[kBow], kFlyDuration, true)
                     .OnComplete([this] {
                       if (arrowImage) arrowImage->SetEnabled(false);
                       SetBowLook(true);
                       SetChosenImage(static_cast<int>(chosen));
                     });
    return;
  }
  // The model is updated before the picture check, so it stays right in a scene without the bar.
  ShowSlot(i, true);
  if (equip == EquipType::Bow) SetBowLook(true);
  if (!image) return;
  image->transform().localPosition = LocalPointOverHero(*image);
  engine().tweens().LocalMove(image->gameObject(), equipPosition[i], kFlyDuration, true);
}

void EquipShortcutsManager::UpdateOnSwitchEquip(EquipType equip) {
  const int i = static_cast<int>(equip);
  if (i < 0 || i >= kEquipTypeCount) return;
  EnsureBound();
  SetChosenImage(i);
  engine::Image* image = equipImages[i];
  if (!image) return;
  const std::string id = PunchId(i);
  // A quick second switch would otherwise punch from a half-scaled picture; ending the old punch
  // and resetting the scale to 1 gives each punch the same start.
  engine().tweens().Kill(engine::TweenKey(id), false);
  image->transform().localScale = {1, 1, 1};
  engine().tweens().PunchScale(image->gameObject(), {0.2f, 0.2f, 0.2f}, kPunchDuration, 1, 0.0f).SetId(engine::TweenKey(id));
}

void EquipShortcutsManager::UpdateAfterShoot() {
  EnsureBound();
  // The bow stays in the bar in its arrowless look while the hand goes back to slot 0.
  SetBowLook(false);
  SetChosenImage(0);
}

void EquipShortcutsManager::UpdateAll(EquipType equip, bool hasSword, bool hasBow, bool hasArrow, bool hasShield,
                                      bool hasGlove) {
  EnsureBound();
  ShowSlot(1, hasSword);
  ShowSlot(2, hasBow);
  // An arrow without a bow does not count as usable.
  SetBowLook(hasBow && hasArrow);
  ShowSlot(3, hasShield);
  ShowSlot(4, hasGlove);
  // An arrow still in flight would land after the undo and mark the bow as loaded over the
  // restored state.
  arrowMove_.Kill();
  if (arrowImage) arrowImage->SetEnabled(false);
  SetChosenImage(static_cast<int>(equip));
  for (engine::Image* s : selectedImages) {
    if (s) s->SetEnabled(false);
  }
  ++undoUpdates;
}

void EquipShortcutsManager::UpdateArrowImageRotation(engine::Vec3 direction) {
  arrowDirection = direction;
  if (!arrowImage) return;
  // The image's right-hand axis along the flight; y is negated because the canvas runs y down.
  const float degrees = std::atan2(-direction.y, direction.x) * 180.0f / 3.14159265358979f;
  arrowImage->transform().localEulerAngles = {0, 0, degrees};
}

void EquipShortcutsManager::EnableColliders(bool enable) {
  EnsureBound();
  // The wish is stored as well as applied, so ShowSlot can later open or close a single slot under
  // the same setting.
  collidersEnabled = enable;
  for (int i = 0; i < kEquipTypeCount; ++i) RefreshCollider(i);
  if (airWallCollider) airWallCollider->raycastTarget = enable;
}

void EquipShortcutsManager::EnableColliders(const engine::UIView& view, engine::UIViewBehaviour behaviour) {
  if (view.name() != InGameUIManager::kView) return;
  // Any behaviour other than Show closes the slots, so they stop reacting as soon as the view
  // starts to leave.
  EnableColliders(behaviour == engine::UIViewBehaviour::Show);
}

int EquipShortcutsManager::SlotOf(const engine::GameObject* go) const {
  for (int i = 0; i < kEquipTypeCount; ++i) {
    // The null check keeps a null object from matching a slot that is not bound.
    if (go && equipObjects[i] == go) return i;
  }
  return -1;
}

void EquipShortcutsManager::EnableSelectedImage(engine::GameObject* go) {
  const int i = SlotOf(go);
  if (i < 0 || !equipImages[i] || !selectedImages[i]) return;
  // A slot not carried, or one already lit, returns before the sound, so repeated enters play it
  // once.
  if (!equipImages[i]->enabled() || selectedImages[i]->enabled()) return;
  selectedImages[i]->SetEnabled(true);
  GameAudioManager::PlayUISelectSound();
}

void EquipShortcutsManager::DisableSelectedImage(engine::GameObject* go) {
  const int i = SlotOf(go);
  if (i >= 0 && selectedImages[i]) selectedImages[i]->SetEnabled(false);
}

void EquipShortcutsManager::CachePlayer() { playerObject = scene().FindWithTag(TagStrings::Player); }
