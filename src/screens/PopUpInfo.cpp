#include "screens/PopUpInfo.h"

#include "core/TagStrings.h"
#include "dungeon/LevelContext.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/HistoryManager.h"

namespace {
constexpr engine::Color kClear{1, 1, 1, 0};
}  // namespace

void PopUpInfo::Awake() {
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  animator = gameObject().GetComponent<engine::Animator>();
  initPosition = transform().localPosition;
  if (!anchor) anchor = transform().parent();
}

void PopUpInfo::OnEnable() {
  showToken_ = ShowAction.Subscribe([this](EquipType e) { ShowPopUpinfo(e); });
  hideToken_ = HideAction.Subscribe([this] { HidePopUpInfo(); });
  // The hero is built anew with every level.
  resetToken_ = HistoryManager::Reset.Subscribe([this] { player_ = nullptr; });
}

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

void PopUpInfo::BuildSequence() {
  auto& tweens = engine().tweens();
  engine::GameObject& go = gameObject();
  sequence = tweens.CreateSequence();
  sequence.Append(tweens.Fade(*spriteRenderer, 1.0f, 0.4))
      .Join(tweens.PunchScale(go, {-0.2f, 0.2f, 0}, 0.25, 8, 1.0f))
      .Join(tweens.PunchPosition(go, {0, -0.3f, 0}, 0.2, 4, 0.5f, false).SetEase(engine::Ease::Linear))
      .AppendInterval(1.0)
      .Append(tweens.Fade(*spriteRenderer, 0.0f, 0.25).SetEase(engine::Ease::OutSine));
  sequence.SetAutoKill(false).OnComplete([this] { isShown = false; });
  sequence.Pause();
}

void PopUpInfo::CachePlayer() {
  if (!player_) player_ = scene().FindWithTag(TagStrings::Player);
}

void PopUpInfo::LateUpdate() {
  engine::GameObject* a = anchor.get();
  if (!a || !isShown) return;
  CachePlayer();
  if (engine::GameObject* hero = player_.get()) a->transform().SetPosition(hero->transform().position());
}

void PopUpInfo::ShowPopUpinfo(EquipType equip) {
  if (sequence.IsPlaying()) sequence.Pause();
  // No pop-up during replays.
  if (LevelContext::IsOnReplay()) return;
  isShown = true;
  shownEquip = equip;
  ++showCount;
  if (!spriteRenderer || !sequence.IsActive()) return;
  hideFade_.Kill();
  if (animator) animator->SetFloat("Index", static_cast<float>(static_cast<int>(equip)));
  transform().localPosition = initPosition;
  transform().localScale = {1, 1, 1};
  spriteRenderer->color = kClear;
  sequence.Restart();
}

void PopUpInfo::HidePopUpInfo() {
  // Without a sequence the shown flag stands in for "playing".
  if (spriteRenderer && sequence.IsActive() ? !sequence.IsPlaying() : !isShown) return;
  ++hideCount;
  isShown = false;
  if (!spriteRenderer || !sequence.IsActive()) return;
  sequence.Pause();
  hideFade_ = engine().tweens().Fade(*spriteRenderer, 0.0f, kHideFade).SetEase(engine::Ease::OutSine);
}
