/*
 * Converts equipment to its digit or name, and a digit back to equipment.
 */
#include "core/EquipType.h"

char EquipDigit(EquipType equip) {
  const int v = static_cast<int>(equip);
  // Sword, value 1, becomes '2'; the range check keeps the result a single digit.
  return (v >= 0 && v < kEquipTypeCount) ? static_cast<char>('1' + v) : 0;
}

std::optional<EquipType> EquipFromDigit(char digit) {
  // The '5' goes with kEquipTypeCount; a new kind must change both.
  if (digit < '1' || digit > '5') return std::nullopt;
  return static_cast<EquipType>(digit - '1');
}

std::string_view EquipTypeName(EquipType equip) {
  switch (equip) {
    case EquipType::Empty: return "Empty";
    case EquipType::Sword: return "Sword";
    case EquipType::Bow: return "Bow";
    case EquipType::Shield: return "Shield";
    case EquipType::Glove: return "Glove";
  }
  return "";
}
