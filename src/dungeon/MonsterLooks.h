#pragma once
// The looks a small monster can wear: the eight kinds of monster the cover shows. A look is presentation
// only: it picks the frames the monster's animator draws and changes no rule.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace MonsterLooks {

inline constexpr int kCount = 8;

// In the order of the cover's frames cover_monster_0 to cover_monster_7.
const std::array<std::string_view, kCount>& Names();
// "slime, bat, ...", for messages.
std::string NameList();
std::optional<int> Parse(std::string_view name);

// The look of a monster its level does not name: taken from its cell, so that a level looks the same
// every time and monsters side by side differ.
int DefaultFor(int x, int y);

// The animator parameter the monster controller's variants are chosen by.
inline constexpr std::string_view kParameter = "Look";

// Dresses a monster made from the "Monster" template (its animator and first picture) in look.
void Apply(engine::GameObject& monster, int look);

}  // namespace MonsterLooks
