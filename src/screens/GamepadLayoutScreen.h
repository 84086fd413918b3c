#pragma once
// A screen manager whose button hints come in a keyboard-and-mouse and a pad variant. Each screen names
// its place, so the layout manager reaches the screens in one fixed order whatever the scene's order.
#include <cstdint>

enum class LayoutScreen : std::uint8_t {
  LevelMap,
  Credits,
  LevelMapOptions,
  BestDetail,
  QuitGame,
  AskRestart,
  InGameOptions,
  Cleared,
  InGame,
  DungeonInfo,
  Hints,
};
inline constexpr int kLayoutScreenCount = 11;

class GamepadLayoutScreen {
 public:
  virtual ~GamepadLayoutScreen() = default;
  virtual LayoutScreen LayoutSlot() const = 0;
  virtual void SwitchToGamepadLayout(bool toGamepad) = 0;
};
