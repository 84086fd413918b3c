#include "solver/WorldKey.h"

#include <algorithm>
#include <cmath>

#include "core/LevelNames.h"
#include "core/TagStrings.h"
#include "dungeon/Arrow.h"
#include "dungeon/Door.h"
#include "dungeon/Monster.h"
#include "dungeon/Player.h"
#include "dungeon/Weapon.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/GameManager.h"
#include "play/HeadlessSession.h"
#include "dungeon/TutorialGate.h"

namespace {

// Half away from zero, as std::lround, without the library call: a float plus one half is exact in a
// double, so the truncation sees the true sum.
std::int32_t Round(float v) {
  const double d = v;
  return d >= 0 ? static_cast<std::int32_t>(d + 0.5) : -static_cast<std::int32_t>(-d + 0.5);
}

// Half-cell resolution: large monsters stand on the corner of their four cells.
std::int32_t Cell(const engine::GameObject& go) {
  const engine::Vec3 p = go.transform().position();
  const std::int32_t x = Round(p.x * 2.0f);
  const std::int32_t y = Round(p.y * 2.0f);
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(x & 0xffff) << 16) | static_cast<std::uint32_t>(y & 0xffff));
}

}  // namespace

WorldKey::WorldKey(HeadlessSession& session) : gameManager_(session.gameManager()), hero_(session.hero()) {
  // Kinds in a fixed order; each one's objects are found below.
  const std::string* kindTags[] = {&TagStrings::Monster, &TagStrings::LargeMonster, &TagStrings::Pushable,
                                   &TagStrings::Chair,   &TagStrings::Sword,        &TagStrings::BowArrow,
                                   &TagStrings::Shield,  &TagStrings::Glove};
  kinds_.resize(std::size(kindTags));
  for (const auto& obj : session.engine().scene().objects()) {
    const engine::GameObject& go = *obj;
    if (go.IsDestroyed()) continue;
    if (const Arrow* a = go.GetComponent<Arrow>()) {
      arrows_.push_back(a);
      continue;
    }
    if (const Door* d = go.GetComponent<Door>()) {
      doors_.push_back(d);
      continue;
    }
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
      if (go.tag != *kindTags[k]) continue;
      Kind& kind = kinds_[k];
      const Monster* m = go.GetComponent<Monster>();
      const Weapon* w = go.GetComponent<Weapon>();
      kind.objects.push_back(&go);
      if (m) kind.monsters.push_back(m);
      if (w) kind.weapons.push_back(w);
      // Keep the side lists parallel, or drop them when a kind is mixed.
      if (!kind.monsters.empty() && kind.monsters.size() != kind.objects.size()) kind.monsters.clear();
      if (!kind.weapons.empty() && kind.weapons.size() != kind.objects.size()) kind.weapons.clear();
      break;
    }
  }
  firstLevel_ = LevelNames::IsFirst(gameManager_.CurrentLevelName());
  // Room for the longest key: five bytes a value at most, one value per count, flag and door word, two
  // per cell.
  std::size_t values = 8 + doors_.size() / 31 + 1 + 3 * arrows_.size();
  for (const Kind& kind : kinds_) values += 1 + 2 * kind.objects.size();
  buffer_.resize(5 * values);
}

void WorldKey::Put(std::int32_t value) {
  // Seven bits a byte, small magnitudes first (zigzag), so the counts, flags and half-cell coordinates
  // of a room take a byte each: the solver keeps a key for every world it finds.
  auto bits = (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
  while (bits >= 0x80) {
    *write_++ = static_cast<char>(bits | 0x80);
    bits >>= 7;
  }
  *write_++ = static_cast<char>(bits);
}

void WorldKey::PutCell(std::int32_t cell) {
  Put(static_cast<std::int16_t>(static_cast<std::uint32_t>(cell) >> 16));
  Put(static_cast<std::int16_t>(cell & 0xffff));
}

void WorldKey::PutKind(const Kind& kind) {
  if (kind.objects.empty()) {
    Put(0);
    return;
  }
  scratch_.clear();
  for (std::size_t i = 0; i < kind.objects.size(); ++i) {
    // Dead monsters and picked-up items are out of play: only undo reads them.
    if (!kind.monsters.empty() && !kind.monsters[i]->isAlive) continue;
    if (!kind.weapons.empty() && !kind.weapons[i]->isOnTheGround) continue;
    scratch_.push_back(Cell(*kind.objects[i]));
  }
  if (scratch_.size() > 1) std::sort(scratch_.begin(), scratch_.end());
  Put(static_cast<std::int32_t>(scratch_.size()));
  for (std::int32_t v : scratch_) PutCell(v);
}

void WorldKey::Read(std::string& out) {
  write_ = buffer_.data();
  const Player& h = *hero_;
  const bool shown = h.spriteRenderer && h.spriteRenderer->visible;
  PutCell(Cell(h.gameObject()));
  Put((h.hasSword ? 1 : 0) | (h.hasBow ? 2 : 0) | (h.hasArrow ? 4 : 0) | (h.hasShield ? 8 : 0) |
      (h.hasGlove ? 16 : 0) | (shown ? 32 : 0));
  Put(gameManager_.MonsterCounts());
  // The hint gate limits inputs and switches by its step, and a switch can move the step.
  Put(TutorialGate::currentIndex);
  if (firstLevel_ || TutorialGate::currentIndex != 0) Put(static_cast<std::int32_t>(h.currentEquip));
  for (const Kind& kind : kinds_) PutKind(kind);
  for (const Arrow* a : arrows_) {
    Put(a->isOnTheGround ? 1 : 0);
    if (a->isOnTheGround) PutCell(Cell(a->gameObject()));
  }
  std::int32_t doorBits = 0;
  int bit = 0;
  for (const Door* d : doors_) {
    if (d->isUnlocked) doorBits |= 1 << bit;
    if (++bit == 31) {
      Put(doorBits);
      doorBits = 0;
      bit = 0;
    }
  }
  Put(doorBits);
  out.assign(buffer_.data(), static_cast<std::size_t>(write_ - buffer_.data()));
  write_ = nullptr;
}

std::string WorldKey::Read() {
  std::string out;
  Read(out);
  return out;
}
