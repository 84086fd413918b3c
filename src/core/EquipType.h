#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Also the cycling order; the action record writes the value plus one.
enum class EquipType : std::int32_t { Empty = 0, Sword = 1, Bow = 2, Shield = 3, Glove = 4 };

inline constexpr int kEquipTypeCount = 5;

// '1'..'5'; 0 for an out-of-range value.
char EquipDigit(EquipType equip);
std::optional<EquipType> EquipFromDigit(char digit);
std::string_view EquipTypeName(EquipType equip);
