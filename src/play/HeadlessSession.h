#pragma once
// One level played without a screen: an Engine with the turn loop's flow, the history, the turn
// driver and the dungeon's templates; a level built from a level file; actions fed through the real
// input, one turn at a time. Used by dungeon-play, the tests and the solver.
//
// Action tokens: "<digit><letter>" takes equipment digit-1 in hand (if it is not already) and inputs
// the direction U, D, L or R; "undo" is the Undo input. Each waits until the turn is over.
//
// The game's callbacks are per thread: one session per thread may be alive at a time, and sessions on
// different threads are independent of each other.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "core/Platform.h"
#include "flow/FlowContext.h"
#include "play/LevelFile.h"

namespace engine {
class Engine;
class ScriptedInput;
class StateActionRegistry;
class StateMachine;
}  // namespace engine
class GameManager;
class HistoryManager;
class HistoryParticipant;
class Player;

enum class LevelResult { Playing, Won, Failed };
std::string_view LevelResultName(LevelResult result);

class HeadlessSession {
 public:
  struct Options {
    // false: instant mode (every wait and tween ends at the next step); true: 60 frames per simulated second.
    bool realtime = false;
    // false: nothing is drawn or heard, so sprite frames, particles and sounds are skipped (a search);
    // the rules play the same.
    bool presented = true;
    std::uint64_t seed = 1;
    Platform platform = Platform::STANDALONE;
    std::string flowPath = DefaultFlowPath();
    // A turn that has not ended after this many frames counts as stuck.
    int maxFramesPerTurn = 100000;
    // Runs after the turn loop's state actions are registered and before the flow loads.
    std::function<void(engine::StateActionRegistry&)> configureRegistry;
  };
  static std::string DefaultFlowPath();

  HeadlessSession();
  explicit HeadlessSession(Options options);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // False when the flow file did not load; the messages are in errors().
  bool ready() const { return ready_; }
  // Parses and builds the level, then runs until the in-game state waits. False with the messages
  // (file, line, column) in errors().
  bool LoadLevel(const std::string& path);
  bool LoadLevelText(std::string_view text, std::string sourceName);
  const std::vector<std::string>& errors() const { return errors_; }

  // One token; false with a message (not naming the position) when it cannot be played.
  bool PlayToken(std::string_view token, std::string& message);
  // Comma-separated tokens, blanks around them ignored; stops at the first that fails, with a message
  // naming its 1-based position.
  bool PlayActions(std::string_view actions, std::string& message);

  // The steps the tokens are made of. Each returns false when the turn did not end.
  bool InputDirection(Direction direction);
  bool InputUndo();
  // Presses a named input action for one frame (axis +1 or -1) and waits for the turn loop to rest.
  bool InputAction(const std::string& action, float axis = 1.0f);
  // Takes the equipment in hand as the in-game state does; false when the rules refuse.
  bool SwitchEquip(EquipType equip);
  bool SwitchEquip(bool toNext);

  LevelResult Result() const;
  bool IsInGame() const;
  // Waits for in-game, won or lost; false when that does not come within the frame budget.
  bool WaitForRest();

  // The dungeon-play report.
  std::string Report() const;
  std::vector<std::string> DrawGrid() const;
  // Every enabled component that keeps snapshots.
  std::vector<const HistoryParticipant*> Participants() const;

  engine::Engine& engine() { return *engine_; }
  engine::ScriptedInput& input();
  engine::StateMachine& flow() { return *flow_; }
  GameManager& gameManager() { return *gameManager_; }
  const GameManager& gameManager() const { return *gameManager_; }
  HistoryManager& history() { return *history_; }
  Player* hero() const;
  const LevelFile& level() const { return level_; }

 private:
  bool Build();

  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::StateMachine> flow_;
  FlowContext flowContext_;
  GameManager* gameManager_ = nullptr;
  HistoryManager* history_ = nullptr;
  LevelFile level_;
  std::vector<std::string> errors_;
  bool ready_ = false;
};
