#pragma once
// The in-game screen's buttons and their looks: the stop button of a replay, the dimmed buttons while
// one runs, the detail button of a cleared level, the input hints, the input blocker over the level,
// and the texts' action count and crown tokens. Bound by name to the "Game"/"InGame" view (layout in
// assets/ui/in_game.json); without that view every operation only keeps its remembered state.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "screens/GamepadLayoutScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Scene;
class UIView;
}  // namespace engine

class InGameUIManager : public engine::Component, public GamepadLayoutScreen {
 public:
  // Look-ups of the view's objects by name.
  static constexpr const char* kView = "InGame";
  static constexpr const char* kAirWall = "AirWall";
  static constexpr const char* kAirWallCollider = "AirWallCollider";
  static constexpr const char* kSelector = "Selector";

  // The scene's in-game screen; null where the scene has none (the states then skip its looks).
  // The enabled screen of that scene, or null.
  static InGameUIManager* Find(engine::Scene& scene);

  engine::GameObject* airWall = nullptr;
  engine::Image* airWallImage = nullptr;
  engine::Image* airWallCollider = nullptr;  // a clear image that catches the pointer over the level

  engine::Button* optionsButton = nullptr;
  engine::Button* undoButton = nullptr;
  engine::Button* restartButton = nullptr;
  engine::Button* bestDetailButton = nullptr;
  engine::Button* stopButton = nullptr;
  engine::Button* emptyButton = nullptr;
  engine::Button* swordButton = nullptr;
  engine::Button* bowButton = nullptr;
  engine::Button* shieldButton = nullptr;
  engine::Button* gloveButton = nullptr;

  std::vector<engine::CanvasGroup*> detailButtonCanvasGroups;
  std::vector<engine::CanvasGroup*> stopButtonCanvasGroups;
  std::vector<engine::CanvasGroup*> keyboardMouseLayoutCanvasGroups;
  std::vector<engine::CanvasGroup*> gamepadLayoutCanvasGroups;
  engine::CanvasGroup* inputHintCanvasGroup = nullptr;
  engine::CanvasGroup* optionsCanvasGroup = nullptr;

  engine::Image* optionsButtonSelector = nullptr;
  engine::Image* undoButtonSelector = nullptr;
  engine::Image* restartButtonSelector = nullptr;
  engine::Image* bestDetailButtonSelector = nullptr;
  engine::Image* stopButtonSelector = nullptr;

  bool isDetailButtonInteractableBeforePlayerDead = false;

  // Finds every object above in the view; true when the view exists. Runs when created and again
  // whenever the view has been reloaded.
  bool BindView();
  bool IsBound() const;

  void ShowStopButton(bool show);
  void SetOtherButtonsVisible(bool show);
  void SetInputHintAlpha(float value);
  void ShowOptionsInteractable(bool value);
  void SetEquipsInteractable(bool value);
  void SwitchToGamepadLayout(bool toGamepad) override;
  void ShowDetailButton(bool isClear);
  void SetDetailButtonWhenPlayerDead(bool isDead);
  void SetCrownImageSprite(bool hasCrown);
  void ResetSelector();
  void SetAirWall(bool enableImage, bool enableCollider);

  LayoutScreen LayoutSlot() const override { return LayoutScreen::InGame; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureBound();
  void ClearBindings();
  void SetDetailGroups(bool on);

  engine::ObjectRef boundRoot_;
  bool stopHiddenAtStart_ = false;
  engine::EventToken replayToken_ = 0;
  engine::EventToken hintToken_ = 0;
  engine::EventToken detailToken_ = 0;
  engine::EventToken crownToken_ = 0;
  engine::EventToken countsToken_ = 0;
  static inline thread_local std::vector<InGameUIManager*> enabled_;
};
