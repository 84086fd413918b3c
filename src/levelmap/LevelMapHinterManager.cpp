/*
 * Animates one shared hint object over the secret cells of the level map. While the component is
 * enabled, two events drive it: a show event checks the index against the crown table and the map,
 * then restarts the hint at the cell with a growing, a moving and a bobbing tween, and a hide
 * event shrinks it. Both paths stop the running tweens first, because old and new ones would write
 * the same position or scale. Tween callbacks capture this component, so the tweens must end
 * before it does.
 */
#include "levelmap/LevelMapHinterManager.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "audio/GameAudioManager.h"
#include "flow/LevelMapStateAction.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace {
const char* const kHinterName = "CrownRequireHinter";

engine::TweenKey KeyOf(const engine::GameObject* go) { return engine::TweenKey(static_cast<const void*>(go)); }
}  // namespace

LevelMapHinterManager* LevelMapHinterManager::Instance(engine::Scene* scene) {
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<LevelMapHinterManager>();
  return instance_;
}

void LevelMapHinterManager::Awake() {
  if (!instance_) instance_ = this;
  // The crown totals at which progression opens the secret levels "S1" to "S15".
  static constexpr int kCrowns[] = {10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 125, 130};
  // Keys are zero-based secret indexes: 0 needs 10 crowns and 14 needs 130.
  for (int i = 0; i < static_cast<int>(std::size(kCrowns)); ++i) crownRequireDictionary[i] = kCrowns[i];
  engine::GameObject* hint = scene().Find(kHinterName);
  if (!hint) hint = &scene().CreateGameObject(kHinterName);
  crownRequireHinter = hint;
  // Invisible until a secret level asks for it.
  hint->transform().localScale = {0.0f, 0.0f, 0.0f};
}

void LevelMapHinterManager::OnEnable() {
  showSubscription_ = {LevelMapStateAction::ShowCrownRequireHinterAction, [this](int index) { ShowCrownRequireHinter(index); }};
  hideSubscription_ = {LevelMapStateAction::HideCrownRequireHinterAction, [this] { HideCrownRequireHinter(); }};
}

void LevelMapHinterManager::OnDisable() {
  showSubscription_.Reset();
  hideSubscription_.Reset();
}

void LevelMapHinterManager::OnDestroy() {
  // The hint's tweens call back into this component.
  StopHinterTweens();
  if (instance_ == this) instance_ = nullptr;
}

void LevelMapHinterManager::TakeRestingPoints() {
  const LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!map) return;
  // Filled first so that a secret whose slot is out of range still has an entry and the later ones
  // keep their index.
  crownRequireHinterPointsTransform.assign(map->secretLevelsIndexList.size(), kRestingOffset);
  for (std::size_t k = 0; k < map->secretLevelsIndexList.size(); ++k) {
    const int slot = map->secretLevelsIndexList[k];
    if (slot < 0 || static_cast<std::size_t>(slot) >= map->coordinatePoints.size()) continue;
    crownRequireHinterPointsTransform[k] = engine::Vec3(map->coordinatePoints[static_cast<std::size_t>(slot)]) + kRestingOffset;
  }
}

// The bob is stopped through its handle, the grow, move and shrink tweens through the hint's
// address as their key.
void LevelMapHinterManager::StopHinterTweens() {
  hinterMoveValueTween.Kill();
  if (engine::GameObject* hint = crownRequireHinter.get()) engine().tweens().Kill(KeyOf(hint));
}

void LevelMapHinterManager::ShowCrownRequireHinter(int index) {
  const auto crowns = crownRequireDictionary.find(index);
  const LevelMapManager* map = LevelMapManager::Instance(&scene());
  engine::GameObject* hint = crownRequireHinter.get();
  if (crowns == crownRequireDictionary.end() || !map || !hint || index < 0) return;
  const auto secret = static_cast<std::size_t>(index);
  if (secret >= map->secretLevelsIndexList.size()) return;
  const int slot = map->secretLevelsIndexList[secret];
  if (slot < 0 || static_cast<std::size_t>(slot) >= map->coordinatePoints.size()) return;
  // The checks above come before any change, so a refused index leaves a hint already on screen as
  // it was.
  TakeRestingPoints();

  StopHinterTweens();
  engine::Transform& t = hint->transform();
  t.localScale = {0.0f, 0.0f, 0.0f};
  crownRequireHinterText = "x" + std::to_string(crowns->second);
  t.SetPosition(engine::Vec3(map->coordinatePoints[static_cast<std::size_t>(slot)]));
  // One pixel higher because the bob runs from 0 to -2 pixels, which gives one pixel either side
  // of the rest. For a cell at y = -4 the hint swings between -2.1875 and -2.3125.
  restingPoint_ = crownRequireHinterPointsTransform[secret] + engine::Vec3{0.0f, kPixel, 0.0f};

  engine::TweenManager& tweens = engine().tweens();
  tweens.Scale(*hint, 1.0f, kGrowSeconds);
  bobOffset_ = 0;
  hinterMoveValueTween = tweens.ToInt([] { return 0; }, [this](int offset) { PlaceAtBobOffset(offset); }, kBobSteps, kBobSeconds)
                             .SetEase(engine::Ease::InQuad)
                             .SetLoops(-1, engine::LoopType::Yoyo)
                             .SetTarget(hint);
  // Held until the upward move completes; running together, both would set the position.
  hinterMoveValueTween.Pause();
  tweens.Move(*hint, restingPoint_, kMoveSeconds).OnComplete([this] { hinterMoveValueTween.Play(); });
  GameAudioManager::PlayHintMessageSound();
}

void LevelMapHinterManager::PlaceAtBobOffset(int offset) {
  engine::GameObject* hint = crownRequireHinter.get();
  // The tween works in whole steps, so a repeated offset needs no write.
  if (!hint || offset == bobOffset_) return;
  bobOffset_ = offset;
  hint->transform().SetPosition(restingPoint_ + engine::Vec3{0.0f, static_cast<float>(offset) * kPixel, 0.0f});
}

void LevelMapHinterManager::HideCrownRequireHinter() {
  StopHinterTweens();
  if (engine::GameObject* hint = crownRequireHinter.get()) engine().tweens().Scale(*hint, 0.0f, kShrinkSeconds);
}
