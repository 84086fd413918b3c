#include "solver/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "dungeon/Player.h"
#include "dungeon/TutorialGate.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"
#include "play/GameManager.h"
#include "solver/SessionSource.h"
#include "solver/WorldKey.h"

namespace {

using Clock = std::chrono::steady_clock;

// Twelve bytes a world: a search of ten million worlds keeps its tree in 120 MB.
struct Node {
  std::int32_t parent = -1;
  std::int32_t depth = 0;
  std::uint8_t action = 0;  // the action that led here from the parent: equipment * 4 + direction
  // What an undo does not bring back: the hint step and the equipment in hand of this world.
  std::int8_t gate = 0;
  std::uint8_t inHand = 0;

  EquipType equip() const { return static_cast<EquipType>(action >> 2); }
  Direction direction() const { return static_cast<Direction>(action & 3); }
};

std::uint8_t ActionCode(EquipType equip, Direction direction) {
  return static_cast<std::uint8_t>(static_cast<int>(equip) * 4 + static_cast<int>(direction));
}

// The keys of the worlds found, numbered as found: the keys end to end in one buffer, and an
// open-addressing table of world numbers by key hash. About 8 bytes a world besides the key itself.
class KeySet {
 public:
  static constexpr std::int32_t kAbsent = -1;

  std::size_t size() const { return ends_.size(); }
  std::string_view Key(std::int32_t n) const {
    const std::size_t i = static_cast<std::size_t>(n);
    const std::uint64_t begin = i == 0 ? 0 : ends_[i - 1];
    return {bytes_.data() + begin, static_cast<std::size_t>(ends_[i] - begin)};
  }
  // The number of the world with this key, or kAbsent.
  std::int32_t Find(std::string_view key) const {
    if (table_.empty()) return kAbsent;
    for (std::size_t at = Hash(key) & mask_;; at = (at + 1) & mask_) {
      const std::int32_t n = table_[at];
      if (n == kAbsent || Key(n) == key) return n;
    }
  }
  // Adds a key not in the set; it gets the next number.
  std::int32_t Add(std::string_view key) {
    if ((size() + 1) * 10 > table_.size() * 7) Grow();
    const auto n = static_cast<std::int32_t>(size());
    bytes_.insert(bytes_.end(), key.begin(), key.end());
    ends_.push_back(bytes_.size());
    Place(n, key);
    return n;
  }
  std::size_t Bytes() const {
    return bytes_.capacity() + ends_.capacity() * sizeof(std::uint64_t) + table_.capacity() * sizeof(std::int32_t);
  }

 private:
  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
  void Place(std::int32_t n, std::string_view key) {
    std::size_t at = Hash(key) & mask_;
    while (table_[at] != kAbsent) at = (at + 1) & mask_;
    table_[at] = n;
  }
  void Grow() {
    const std::size_t slots = table_.empty() ? 1024 : table_.size() * 2;
    table_.assign(slots, kAbsent);
    mask_ = slots - 1;
    for (std::size_t n = 0; n < size(); ++n) Place(static_cast<std::int32_t>(n), Key(static_cast<std::int32_t>(n)));
  }

  std::vector<char> bytes_;
  std::vector<std::uint64_t> ends_;
  std::vector<std::int32_t> table_;
  std::size_t mask_ = 0;
};

bool Usable(const Player& h, EquipType equip) {
  switch (equip) {
    case EquipType::Empty: return true;
    case EquipType::Sword: return h.hasSword;
    case EquipType::Bow: return h.hasBow && h.hasArrow;
    case EquipType::Shield: return h.hasShield;
    case EquipType::Glove: return h.hasGlove;
  }
  return false;
}

// What the counted actions from one world led to, played while the session stood in that world (just
// after it was found) and read back when the search's order reaches it. The rules are deterministic and
// the world is reached by the same path either way, so the search's order, numbering and results are
// those of expanding it there and then; only the walk back to it is saved.
struct Probe {
  enum class Kind : std::uint8_t { Refused, Child, Won, Lost };
  struct Outcome {
    std::uint8_t action = 0;  // as Node::action
    Kind kind = Kind::Refused;
    std::int8_t gate = 0;      // of the world led to, as Node
    std::uint8_t inHand = 0;
    std::uint32_t keyEnd = 0;  // Child: its key ends here in `keys`, after the previous Child's
  };
  std::int32_t node = -1;
  std::vector<Outcome> outcomes;  // the usable actions in the search's order
  std::string keys;
  int wonCounts = -1;   // the first Won: the action count and the solution at the win
  std::string wonSolution;

  std::size_t Bytes() const { return sizeof(Probe) + outcomes.capacity() * sizeof(Outcome) + keys.capacity(); }
};

// Probes wait for their worlds in the order the worlds were found, which is the order they are expanded.

class Search {
 public:
  // With `moves`, every world is expanded and its moves recorded there.
  Search(const SessionSource& source, const SolveOptions& options,
         std::vector<std::vector<std::int32_t>>* moves = nullptr)
      : source_(source), options_(options), moves_(moves) {}

  SolveResult Run();

 private:
  enum class Play { Counted, Refused, Stuck };
  enum class Step { Go, Stop, Fail };  // Stop: finish with status_; Fail: finish with an error

  bool Open();
  Play PlayAction(EquipType equip, Direction direction);
  bool Undo();
  // Brings the session to `target`'s world; false with error_ set when that cannot be done.
  bool GoTo(std::int32_t target);
  bool Rebuild(std::int32_t target);
  bool AtKey(std::int32_t node);
  void Remember(Node& node) const;
  // Puts back what an undo or a refused switch leaves changed, then checks the world is `node`'s.
  bool Settle(std::int32_t node);
  void Report(bool force);
  // Expands `current` by playing its actions from it; each new world found is probed on the spot.
  Step Expand(std::int32_t current);
  // Expands `current` from its probe, with no play.
  Step Replay(std::int32_t current, const Probe& probe);
  // The session stands in `node`, just found: plays its actions into a new probe. False when the
  // session lost its way (the world is then expanded in the search's order as any other).
  bool MakeProbe(std::int32_t node);
  // Whether a probe is likely to save more inputs than it spends.
  bool WorthProbing() const;
  // What the counted action just played led to: a Child's key goes to `key`, and its hint step and
  // equipment in hand to the outcome.
  Probe::Outcome Observe(std::uint8_t action, std::string& key) const;
  // What the search does with an action's outcome from `current`, played or read back.
  Step Record(std::int32_t current, std::uint8_t action, Probe::Kind kind, std::string_view key, std::int8_t gate,
              std::uint8_t inHand, int wonCounts, const std::string* wonSolution, bool* added);

  const SessionSource& source_;
  const SolveOptions& options_;
  std::vector<std::vector<std::int32_t>>* moves_;
  std::unique_ptr<HeadlessSession> session_;
  std::unique_ptr<WorldKey> key_;
  std::vector<Node> nodes_;
  KeySet seen_;  // numbered as nodes_
  std::int32_t at_ = -1;  // the node the session is in; -1: unknown
  std::size_t expanded_ = 0;
  std::string scratch_;
  std::vector<std::int32_t> path_;
  SolveResult result_;
  SolveStatus status_ = SolveStatus::Error;
  std::deque<Probe> probes_;
  std::size_t probeBytes_ = 0;
  std::size_t probePeak_ = 0;
  // For the choice to probe: inputs spent walking between worlds, worlds expanded where they stand in
  // the order, and probes made.
  std::size_t walkInputs_ = 0;
  std::size_t walkedTo_ = 0;
  std::size_t probesMade_ = 0;
  Clock::time_point start_;
  Clock::time_point nextReport_;
};

bool Search::Open() {
  key_.reset();
  session_.reset();  // one session per thread at a time: the game's callbacks are per thread
  std::string error;
  session_ = source_.Open(error, /*presented=*/false);
  if (!session_) {
    result_.error = error;
    return false;
  }
  key_ = std::make_unique<WorldKey>(*session_);
  return true;
}

Search::Play Search::PlayAction(EquipType equip, Direction direction) {
  Player* h = session_->hero();
  const int before = session_->history().actionCounts;
  if (h->currentEquip != equip && !session_->SwitchEquip(equip)) return Play::Refused;
  ++result_.actionsPlayed;
  if (!session_->InputDirection(direction)) return Play::Stuck;
  return session_->history().actionCounts > before ? Play::Counted : Play::Refused;
}

bool Search::Undo() {
  const int before = session_->history().actionCounts;
  ++result_.actionsPlayed;
  return session_->InputUndo() && session_->history().actionCounts == before - 1 &&
         session_->Result() == LevelResult::Playing;
}

bool Search::AtKey(std::int32_t node) {
  key_->Read(scratch_);
  return std::string_view(scratch_) == seen_.Key(node) &&
         session_->history().actionCounts == nodes_[static_cast<std::size_t>(node)].depth;
}

void Search::Remember(Node& node) const {
  node.gate = static_cast<std::int8_t>(TutorialGate::currentIndex);
  node.inHand = static_cast<std::uint8_t>(session_->hero()->currentEquip);
}

bool Search::Settle(std::int32_t node) {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  TutorialGate::Restore(n.gate);
  session_->hero()->RestoreEquipInHand(static_cast<EquipType>(n.inHand));
  return AtKey(node);
}

bool Search::Rebuild(std::int32_t target) {
  ++result_.rebuilds;
  if (!Open()) return false;
  path_.clear();
  for (std::int32_t n = target; n > 0; n = nodes_[static_cast<std::size_t>(n)].parent) path_.push_back(n);
  for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
    const Node& node = nodes_[static_cast<std::size_t>(*it)];
    if (PlayAction(node.equip(), node.direction()) != Play::Counted) {
      result_.error = "replaying a found path does not give the same actions again (the rules are not deterministic)";
      return false;
    }
  }
  if (!AtKey(target)) {
    result_.error = "replaying a found path does not give the same world again (the rules are not deterministic)";
    return false;
  }
  at_ = target;
  return true;
}

bool Search::GoTo(std::int32_t target) {
  if (at_ == target) return true;
  if (at_ >= 0) {
    std::int32_t a = at_;
    std::int32_t b = target;
    int undos = 0;
    path_.clear();
    auto depth = [&](std::int32_t n) { return nodes_[static_cast<std::size_t>(n)].depth; };
    auto parent = [&](std::int32_t n) { return nodes_[static_cast<std::size_t>(n)].parent; };
    while (depth(a) > depth(b)) a = parent(a), ++undos;
    while (depth(b) > depth(a)) path_.push_back(b), b = parent(b);
    while (a != b) {
      a = parent(a), ++undos;
      path_.push_back(b), b = parent(b);
    }
    walkInputs_ += static_cast<std::size_t>(undos) + path_.size();
    bool ok = true;
    for (int i = 0; ok && i < undos; ++i) ok = Undo();
    if (ok) {
      const Node& common = nodes_[static_cast<std::size_t>(a)];
      TutorialGate::Restore(common.gate);
      session_->hero()->RestoreEquipInHand(static_cast<EquipType>(common.inHand));
    }
    for (auto it = path_.rbegin(); ok && it != path_.rend(); ++it) {
      const Node& node = nodes_[static_cast<std::size_t>(*it)];
      ok = PlayAction(node.equip(), node.direction()) == Play::Counted;
    }
    if (ok && AtKey(target)) {
      at_ = target;
      return true;
    }
  }
  return Rebuild(target);
}

void Search::Report(bool force) {
  if (!options_.onProgress) return;
  const Clock::time_point now = Clock::now();
  if (!force && now < nextReport_) return;
  nextReport_ = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.progressInterval));
  SolveProgress p;
  p.states = nodes_.size();
  p.frontier = nodes_.size() - expanded_;
  p.seconds = std::chrono::duration<double>(now - start_).count();
  options_.onProgress(p);
}

Search::Step Search::Record(std::int32_t current, std::uint8_t action, Probe::Kind kind, std::string_view key,
                            std::int8_t gate, std::uint8_t inHand, int wonCounts, const std::string* wonSolution,
                            bool* added) {
  if (added) *added = false;
  switch (kind) {
    case Probe::Kind::Refused:
      return Step::Go;
    case Probe::Kind::Won:
      if (result_.optimum < 0) {
        result_.optimum = wonCounts;
        result_.solution = *wonSolution;
      }
      if (!moves_) {
        status_ = SolveStatus::Solved;
        return Step::Stop;
      }
      (*moves_)[static_cast<std::size_t>(current)].push_back(WorldGraph::kWon);
      return Step::Go;
    case Probe::Kind::Lost:
      if (moves_) (*moves_)[static_cast<std::size_t>(current)].push_back(WorldGraph::kLost);
      return Step::Go;
    case Probe::Kind::Child:
      break;
  }
  std::int32_t child = seen_.Find(key);
  if (child == KeySet::kAbsent) {
    if (options_.maxStates > 0 && nodes_.size() >= options_.maxStates) {
      status_ = SolveStatus::LimitReached;
      return Step::Stop;
    }
    child = seen_.Add(key);
    Node node{current, nodes_[static_cast<std::size_t>(current)].depth + 1, action};
    node.gate = gate;
    node.inHand = inHand;
    nodes_.push_back(node);
    if (moves_) moves_->emplace_back();
    if (added) *added = true;
  }
  if (moves_) (*moves_)[static_cast<std::size_t>(current)].push_back(child);
  return Step::Go;
}

Probe::Outcome Search::Observe(std::uint8_t action, std::string& key) const {
  Probe::Outcome o;
  o.action = action;
  const LevelResult outcome = session_->Result();
  if (outcome == LevelResult::Won) {
    o.kind = Probe::Kind::Won;
  } else if (outcome == LevelResult::Playing) {
    o.kind = Probe::Kind::Child;
    key_->Read(key);
    o.gate = static_cast<std::int8_t>(TutorialGate::currentIndex);
    o.inHand = static_cast<std::uint8_t>(session_->hero()->currentEquip);
  } else {
    o.kind = Probe::Kind::Lost;
  }
  return o;
}

Search::Step Search::Replay(std::int32_t current, const Probe& probe) {
  std::uint32_t keyBegin = 0;
  for (const Probe::Outcome& o : probe.outcomes) {
    std::string_view key;
    if (o.kind == Probe::Kind::Child) {
      key = std::string_view(probe.keys).substr(keyBegin, o.keyEnd - keyBegin);
      keyBegin = o.keyEnd;
    }
    const Step step = Record(current, o.action, o.kind, key, o.gate, o.inHand, probe.wonCounts, &probe.wonSolution, nullptr);
    if (step != Step::Go) return step;
  }
  return Step::Go;
}

bool Search::MakeProbe(std::int32_t node) {
  Probe& probe = probes_.emplace_back();
  probe.node = node;
  std::string key;
  bool ok = true;
  for (int e = 0; ok && e < kEquipTypeCount; ++e) {
    for (int d = 0; ok && d < 4; ++d) {
      const auto equip = static_cast<EquipType>(e);
      const auto direction = static_cast<Direction>(d);
      if (!Usable(*session_->hero(), equip)) continue;
      const Play played = PlayAction(equip, direction);
      if (played == Play::Stuck) {
        ok = false;
        break;
      }
      if (played == Play::Refused) {
        probe.outcomes.push_back({ActionCode(equip, direction)});
        ok = Settle(node);
        continue;
      }
      Probe::Outcome o = Observe(ActionCode(equip, direction), key);
      if (o.kind == Probe::Kind::Won && probe.wonCounts < 0) {
        probe.wonCounts = session_->history().actionCounts;
        probe.wonSolution = GameManager::ActionsDetailFromRecord(session_->history().actionRecorder);
      } else if (o.kind == Probe::Kind::Child) {
        probe.keys += key;
        o.keyEnd = static_cast<std::uint32_t>(probe.keys.size());
      }
      probe.outcomes.push_back(o);
      ok = Undo() && Settle(node);
    }
  }
  if (!ok) {
    // Lost its way, or stuck (which the search meets again when it expands the world in its turn).
    probes_.pop_back();
    at_ = -1;
    return false;
  }
  probeBytes_ += probe.Bytes();
  probePeak_ = std::max(probePeak_, probeBytes_);
  ++probesMade_;
  at_ = node;
  return true;
}

bool Search::WorthProbing() const {
  if (probeBytes_ >= options_.probeBytes || walkedTo_ == 0) return false;
  // A probe saves the walk to the world and costs nothing more, unless the search ends before the
  // world's turn comes: then its actions were played for nothing. The share of found worlds not yet
  // expanded stands for the chance of that; a whole graph expands every world.
  const double walk = static_cast<double>(walkInputs_) / static_cast<double>(walkedTo_);
  const double expansion = static_cast<double>(result_.actionsPlayed - walkInputs_) /
                           static_cast<double>(walkedTo_ + probesMade_);
  const double unexpanded =
      moves_ ? 0.0 : static_cast<double>(nodes_.size() - expanded_) / static_cast<double>(nodes_.size());
  return walk > unexpanded * expansion;
}

Search::Step Search::Expand(std::int32_t current) {
  ++walkedTo_;
  for (int e = 0; e < kEquipTypeCount; ++e) {
    for (int d = 0; d < 4; ++d) {
      if (!GoTo(current)) return Step::Fail;
      const auto equip = static_cast<EquipType>(e);
      const auto direction = static_cast<Direction>(d);
      if (!Usable(*session_->hero(), equip)) continue;
      const Play played = PlayAction(equip, direction);
      if (played == Play::Stuck) {
        result_.error = "an action did not end within the frame budget";
        return Step::Fail;
      }
      if (played == Play::Refused) {
        // Nothing was counted, but a switch may have changed the equipment in hand and the hint step.
        if (!Settle(current)) at_ = -1;
        continue;
      }
      at_ = -1;
      const Probe::Outcome o = Observe(ActionCode(equip, direction), scratch_);
      std::string solution;
      if (o.kind == Probe::Kind::Won && result_.optimum < 0) {
        solution = GameManager::ActionsDetailFromRecord(session_->history().actionRecorder);
      }
      bool added = false;
      const Step step = Record(current, o.action, o.kind, o.kind == Probe::Kind::Child ? scratch_ : std::string_view(),
                               o.gate, o.inHand, session_->history().actionCounts, &solution, &added);
      if (step != Step::Go) return step;
      // The session stands in the world just found: its own actions are played now, saving the walk
      // back to it later.
      if (added && WorthProbing()) MakeProbe(static_cast<std::int32_t>(nodes_.size() - 1));
      // A trap is a dead end. Back to the node being expanded either way.
      if (Undo() && Settle(current)) at_ = current;
    }
  }
  return Step::Go;
}

SolveResult Search::Run() {
  start_ = Clock::now();
  nextReport_ = start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.progressInterval));
  auto finish = [&](SolveStatus status) {
    result_.status = status;
    result_.states = nodes_.size();
    result_.frontier = nodes_.size() - std::min(expanded_, nodes_.size());
    result_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    result_.searchBytes = nodes_.capacity() * sizeof(Node) + seen_.Bytes() + probePeak_;
    key_.reset();
    session_.reset();
    return result_;
  };
  if (!Open()) return finish(SolveStatus::Error);

  key_->Read(scratch_);
  seen_.Add(scratch_);
  nodes_.push_back(Node{});
  Remember(nodes_.back());
  if (moves_) moves_->emplace_back();
  at_ = 0;

  while (expanded_ < nodes_.size()) {
    const auto current = static_cast<std::int32_t>(expanded_);
    Step step;
    if (!probes_.empty() && probes_.front().node == current) {
      step = Replay(current, probes_.front());
      probeBytes_ -= probes_.front().Bytes();
      probes_.pop_front();
    } else {
      step = Expand(current);
    }
    if (step == Step::Fail) return finish(SolveStatus::Error);
    if (step == Step::Stop) {
      ++expanded_;
      return finish(status_);
    }
    ++expanded_;
    Report(false);
  }
  return finish(result_.optimum >= 0 ? SolveStatus::Solved : SolveStatus::NoSolution);
}

}  // namespace

SolveResult SolveLevel(const SessionSource& source, const SolveOptions& options) {
  Search search(source, options);
  return search.Run();
}

WorldGraph ExploreLevel(const SessionSource& source, const SolveOptions& options) {
  WorldGraph graph;
  Search search(source, options, &graph.moves);
  graph.search = search.Run();
  return graph;
}
