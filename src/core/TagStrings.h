#pragma once
// Tag of every kind of dungeon object; each value equals its field name.
#include <string>

struct TagStrings {
  static inline const std::string LargeMonster = "LargeMonster";
  static inline const std::string Monster = "Monster";
  static inline const std::string Wall = "Wall";
  static inline const std::string Pushable = "Pushable";
  static inline const std::string Door = "Door";
  static inline const std::string Trap = "Trap";
  static inline const std::string Chair = "Chair";
  static inline const std::string BowArrow = "BowArrow";
  static inline const std::string Arrow = "Arrow";
  static inline const std::string Sword = "Sword";
  static inline const std::string Glove = "Glove";
  static inline const std::string Shield = "Shield";
  static inline const std::string Stairs = "Stairs";
  static inline const std::string Goal = "Goal";
  static inline const std::string Player = "Player";
  // Marks the hero's start cell in a level; replaced by the hero when the level is built.
  static inline const std::string DummyPlayer = "DummyPlayer";
};
