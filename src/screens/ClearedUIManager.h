#pragma once
// The cleared screen's buttons as a selector menu: 0 restart, 1 undo, 2 best detail, 3 back to the
// level map (chosen on every new win), with its input hint panel, and the clear and crown flags: the
// screen opens with the flags the level had before the win, and a flag just earned turns over (it
// shrinks away, comes back in its won picture with an overshoot, and plays its sound).
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "screens/SelectorMenuUIManager.h"

namespace engine {
class Image;
}

class ClearedUIManager : public LayoutMenuUIManager<LayoutScreen::Cleared> {
 public:
  static constexpr int kRestartButton = 0;
  static constexpr int kUndoButton = 1;
  static constexpr int kBestDetailButton = 2;
  static constexpr int kBackToLevelMapButton = 3;
  static constexpr double kFlagShrinkSeconds = 0.1;
  static constexpr double kFlagGrowSeconds = 0.25;

  engine::Image* levelClearFlagImage = nullptr;
  engine::Image* levelCrownFlagImage = nullptr;
  std::string emptyClearSprite = "ui_flag_clear_empty";
  std::string clearSprite = "ui_flag_clear";
  std::string emptyCrownSprite = "ui_flag_crown_empty";
  std::string crownSprite = "ui_flag_crown";

  ClearedUIManager() : LayoutMenuUIManager("Cleared", {"Restart", "Undo", "BestDetail", "BackToLevelMap"}, kBackToLevelMapButton) {}

  // The flags as they were before this win.
  void UpdateLastResultFlags(bool hasClear, bool hasCrown);
  // Switches each flag image off and on again (clear first), so both redraw with their sprites.
  void RefreshFlagImages();
  engine::Routine GetClearedFlagCoroutine();
  engine::Routine GetCrownFlagCoroutine();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FlagCoroutine(engine::Image* image, std::string sprite, bool crown);
  void FindFlags();

  engine::EventToken lastFlagsToken_ = 0;
  engine::EventToken refreshToken_ = 0;
  bool hooked_ = false;
};
