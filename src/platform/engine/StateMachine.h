#pragma once
// The game flow state machine: named states carrying state actions, events, transitions, read from JSON.
//
//   {
//     "start": "Wait",
//     "events": ["Ping"],                                  // optional: events no transition names
//     "globalTransitions": { "GoCover": "Cover" },         // from any state
//     "states": [
//       { "name": "Wait", "transitions": { "Ready": "Cover" } },
//       { "name": "Cover", "actions": [ { "class": "CoverStateAction", "goLevelMapEvent": "GoMap" } ],
//         "transitions": { "GoMap": "LevelMap" } }
//     ]
//   }
//
// Event timing. An event sent while the machine is entering or leaving a state (from an action's OnEnter
// or OnExit, or anything they call) is queued; once every action of the entered state has run its
// OnEnter, the queued events are acted on in order, each against the state active by then. An event sent
// at any other time (an action's OnUpdate, a routine, a button) is acted on at once: the active state's
// actions exit, the target's actions enter. A state's own transition for an event wins over a global
// one; an event with neither is ignored. A transition to the active state leaves and re-enters it.
//
// The machine starts (enters its start state) on Start() or its first Update(). Finished actions get no
// OnUpdate. A state with no actions never finishes by itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/StateAction.h"

namespace engine {

class StateActionRegistry;

// An event of one machine, held by reference (an action's event fields); valid as long as the machine.
class FsmEvent {
 public:
  const std::string& name() const { return name_; }
  FsmEvent(const FsmEvent&) = delete;
  FsmEvent& operator=(const FsmEvent&) = delete;

 private:
  friend class StateMachine;
  FsmEvent(const StateMachine* owner, int id, std::string name) : owner_(owner), id_(id), name_(std::move(name)) {}
  const StateMachine* owner_;
  int id_;
  std::string name_;
};

// One transition taken, for tests and debugging; the names live as long as the machine.
struct FsmTransitionRecord {
  std::string_view from;
  std::string_view event;
  std::string_view to;
  bool operator==(const FsmTransitionRecord&) const = default;
};

class StateMachine {
 public:
  static constexpr std::string_view kFinished = "FINISHED";

  // Never null. Problems (unreadable file, syntax, unknown action classes, transitions to unknown states)
  // are in errors(), each naming the file and the place; the machine keeps the valid rest.
  static std::unique_ptr<StateMachine> Load(const std::string& path, const StateActionRegistry& registry, void* context = nullptr);
  static std::unique_ptr<StateMachine> Parse(std::string_view text, std::string sourceName, const StateActionRegistry& registry,
                                             void* context = nullptr);

  StateMachine();
  ~StateMachine();
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  const std::string& sourceName() const { return sourceName_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // Enters the start state; does nothing once started.
  void Start();
  // Called by Engine::Frame: starts the machine if needed, then updates the active state's actions.
  void Update();
  // Leaves the active state (its actions exit) and rests with no active state until Start().
  void Stop();
  bool IsStarted() const { return started_; }

  void Fire(const FsmEvent& event);  // an event of another machine is ignored
  void SendEvent(std::string_view name);  // an unknown name is ignored

  const FsmEvent* FindEvent(std::string_view name) const;
  // The event of that name, added if no data names it yet (it then has no transitions).
  const FsmEvent& GetEvent(std::string_view name);

  const std::string& ActiveStateName() const;  // empty when no state is active
  bool HasState(std::string_view name) const { return FindState(name) >= 0; }

  // Keeps the last `capacity` transitions (0, the default, keeps none).
  void SetHistoryCapacity(std::size_t capacity);
  std::vector<FsmTransitionRecord> History() const;  // oldest first

 private:
  friend class StateAction;
  friend class StateMachineBuilder;

  struct State {
    std::string name;
    std::vector<std::unique_ptr<StateAction>> actions;
    std::vector<std::pair<int, int>> transitions;  // event id -> state index
  };
  struct HistoryEntry {
    int from, event, to;
  };

  int FindState(std::string_view name) const;
  int AddEvent(std::string_view name);
  void Dispatch(int eventId);
  void Drain();
  void Process(int eventId);
  void Enter(int state);
  void Exit();
  void OnActionFinished(const StateAction& action);

  std::string sourceName_;
  std::vector<std::string> errors_;
  std::vector<State> states_;
  std::vector<std::pair<int, int>> globalTransitions_;
  std::vector<std::unique_ptr<FsmEvent>> events_;
  // Events are sent by name on every turn, so they are found by hash.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> eventIds_;
  int finishedEvent_ = -1;
  int startState_ = -1;

  int active_ = -1;
  bool started_ = false;
  bool busy_ = false;      // entering, leaving or working through the queue
  bool exiting_ = false;
  std::uint64_t entries_ = 0;  // counts state entries, so an update notices that its state was left
  std::vector<int> queue_;
  std::size_t queueHead_ = 0;

  std::vector<HistoryEntry> history_;
  std::size_t historyNext_ = 0;
  std::size_t historyCount_ = 0;
};

}  // namespace engine
