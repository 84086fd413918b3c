/*
 * Runs the level map's screen widgets on tweens kept by the engine's tween manager. Awake finds or
 * creates the selection frame and looks up the view's widgets; Start then builds the notice fades,
 * their sequence and the frame's pulse, and places the frame at the last saved level. Later calls
 * mostly restart or pause those stored tweens by id, so the building steps must come first. A
 * widget that was not found stays null, and the methods that use it test for that.
 */
#include "levelmap/LevelMapUIManager.h"

#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapManager.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UIViews.h"
#include "persistence/SaveDataManager.h"

namespace {
constexpr float kPixel = 0.0625f;  // one sprite pixel in world units: the feather moves in whole pixels
constexpr double kNoticeFade = 0.3;
constexpr double kNoticeStay = 5.0;
// The ids are the only handles kept on the two fades: the sequence and the hide call restart them
// by these names.
const char* const kShowNotice = "ShowSecretLevelUnlockedInfo";
const char* const kHideNotice = "HideSecretLevelUnlockedInfo";

// Gives null when the button or its "Selector" child is missing, so a view without highlights
// still binds.
engine::Image* SelectorOf(engine::Button* button) {
  engine::GameObject* s = button ? button->gameObject().FindChild("Selector") : nullptr;
  return s ? s->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void LevelMapUIManager::Awake() {
  // Keys count from 0 and names from 1: 0 gives "S1" and 14 gives "S15".
  for (int k = 0; k < 15; ++k) secretLevelNameDictionary[k] = "S" + std::to_string(k + 1);
  BuildSelector();
  BindView();
}

// The frame is shared with LevelMapManager: one it already holds is reused, and one made here is
// handed back to it, so the two work on the same object.
void LevelMapUIManager::BuildSelector() {
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (map && map->levelSelector) {
    levelSelector = map->levelSelector;
  } else {
    engine::GameObject* parent = map ? &map->gameObject() : nullptr;
    levelSelector = &scene().CreateGameObject("LevelSelector", parent);
    auto& frame = levelSelector->AddComponent<engine::SpriteRenderer>();
    frame.sprite = "map_selector";
    frame.sortingLayer = kLevelMapSortingLayer;
    frame.sortingOrder = 6;
    engine::GameObject& feather = scene().CreateGameObject("Feather", levelSelector);
    feather.transform().localPosition = {0.0f, 1.3f, 0.0f};
    auto& quill = feather.AddComponent<engine::SpriteRenderer>();
    quill.sprite = "map_feather";
    quill.sortingLayer = kLevelMapSortingLayer;
    // One above the frame's order of 6, so the feather is drawn over the frame.
    quill.sortingOrder = 7;
    if (map) map->levelSelector = levelSelector;
  }
  const auto& children = levelSelector->transform().children();
  // The feather is taken to be the frame's first child, so a frame supplied by the map must keep
  // it in front of other children.
  levelSelectorFeather = children.empty() ? nullptr : children.front();
  if (levelSelectorFeather) {
    levelSelectorFeatherSpriteRenderer = levelSelectorFeather->GetComponent<engine::SpriteRenderer>();
    // The rest position from which each step of the bobbing is computed.
    levelSelectorFeatherOrignalPos = levelSelectorFeather->transform().localPosition;
  }
}

void LevelMapUIManager::BindView() {
  const engine::UIView* view = engine().ui().FindView("Game", kView);
  // Without the view the widget pointers keep their null defaults, and the calls that set them do
  // nothing.
  if (!view) return;
  airWallImage = view->FindImage("AirWall");
  optionsButton = view->FindButton("Options");
  infoButton = view->FindButton("Info");
  optionsButtonSelector = SelectorOf(optionsButton);
  infoButtonSelector = SelectorOf(infoButton);
  secretLevelUnlockedInfoCanvasGroup = view->FindCanvasGroup("SecretNotice");
  inputHintCanvasGroup = view->FindCanvasGroup("Hint");
  keyboardMouseLayoutCanvasGroup = view->FindCanvasGroup("Hint/Keyboard");
  gamepadLayoutCanvasGroup = view->FindCanvasGroup("Hint/Gamepad");
}

// The order matters: placing the frame restarts its pulse by id, so the pulse has to exist by
// then. The feather stays hidden until StartLevelSelectorFeatherTween has run through its delay.
void LevelMapUIManager::Start() {
  BuildNoticeTweens();
  BuildSelectorIdleAnimation();
  EnableAirWall(true);
  SetLevelSelectorPosition(SaveDataManager::LoadLastLevelIndex());
  if (levelSelectorFeatherSpriteRenderer) levelSelectorFeatherSpriteRenderer->visible = false;
}

void LevelMapUIManager::BuildNoticeTweens() {
  engine::TweenManager& tweens = engine().tweens();
  if (engine::CanvasGroup* notice = secretLevelUnlockedInfoCanvasGroup) {
    notice->alpha = 0.0f;
    // Both fades are kept alive and paused, because they are replayed by id for every notice
    // rather than built anew.
    tweens.Fade(*notice, 1.0f, kNoticeFade).SetId(kShowNotice).SetAutoKill(false).Pause();
    tweens.Fade(*notice, 0.0f, kNoticeFade).SetId(kHideNotice).SetAutoKill(false).Pause();
  }
  sequence = tweens.CreateSequence();
  // The callback only starts the fade and does not wait for it, so the stay interval runs
  // alongside.
  sequence.AppendCallback([this] { engine().tweens().Restart(kShowNotice); })
      .AppendInterval(kNoticeStay)
      .AppendCallback([this] { HideSecretLevelUnlockInfo(); })
      .SetAutoKill(false);
  // Held until ShowSecretLevelUnlockInfo restarts it; otherwise a notice would play when the map
  // opens.
  sequence.Pause();
}

// The frame breathes: a slow pulse of its size, restarted whenever it moves.
void LevelMapUIManager::BuildSelectorIdleAnimation() {
  if (!levelSelector) return;
  engine().tweens()
      .Scale(*levelSelector, 1.08f, 0.6)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetAutoKill(false)
      .SetId(static_cast<const void*>(levelSelector));
}

// An index outside coordinatePoints, such as -1 or the list's size, leaves the frame where it is
// and does not restart its pulse.
void LevelMapUIManager::SetLevelSelectorPosition(int index) {
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!levelSelector || !map || index < 0 || static_cast<std::size_t>(index) >= map->coordinatePoints.size()) return;
  const engine::Vec2 p = map->coordinatePoints[static_cast<std::size_t>(index)];
  levelSelector->transform().SetPosition({p.x, p.y, 0});
  RestarSelectorAnimation();
}

// Gives 0 when there is no frame, which a caller can't tell from a frame standing at y = 0.
float LevelMapUIManager::GetSelectorPositionY() const {
  return levelSelector ? levelSelector->transform().position().y : 0.0f;
}

void LevelMapUIManager::RestarSelectorAnimation() {
  if (levelSelector) engine().tweens().Restart(engine::TweenKey(static_cast<const void*>(levelSelector)));
}

void LevelMapUIManager::PauseSelectorAnimation() {
  if (!levelSelector) return;
  const engine::TweenKey key(static_cast<const void*>(levelSelector));
  // Rewinding before the pause holds the frame at its starting size instead of wherever the pulse
  // had got to.
  engine().tweens().Restart(key);
  engine().tweens().Pause(key);
}

// Fades the whole hint group only; which layout inside it shows is up to SwitchToGamepadLayout.
void LevelMapUIManager::SetInputHint(bool on) {
  if (inputHintCanvasGroup) inputHintCanvasGroup->alpha = on ? 1.0f : 0.0f;
}

void LevelMapUIManager::EnableAirWall(bool enable) {
  if (airWallImage) airWallImage->SetEnabled(enable);
}

void LevelMapUIManager::ResetSelector() {
  if (optionsButtonSelector) optionsButtonSelector->SetEnabled(false);
  if (infoButtonSelector) infoButtonSelector->SetEnabled(false);
}

void LevelMapUIManager::SwitchToGamepadLayout(bool toGamepad) {
  // The two alphas are set as opposites, so one layout shows at a time.
  if (keyboardMouseLayoutCanvasGroup) keyboardMouseLayoutCanvasGroup->alpha = toGamepad ? 0.0f : 1.0f;
  if (gamepadLayoutCanvasGroup) gamepadLayoutCanvasGroup->alpha = toGamepad ? 1.0f : 0.0f;
}

// An index outside 0 to 14 still plays the notice, but with an empty name. The name is set before
// the sequence starts, so the text is ready when the fade begins. A second unlock during a notice
// starts the stay again from zero.
void LevelMapUIManager::ShowSecretLevelUnlockInfo(int index) {
  const auto it = secretLevelNameDictionary.find(index);
  LocalizationManager::UpdateUnlockedSecretLevelNameToken(it != secretLevelNameDictionary.end() ? it->second : "");
  sequence.Restart();
}

void LevelMapUIManager::HideSecretLevelUnlockInfo() {
  // A notice already at zero alpha starts no second fade out.
  if (!secretLevelUnlockedInfoCanvasGroup || secretLevelUnlockedInfoCanvasGroup->alpha == 0.0f) return;
  if (!engine().tweens().IsTweening(kShowNotice)) return;
  engine().tweens().Restart(kHideNotice);
}

void LevelMapUIManager::StartLevelSelectorFeatherTween() {
  // Kills the previous bobbing first, so that two tweens never move the same feather.
  HideLevelSelectorFeather();
  if (!levelSelectorFeather) return;
  featherOffset_ = 0;
  // Tweens an integer from 0 to -2 and back, so the feather sits at 0, -0.0625 or -0.125 from its
  // rest height. With the rest height of 1.3 the lowest point is 1.175. Each step is computed from
  // the rest position, so rounding errors don't add up over endless loops.
  levelSelectorFeatherMoveValueTween =
      engine()
          .tweens()
          .ToInt([this] { return featherOffset_; },
                 [this](int v) {
                   featherOffset_ = v;
                   const engine::Vec3 at = levelSelectorFeatherOrignalPos;
                   levelSelectorFeather->transform().localPosition = {at.x, at.y + static_cast<float>(v) * kPixel, at.z};
                 },
                 -2, 0.5)
          .SetEase(engine::Ease::InQuad)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetDelay(1.0)
          .SetTarget(levelSelectorFeather)
          .OnStart([this] {
            // The feather appears when the tween starts after its delay, not when it is requested.
            if (levelSelectorFeatherSpriteRenderer) levelSelectorFeatherSpriteRenderer->visible = true;
          });
}

void LevelMapUIManager::HideLevelSelectorFeather() {
  if (levelSelectorFeatherSpriteRenderer) levelSelectorFeatherSpriteRenderer->visible = false;
  levelSelectorFeatherMoveValueTween.Kill();
}
