/*
 * Draws one cell of the level map and turns presses on it into events. Awake builds the frame,
 * lock, flag and particle children, and the two Create methods add the markers on the cell's
 * sides. InitInfo sets the resting look straight from the player's progress, while Show, Unlock,
 * GetClear and GetCrown change the same flags and children with animation. A press is judged in
 * two steps: OnPointerDown stores the camera's position and OnPointerUp compares against it, so
 * dragging the map does not open a level. The marker tweens share ids across cells, which keeps
 * their motion in step.
 */
#include "levelmap/LevelCell.h"

#include <cmath>

#include "audio/GameAudioManager.h"
#include "core/Platform.h"
#include "input/GameInputManager.h"
#include "levelmap/Level.h"
#include "levelmap/LevelMapHinterManager.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"
#include "core/PlatformManager.h"
#include "play/GameManager.h"

namespace {
constexpr double kGrow = 0.25;
constexpr float kFlagScale = 1.0f;
// Markers swing between this distance and 0.12 nearer (pre) or farther (post), so 0.93 to 1.05 and
// 1.05 to 1.17.
constexpr float kMarkerDistance = 1.05f;  // from the cell's centre to a marker's, in world units
constexpr float kClickDrift = 0.1f;       // camera travel that turns a press and release into a drag
const char* const kPreConnection = "PreConnectionAnimation";
const char* const kPostConnection = "PostConnectionAnimation";

// Expects a single side. Combined flags such as Up | Left (10) match no case and end at the
// fallback, as they do in DirectionVector; the callers here pass elements of kConnectionSides.
const char* DirectionName(ConnectionDirection d) {
  switch (d) {
    case ConnectionDirection::Up: return "up";
    case ConnectionDirection::Down: return "down";
    case ConnectionDirection::Left: return "left";
    case ConnectionDirection::Right: return "right";
  }
  return "up";
}

engine::Vec3 DirectionVector(ConnectionDirection d) {
  switch (d) {
    case ConnectionDirection::Up: return {0, 1, 0};
    case ConnectionDirection::Down: return {0, -1, 0};
    case ConnectionDirection::Left: return {-1, 0, 0};
    case ConnectionDirection::Right: return {1, 0, 0};
  }
  return {0, 1, 0};
}


// Two looks from one switch: a steady glitter or a single burst. The capacities leave room for
// both: the burst starts 14 particles against 16, and the glitter starts about 4 a second that
// live 0.9 seconds, against 8.
void SparkLook(engine::ParticleSystem& ps, bool looping) {
  engine::ParticleSettings& s = ps.settings;
  s.loop = looping;
  s.burstCount = looping ? 1 : 14;
  s.rate = looping ? 3.0f : 0.0f;
  s.duration = looping ? 1.0f : 0.1f;
  s.lifetime = looping ? 0.9f : 0.5f;
  s.speedMin = looping ? 0.2f : 1.0f;
  s.speedMax = looping ? 0.5f : 2.2f;
  s.direction = 90.0f;
  s.spread = looping ? 120.0f : 360.0f;
  s.startColor = looping ? engine::Color{1.0f, 0.95f, 0.6f, 1.0f} : engine::Color{0.85f, 0.85f, 1.0f, 0.9f};
  s.endColor = looping ? engine::Color{1.0f, 0.8f, 0.3f, 0.0f} : engine::Color{0.6f, 0.6f, 0.8f, 0.0f};
  s.size = looping ? 1.0f : 1.5f;
  s.capacity = looping ? 8 : 16;
}
}  // namespace

// Makes a sprite object centred on the cell. The orders used in this class are 0 for markers, 1
// for the frame, 3 for the lock and 4 for the flag, so callers choose the stacking through order.
engine::GameObject& LevelCell::Child(const char* name, const char* sprite, int order) {
  engine::GameObject& go = scene().CreateGameObject(name, &gameObject());
  go.transform().localPosition = {};
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.sprite = sprite;
  r.sortingLayer = kLevelMapSortingLayer;
  r.sortingOrder = order;
  return go;
}

void LevelCell::Awake() {
  sr = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sr) sr = &gameObject().AddComponent<engine::SpriteRenderer>();
  sr->sprite = LevelCellLooks::unclickableFrameSprite;
  sr->sortingLayer = kLevelMapSortingLayer;
  sr->sortingOrder = 1;
  // Children that are already assigned are kept; just the missing ones are built. Lock and flag
  // start inactive until InitInfo or a progress change shows them.
  if (!lockSR) {
    lockSR = &Child("Lock", "map_lock", 3);
    lockSR->SetActive(false);
  }
  if (!flagSR) {
    flagSR = &Child("Flag", LevelCellLooks::clearSprite, 4);
    flagSR->transform().localPosition = {0.55f, 0.55f, 0};
    flagSR->SetActive(false);
  }
  if (!showLevelPS) {
    engine::GameObject& go = scene().CreateGameObject("ShowLevelPS", &gameObject());
    // index is read at this point, so it needs its value before Awake runs. The two particle
    // systems add it to different bases, which gives them different numbers within one cell.
    showLevelPS = &go.AddComponent<engine::ParticleSystem>(0x51u + static_cast<std::uint64_t>(index));
    SparkLook(*showLevelPS, false);
  }
  if (!betterThanStandardPS) {
    engine::GameObject& go = scene().CreateGameObject("BetterThanStandardPS", &gameObject());
    go.transform().localPosition = {0, 0.3f, 0};
    betterThanStandardPS = &go.AddComponent<engine::ParticleSystem>(0xB7u + static_cast<std::uint64_t>(index));
    SparkLook(*betterThanStandardPS, true);
  }
  // Looked up once and kept. It may be null, so both pointer handlers test it.
  levelMapCameraObject = scene().FindWithTag("LevelMapCamera");
}

// Cells start at zero size, whatever their state. ScaleUpIfIsShow therefore has to come after
// Start, or its full size would be overwritten here.
void LevelCell::Start() { gameObject().transform().localScale = {0, 0, 0}; }

// Progress is keyed by originalIndex, not by the cell's index on the map. Without a GameManager
// the count reads 0.
int LevelCell::Best() const {
  const GameManager* gm = GameManager::Instance(&scene());
  return gm ? gm->Progress().BestActions(originalIndex) : 0;
}

bool LevelCell::IsFlagShown() const { return flagSR && flagSR->activeSelf(); }
bool LevelCell::IsLockShown() const { return lockSR && lockSR->activeSelf(); }

void LevelCell::SetLook(const char* frame, engine::Color colour) {
  if (!sr) return;
  sr->sprite = frame;
  sr->color = colour;
}

void LevelCell::ShowFlag(bool shown) {
  if (flagSR) flagSR->SetActive(shown);
}

// Pops the flag up from nothing in a quarter of a second. An earlier tween on the flag is killed
// before the scale is reset, so that it can't write to the scale alongside the new one.
void LevelCell::GrowFlag() {
  if (!flagSR) return;
  ShowFlag(true);
  engine::TweenManager& tweens = engine().tweens();
  tweens.Kill(engine::TweenKey(static_cast<const void*>(flagSR)), true);
  flagSR->transform().localScale = {0, 0, 0};
  tweens.Scale(*flagSR, kFlagScale, kGrow);
}

// Can be called again to bring the cell in line with saved progress. It handles hidden, cleared,
// unlocked and locked cells in that order. Visible cells are not scaled up here; that is left to
// ScaleUpIfIsShow or Show.
void LevelCell::InitInfo() {
  const GameManager* gm = GameManager::Instance(&scene());
  if (gm) {
    const PlayerProgress& progress = gm->Progress();
    isShow = progress.IsShown(originalIndex);
    isUnlock = progress.IsUnlocked(originalIndex);
    hasGetClear = progress.IsCleared(originalIndex);
    hasGetCrown = progress.HasCrown(originalIndex);
  }
  // The catalogue record must be copied before the look is chosen: UpdateParInfo needs
  // standardActions, and the lock depends on type. If the map has no such slot, the current values
  // stay.
  if (LevelMapManager* map = LevelMapManager::Instance(&scene()); map && map->levelList.Contains(index)) {
    const Level& record = map->levelList[static_cast<std::size_t>(index)];
    type = record.type;
    standardActions = record.standardActions;
    requiredLevels = static_cast<int>(record.levelsRequire.size());
  }
  // Both kinds of marker go off first, so the branches below just turn on what they need. Hidden
  // and cleared cells return with none showing.
  SetPreConnectionsActive(false);
  SetPostConnectionActive(false);
  nameTextAlpha = 1.0f;
  if (!isShow) {
    nameText.clear();
    if (lockSR) lockSR->SetActive(false);
    ShowFlag(false);
    DisableParInfo();
    gameObject().transform().localScale = {0, 0, 0};
    return;
  }
  if (hasGetClear) {
    SetLook(LevelCellLooks::normalFrameSprite, LevelCellLooks::normalColor);
    nameText = levelName;
    if (lockSR) lockSR->SetActive(false);
    // Must follow SetLook, because it replaces the plain frame sprite with the one for the
    // player's result; the colour from SetLook remains.
    UpdateParInfo();
    ShowFlag(true);
    if (flagSR) flagSR->transform().localScale = {kFlagScale, kFlagScale, 1};
    return;
  }
  ShowFlag(false);
  DisableParInfo();
  if (isUnlock) {
    SetLook(LevelCellLooks::normalFrameSprite, LevelCellLooks::normalColor);
    nameText = levelName;
    if (lockSR) lockSR->SetActive(false);
  } else {
    SetLook(LevelCellLooks::unclickableFrameSprite, LevelCellLooks::unclickableColor);
    nameText.clear();
    if (lockSR) lockSR->SetActive(type == LevelType::Secret || TwoRequired());
    if (TwoRequired()) SetPreConnectionsActive(true);
  }
  SetPostConnectionActive(true);
}

// Compares the best action count with the standard. With a standard of 10, a best of 12 gives a
// green frame and "+2", a best of 8 gives the better-than-standard frame, a crown and "-2", and a
// best of 10 gives a golden frame and a crown without text.
void LevelCell::UpdateParInfo() {
  const int d = Best() - standardActions;
  if (d > 0) {
    if (sr) sr->sprite = LevelCellLooks::greenFrameSprite;
    if (auto* f = flagSR ? flagSR->GetComponent<engine::SpriteRenderer>() : nullptr) f->sprite = LevelCellLooks::clearSprite;
    parTextShown = true;
    parText = "+" + std::to_string(d);
    parTextColor = LevelCellLooks::worseParColor;
    if (betterThanStandardPS && betterThanStandardPS->IsPlaying()) betterThanStandardPS->Stop();
  } else if (d < 0) {
    if (sr) sr->sprite = LevelCellLooks::betterThanStandardFrameSprite;
    if (auto* f = flagSR ? flagSR->GetComponent<engine::SpriteRenderer>() : nullptr) f->sprite = LevelCellLooks::crownSprite;
    parTextShown = true;
    // A negative number brings its own minus sign, unlike the plus added above.
    parText = std::to_string(d);
    parTextColor = engine::Color::White();
    if (betterThanStandardPS && !betterThanStandardPS->IsPlaying()) betterThanStandardPS->Play();
  } else {
    if (sr) sr->sprite = LevelCellLooks::goldenFrameSprite;
    if (auto* f = flagSR ? flagSR->GetComponent<engine::SpriteRenderer>() : nullptr) f->sprite = LevelCellLooks::crownSprite;
    parTextShown = false;
    if (betterThanStandardPS && betterThanStandardPS->IsPlaying()) betterThanStandardPS->Stop();
  }
}

void LevelCell::DisableParInfo() {
  parTextShown = false;
  if (betterThanStandardPS && betterThanStandardPS->IsPlaying()) betterThanStandardPS->Stop();
}

// Reveals the cell in its locked look and grows it to full size. Tweens already running on the
// cell are killed first, so two scalings don't compete.
void LevelCell::Show() {
  isShow = true;
  SetLook(LevelCellLooks::unclickableFrameSprite, LevelCellLooks::unclickableColor);
  if (lockSR) lockSR->SetActive(type == LevelType::Secret || TwoRequired());
  SetPreConnectionsActive(true);
  SetPostConnectionActive(true);
  if (showLevelPS) showLevelPS->Play();
  engine::TweenManager& tweens = engine().tweens();
  tweens.Kill(engine::TweenKey(static_cast<const void*>(&gameObject())));
  tweens.Scale(gameObject(), 1.0f, kGrow);
}

void LevelCell::Unlock() {
  // A cell already on view fades in its name; a hidden one grows in through Show instead.
  if (isShow) {
    nameTextAlpha = 0.0f;
    engine().tweens().ToFloat([this] { return nameTextAlpha; }, [this](float a) { nameTextAlpha = a; }, 1.0f, kGrow)
        .SetTarget(&gameObject());
  } else {
    Show();
  }
  isUnlock = true;
  // Has to come after Show, which puts on the lock and the unclickable look; these lines then
  // replace both.
  if (lockSR) lockSR->SetActive(false);
  if (TwoRequired()) SetPreConnectionsActive(false);
  SetLook(LevelCellLooks::normalFrameSprite, LevelCellLooks::normalColor);
  nameText = levelName;
}

void LevelCell::GetClear() {
  hasGetClear = true;
  GrowFlag();
}

// A crown implies a clear, so hasGetClear is set as well. Neither this method nor GetClear picks
// the flag's sprite; UpdateParInfo does that.
void LevelCell::GetCrown() {
  if (!hasGetClear) {
    hasGetClear = true;
    ShowFlag(true);
  }
  hasGetCrown = true;
  GrowFlag();
}

void LevelCell::ScaleUpIfIsShow() {
  if (isShow) gameObject().transform().localScale = {1, 1, 1};
}

void LevelCell::SetPreConnectionsActive(bool value) {
  for (engine::GameObject* m : preConnectionObjects) m->SetActive(value);
  // The id is shared by the pre markers of other cells, so the restart brings them back to the
  // same phase as the ones just shown. A cell without markers leaves the others undisturbed.
  if (value && !preConnectionObjects.empty()) engine().tweens().Restart(kPreConnection);
}

void LevelCell::SetPostConnectionActive(bool value) {
  // Null when CreatePostConnection was given no side.
  if (!postConnectionObject) return;
  postConnectionObject->SetActive(value);
  if (value) engine().tweens().Restart(kPostConnection);
}

void LevelCell::ShakeLockSprite() {
  if (!lockSR) return;
  engine::TweenManager& tweens = engine().tweens();
  tweens.Kill(engine::TweenKey(static_cast<const void*>(lockSR)));
  // A shake killed midway can leave the lock off centre, so it is put back before the next one
  // starts; repeated clicks would otherwise let it wander.
  lockSR->transform().localPosition = {};
  tweens.ShakePosition(*lockSR, 0.5, {0.15f, 0.15f, 0.0f}, 40, 90, false, true);
}

void LevelCell::CreatePreConnection(int direction) {
  preConnectionObjects.clear();
  for (ConnectionDirection side : kConnectionSides) {
    // Each set flag gets its own marker: 18 is Up (2) and Right (16), so two are made, the second
    // at x = 1.05.
    if ((direction & static_cast<int>(side)) == 0) continue;
    const std::string sprite = std::string("map_marker_pre_") + DirectionName(side);
    engine::GameObject& m = Child("PreConnction", sprite.c_str(), 0);
    m.GetComponent<engine::SpriteRenderer>()->sprite = sprite;
    const engine::Vec3 v = DirectionVector(side);
    m.transform().localPosition = {v.x * kMarkerDistance, v.y * kMarkerDistance, 0};
    // Each marker nods along its own direction; all share one id so the map restarts them together.
    engine().tweens().LocalMove(m, {v.x * (kMarkerDistance - 0.12f), v.y * (kMarkerDistance - 0.12f), 0}, 0.5)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetAutoKill(false)
        .SetId(kPreConnection);
    m.SetActive(false);
    preConnectionObjects.push_back(&m);
  }
}

// Makes one marker at most: the first set side in the order Up, Down, Left, Right wins, so 18
// gives Up alone. It swings outward, where the pre markers swing inward.
void LevelCell::CreatePostConnection(int direction) {
  for (ConnectionDirection side : kConnectionSides) {
    if ((direction & static_cast<int>(side)) == 0) continue;
    const std::string sprite = std::string("map_marker_post_") + DirectionName(side);
    engine::GameObject& m = Child("PostConnction", sprite.c_str(), 0);
    m.GetComponent<engine::SpriteRenderer>()->sprite = sprite;
    const engine::Vec3 v = DirectionVector(side);
    m.transform().localPosition = {v.x * kMarkerDistance, v.y * kMarkerDistance, 0};
    engine().tweens().LocalMove(m, {v.x * (kMarkerDistance + 0.12f), v.y * (kMarkerDistance + 0.12f), 0}, 0.5)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetAutoKill(false)
        .SetId(kPostConnection);
    m.SetActive(false);
    postConnectionObject = &m;
    return;
  }
}

void LevelCell::OnPointerDown() {
  if (levelMapCameraObject) cameraPositionAtMouseDown = levelMapCameraObject->transform().position();
}

void LevelCell::OnPointerUp(bool overThisCell) {
  if (!overThisCell || !isShow) return;
  if (PlatformManager::GetPlatform() == Platform::SWITCH) return;  // no pointer there
  // Height alone is compared, since the map camera moves only up and down. A travel of exactly 0.1
  // already counts as a drag; without a camera object the test is skipped.
  if (levelMapCameraObject &&
      std::fabs(levelMapCameraObject->transform().position().y - cameraPositionAtMouseDown.y) >= kClickDrift) {
    return;  // the map was dragged
  }
  // Fires before the lock is looked at, so locked cells that are shown raise it too.
  ClickAction.Invoke();
  if (GameInputManager::uiMode == GameInputManager::UIMode::Mouse) MouseOverAction.Invoke(index, true);
  if (!isUnlock) {
    if (type == LevelType::Secret) {
      LevelMapManager* map = LevelMapManager::Instance(&scene());
      LevelMapHinterManager* hinter = LevelMapHinterManager::Instance(&scene());
      for (std::size_t k = 0; map && hinter && k < map->secretLevelsIndexList.size(); ++k) {
        // The hinter gets the position in the secret list, not the cell's index: with {7, 20},
        // cell 20 passes 1. If either manager is absent, the loop doesn't run and the lock still
        // shakes.
        if (map->secretLevelsIndexList[k] == index) hinter->ShowCrownRequireHinter(static_cast<int>(k));
      }
      ShakeLockSprite();
      return;
    }
    // A locked cell that needs one level or none gives no further response than the events above.
    if (requiredLevels > 1) {
      GameAudioManager::PlayHintMessageSound();
      ShakeLockSprite();
      LockedClickAction.Invoke(index);
    }
    return;
  }
  MouseClickAction.Invoke(index);
}
