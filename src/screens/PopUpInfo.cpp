/*
 * Shows the picture of the equipment just taken in hand, floating over the hero. ShowAction and
 * HideAction, subscribed while the component is enabled, lead to ShowPopUpinfo and HidePopUpInfo;
 * the first restarts one prebuilt tween sequence, the second cuts it short with a quick fade. Two
 * objects share the motion: LateUpdate moves the anchor onto the hero, while the tweens move and
 * squash only the picture below it. The flag isShown ties the two together, since the anchor
 * follows only while it is set.
 */
#include "screens/PopUpInfo.h"

#include "core/TagStrings.h"
#include "dungeon/LevelContext.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/HistoryManager.h"

namespace {
constexpr engine::Color kClear{1, 1, 1, 0};
constexpr float kAboveHero = 1.1f;  // units from the hero's centre to the picture's
constexpr float kPictureScale = 0.5f;  // the 32-pixel pictures shown one cell wide
constexpr int kOverEverything = 1000;
}  // namespace

// Builds the anchor and its child picture, transparent until the first show. The controller is
// parsed once and shared by every pop-up made here.
PopUpInfo& PopUpInfo::Create(engine::Scene& scene) {
  static const std::shared_ptr<const engine::AnimatorController> pictures = engine::AnimatorController::Parse(
      R"({ "parameters": { "Index": 0 },
           "states": [ { "name": "Show", "loop": true, "frames": ["ui_equip_empty"], "variantsBy": ["Index"],
             "variants": [ { "at": [0], "frames": ["ui_equip_empty"] }, { "at": [1], "frames": ["ui_popup_sword"] },
                           { "at": [2], "frames": ["ui_popup_bow"] }, { "at": [3], "frames": ["ui_popup_shield"] },
                           { "at": [4], "frames": ["ui_popup_glove"] } ] } ] })",
      "the equipment pop-up");
  engine::GameObject& anchor = scene.CreateGameObject("PopUpAnchor");
  // The anchor scales, since the pop-up's own scale is its squash.
  anchor.transform().localScale = {kPictureScale, kPictureScale, 1};
  engine::GameObject& picture = scene.CreateGameObject("PopUpInfo", &anchor);
  // The parent's scale shrinks this offset, so it is divided out first: 1.1 / 0.5 = 2.2 local
  // units, which come out as 1.1 units above the anchor.
  picture.transform().localPosition = {0, kAboveHero / kPictureScale, 0};
  auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = "ui_equip_empty";
  sprite.sortingLayer = "Object";
  sprite.sortingOrder = kOverEverything;
  sprite.color = kClear;
  picture.AddComponent<engine::Animator>(pictures);
  // Added last, so that Awake finds the renderer and the animator already on the object.
  return picture.AddComponent<PopUpInfo>();
}

void PopUpInfo::Awake() {
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  animator = gameObject().GetComponent<engine::Animator>();
  // Taken before any punch has moved the picture; each show starts again from this place.
  initPosition = transform().localPosition;
  if (!anchor) anchor = transform().parent();
}

void PopUpInfo::OnEnable() {
  showToken_ = ShowAction.Subscribe([this](EquipType e) { ShowPopUpinfo(e); });
  hideToken_ = HideAction.Subscribe([this] { HidePopUpInfo(); });
  // The hero is built anew with every level; the picture of the hero it replaces goes with it.
  resetToken_ = HistoryManager::Reset.Subscribe([this] {
    player_ = nullptr;
    Clear();
  });
}

// The subscriptions capture this object, so they must end here, and the tweens that write to its
// sprite end with them.
void PopUpInfo::OnDisable() {
  ShowAction.Unsubscribe(showToken_);
  HideAction.Unsubscribe(hideToken_);
  HistoryManager::Reset.Unsubscribe(resetToken_);
  sequence.Kill();
  hideFade_.Kill();
  sequence = {};
  isShown = false;
}

void PopUpInfo::Start() {
  if (!spriteRenderer) return;
  spriteRenderer->color = kClear;
  BuildSequence();
}

// Fade-in, squash and bob start together and the longest takes 0.4 s; with the 1.0 s hold and the
// 0.25 s fade-out a full run lasts 1.65 s.
void PopUpInfo::BuildSequence() {
  auto& tweens = engine().tweens();
  engine::GameObject& go = gameObject();
  sequence = tweens.CreateSequence();
  sequence.Append(tweens.Fade(*spriteRenderer, 1.0f, 0.4))
      .Join(tweens.PunchScale(go, {-0.2f, 0.2f, 0}, 0.25, 8, 1.0f))
      .Join(tweens.PunchPosition(go, {0, -0.3f, 0}, 0.2, 4, 0.5f, false).SetEase(engine::Ease::Linear))
      .AppendInterval(1.0)
      .Append(tweens.Fade(*spriteRenderer, 0.0f, 0.25).SetEase(engine::Ease::OutSine));
  // Kept after completion so that ShowPopUpinfo can restart it; completing also stops the anchor
  // from following the hero.
  sequence.SetAutoKill(false).OnComplete([this] { isShown = false; });
  sequence.Pause();
}

void PopUpInfo::CachePlayer() {
  // Searches by tag only while no hero is held; the reset handler drops the old one, which makes
  // the next frame shown search again.
  if (!player_) player_ = scene().FindWithTag(TagStrings::Player);
}

void PopUpInfo::LateUpdate() {
  if (!isShown) return;
  engine::GameObject* a = anchor.get();
  if (!a) return;
  CachePlayer();
  if (engine::GameObject* hero = player_.get()) a->transform().SetPosition(hero->transform().position());
}

void PopUpInfo::Clear() {
  isShown = false;
  if (!spriteRenderer || !sequence.IsActive()) return;
  sequence.Pause();
  // Killed before the colour is set, or a running fade would go on writing the opacity.
  hideFade_.Kill();
  spriteRenderer->color = kClear;
}

void PopUpInfo::ShowPopUpinfo(EquipType equip) {
  if (sequence.IsPlaying()) sequence.Pause();
  // No pop-up during replays.
  if (LevelContext::IsOnReplay()) return;
  shownEquip = equip;
  // Counted before the check for presentation, so shownEquip and showCount are kept even where
  // nothing is drawn.
  ++showCount;
  // Nothing to show in a session that presents nothing: no sequence to play, no anchor to follow.
  if (!engine().Presented()) return;
  isShown = true;
  if (!spriteRenderer || !sequence.IsActive()) return;
  // A hide fade still running would pull the opacity to 0 against the new fade-in.
  hideFade_.Kill();
  // The enum's number selects the variant: 2 shows "ui_popup_bow". Its order and the "at" values
  // in Create must therefore agree.
  if (animator) animator->SetFloat("Index", static_cast<float>(static_cast<int>(equip)));
  // A sequence paused midway leaves the picture displaced and squashed, so place, scale and colour
  // are put back before the restart.
  transform().localPosition = initPosition;
  transform().localScale = {1, 1, 1};
  spriteRenderer->color = kClear;
  sequence.Restart();
}

void PopUpInfo::HidePopUpInfo() {
  // Without a sequence the shown flag stands in for "playing".
  if (spriteRenderer && sequence.IsActive() ? !sequence.IsPlaying() : !isShown) return;
  // Reached only when something was showing, so a second hide in a row is not counted.
  ++hideCount;
  isShown = false;
  if (!spriteRenderer || !sequence.IsActive()) return;
  sequence.Pause();
  hideFade_ = engine().tweens().Fade(*spriteRenderer, 0.0f, kHideFade).SetEase(engine::Ease::OutSine);
}
