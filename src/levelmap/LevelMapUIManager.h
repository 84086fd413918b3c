#pragma once
// The level map's screen: the selection frame and its bobbing feather, the input hint and its keyboard
// and pad variants, the options and information buttons with their highlights, the air wall that keeps
// pointer input off the map while another screen is up, and the notice of an unlocked secret level.
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"
#include "screens/GamepadLayoutScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine

class LevelMapUIManager : public engine::Component, public GamepadLayoutScreen {
 public:
  static constexpr const char* kView = "LevelMap";

  engine::Image* airWallImage = nullptr;
  engine::Button* optionsButton = nullptr;
  engine::Button* infoButton = nullptr;
  engine::Image* optionsButtonSelector = nullptr;
  engine::Image* infoButtonSelector = nullptr;
  engine::CanvasGroup* secretLevelUnlockedInfoCanvasGroup = nullptr;
  engine::CanvasGroup* keyboardMouseLayoutCanvasGroup = nullptr;
  engine::CanvasGroup* gamepadLayoutCanvasGroup = nullptr;
  engine::CanvasGroup* inputHintCanvasGroup = nullptr;
  engine::GameObject* levelSelector = nullptr;
  engine::GameObject* levelSelectorFeather = nullptr;
  engine::SpriteRenderer* levelSelectorFeatherSpriteRenderer = nullptr;
  engine::Vec3 levelSelectorFeatherOrignalPos{};
  engine::Tween levelSelectorFeatherMoveValueTween;
  engine::Sequence sequence;
  std::map<int, std::string> secretLevelNameDictionary;

  void SetLevelSelectorPosition(int index);
  float GetSelectorPositionY() const;
  void RestarSelectorAnimation();
  void PauseSelectorAnimation();
  void SetInputHint(bool on);
  void EnableAirWall(bool enable);
  void ResetSelector();
  LayoutScreen LayoutSlot() const override { return LayoutScreen::LevelMap; }
  void SwitchToGamepadLayout(bool toGamepad) override;
  void ShowSecretLevelUnlockInfo(int index);
  void HideSecretLevelUnlockInfo();
  void StartLevelSelectorFeatherTween();
  void HideLevelSelectorFeather();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void BindView();
  void BuildSelector();
  void BuildSelectorIdleAnimation();
  void BuildNoticeTweens();
  int featherOffset_ = 0;
};
