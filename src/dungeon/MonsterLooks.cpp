/*
 * Ties look numbers to look names and puts a look on a monster. Parse, NameList and Apply all read
 * the one table behind Names, so a look's number is its place in that table.
 */
#include "dungeon/MonsterLooks.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

namespace MonsterLooks {

const std::array<std::string_view, kCount>& Names() {
  static constexpr std::array<std::string_view, kCount> names = {"slime", "bat",    "skeleton", "ghost",
                                                                 "eye",   "spider", "imp",      "mushroom"};
  return names;
}

std::string NameList() {
  std::string out;
  for (std::string_view n : Names()) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// The match is exact, case included; an unknown or empty name gives no value.
std::optional<int> Parse(std::string_view name) {
  for (int i = 0; i < kCount; ++i) {
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

int DefaultFor(int x, int y) {
  // Steps of 1 along a row and 3 down a column: the eight cells around a monster all differ from it.
  const int v = (x + 3 * y) % kCount;
  // In C++ the remainder keeps the sign of its left side, so x = -1, y = 0 gives -1 and is shifted
  // to 7.
  return v < 0 ? v + kCount : v;
}

void Apply(engine::GameObject& monster, int look) {
  // A number outside 0 to 7 leaves the monster as it is and never reaches the table.
  if (look < 0 || look >= kCount) return;
  if (auto* animator = monster.GetComponent<engine::Animator>()) {
    animator->SetFloat(kParameter, static_cast<float>(look));
  }
  if (auto* sprite = monster.GetComponent<engine::SpriteRenderer>()) {
    sprite->sprite = "monster_" + std::string(Names()[static_cast<std::size_t>(look)]);
  }
}

}  // namespace MonsterLooks
