/*
 * Gathers the action names as shared constants, so that a mistyped field fails to compile where a
 * mistyped literal would simply name another action. The inline statics give the whole program one
 * string per name, however many files include the header.
 */
#pragma once
// Names under which the input service defines each action.
#include <string>

struct InputButtonName {
  static inline const std::string Vertical = "Vertical";
  static inline const std::string Horizontal = "Horizontal";
  static inline const std::string Select = "Select";
  static inline const std::string Back = "Back";
  static inline const std::string Options = "Options";
  static inline const std::string LevelMenu = "LevelMenu";
  static inline const std::string Restart = "Restart";
  static inline const std::string Undo = "Undo";
  static inline const std::string ViewDetail = "ViewDetail";
  static inline const std::string Replay = "Replay";
  static inline const std::string SwitchPrevious = "SwitchPrevious";
  static inline const std::string SwitchNext = "SwitchNext";
  // The one value that differs from its field name: it contains a space, so it cannot be derived
  // from the identifier.
  static inline const std::string MouseScrollWheel = "Mouse ScrollWheel";
  // These five follow the order of EquipType, from Empty to Glove.
  static inline const std::string SwitchToEmpty = "SwitchToEmpty";
  static inline const std::string SwitchToSword = "SwitchToSword";
  static inline const std::string SwitchToBow = "SwitchToBow";
  static inline const std::string SwitchToShield = "SwitchToShield";
  static inline const std::string SwitchToGlove = "SwitchToGlove";
  static inline const std::string Info = "Info";
  static inline const std::string Reset = "Reset";
  static inline const std::string PreviousLanguage = "PreviousLanguage";
  static inline const std::string NextLanguage = "NextLanguage";
  static inline const std::string StopReplay = "StopReplay";
};
