#include "DeadEnds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "dungeon/Player.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"
#include "solver/WorldKey.h"

namespace {

struct Node {
  std::int32_t parent = -1;
  std::int32_t depth = 0;
  EquipType equip = EquipType::Empty;
  Direction direction = Direction::Up;
};

constexpr std::int32_t kWin = -2;
constexpr std::int32_t kTrap = -3;

bool Usable(const Player& h, EquipType e) {
  switch (e) {
    case EquipType::Empty: return true;
    case EquipType::Sword: return h.hasSword;
    case EquipType::Bow: return h.hasBow && h.hasArrow;
    case EquipType::Shield: return h.hasShield;
    case EquipType::Glove: return h.hasGlove;
  }
  return false;
}

class Walker {
 public:
  explicit Walker(const SessionSource& source) : source_(source) {}

  bool Open() {
    key_.reset();
    session_.reset();
    session_ = source_.Open(error);
    if (!session_) return false;
    key_ = std::make_unique<WorldKey>(*session_);
    return true;
  }

  // Counted, refused or stuck (turn did not end).
  int Play(EquipType e, Direction d) {
    Player* h = session_->hero();
    const int before = session_->history().actionCounts;
    if (h->currentEquip != e && !session_->SwitchEquip(e)) return 0;
    if (!session_->InputDirection(d)) return -1;
    return session_->history().actionCounts > before ? 1 : 0;
  }

  bool At(std::int32_t n) {
    key_->Read(scratch_);
    return scratch_ == *keys[static_cast<std::size_t>(n)] && session_->history().actionCounts == nodes[static_cast<std::size_t>(n)].depth;
  }

  bool GoTo(std::int32_t target) {
    if (at_ == target) return true;
    if (at_ >= 0) {
      std::int32_t a = at_, b = target;
      int undos = 0;
      path_.clear();
      auto depth = [&](std::int32_t n) { return nodes[static_cast<std::size_t>(n)].depth; };
      auto parent = [&](std::int32_t n) { return nodes[static_cast<std::size_t>(n)].parent; };
      while (depth(a) > depth(b)) a = parent(a), ++undos;
      while (depth(b) > depth(a)) path_.push_back(b), b = parent(b);
      while (a != b) a = parent(a), ++undos, path_.push_back(b), b = parent(b);
      bool ok = true;
      for (int i = 0; ok && i < undos; ++i) ok = session_->InputUndo();
      for (auto it = path_.rbegin(); ok && it != path_.rend(); ++it) {
        const Node& n = nodes[static_cast<std::size_t>(*it)];
        ok = Play(n.equip, n.direction) == 1;
      }
      if (ok && At(target)) return at_ = target, true;
    }
    if (!Open()) return false;
    path_.clear();
    for (std::int32_t n = target; n > 0; n = nodes[static_cast<std::size_t>(n)].parent) path_.push_back(n);
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
      const Node& n = nodes[static_cast<std::size_t>(*it)];
      if (Play(n.equip, n.direction) != 1) return error = "a found path does not replay", false;
    }
    if (!At(target)) return error = "a found path does not replay to the same world", false;
    at_ = target;
    return true;
  }

  DeadEndReport Run(std::size_t maxStates) {
    DeadEndReport report;
    if (!Open()) return report.error = error, report;
    key_->Read(scratch_);
    auto [first, unused] = seen_.emplace(scratch_, 0);
    nodes.push_back(Node{});
    keys.push_back(&first->first);
    edges.emplace_back();
    at_ = 0;
    std::string child;
    for (std::size_t current = 0; current < nodes.size(); ++current) {
      const auto cur = static_cast<std::int32_t>(current);
      for (int e = 0; e < kEquipTypeCount; ++e) {
        for (int d = 0; d < 4; ++d) {
          if (!GoTo(cur)) return report.error = error, report;
          const auto equip = static_cast<EquipType>(e);
          if (!Usable(*session_->hero(), equip)) continue;
          const int played = Play(equip, static_cast<Direction>(d));
          if (played < 0) return report.error = "an action did not end", report;
          if (played == 0) {
            if (!At(cur)) at_ = -1;
            continue;
          }
          at_ = -1;
          const LevelResult r = session_->Result();
          if (r == LevelResult::Won) {
            edges[current].push_back(kWin);
          } else if (r == LevelResult::Failed) {
            edges[current].push_back(kTrap);
          } else {
            key_->Read(child);
            auto [it, inserted] = seen_.emplace(child, static_cast<std::int32_t>(nodes.size()));
            if (inserted) {
              if (nodes.size() >= maxStates) {
                report.states = nodes.size();
                return report;
              }
              nodes.push_back(Node{cur, nodes[current].depth + 1, equip, static_cast<Direction>(d)});
              keys.push_back(&it->first);
              edges.emplace_back();
            }
            edges[current].push_back(it->second);
          }
          if (session_->InputUndo() && At(cur)) at_ = cur;
        }
      }
    }
    key_.reset();
    session_.reset();
    // Live: the win is reachable. Repeat until nothing changes (the graph is small).
    std::vector<char> live(nodes.size(), 0);
    for (bool changed = true; changed;) {
      changed = false;
      for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (live[n]) continue;
        for (std::int32_t to : edges[n]) {
          if (to == kWin || (to >= 0 && live[static_cast<std::size_t>(to)])) {
            live[n] = 1;
            changed = true;
            break;
          }
        }
      }
    }
    std::vector<char> met(nodes.size(), 0);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      if (!live[n]) {
        ++report.dead;
        continue;
      }
      for (std::int32_t to : edges[n]) {
        if (to == kTrap) ++report.traps;
        if (to >= 0 && !live[static_cast<std::size_t>(to)] && !met[static_cast<std::size_t>(to)]) {
          met[static_cast<std::size_t>(to)] = 1;
          ++report.doors;
        }
      }
    }
    report.complete = true;
    report.states = nodes.size();
    return report;
  }

  std::string error;
  std::vector<Node> nodes;
  std::vector<const std::string*> keys;
  std::vector<std::vector<std::int32_t>> edges;

 private:
  const SessionSource& source_;
  std::unique_ptr<HeadlessSession> session_;
  std::unique_ptr<WorldKey> key_;
  std::unordered_map<std::string, std::int32_t> seen_;
  std::int32_t at_ = -1;
  std::string scratch_;
  std::vector<std::int32_t> path_;
};

}  // namespace

DeadEndReport FindDeadEnds(const SessionSource& source, std::size_t maxStates) {
  Walker walker(source);
  return walker.Run(maxStates);
}
