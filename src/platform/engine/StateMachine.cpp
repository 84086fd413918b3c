/*
 * Runs the states by passing events through one queue: Dispatch appends, Drain takes them in
 * order, and Process finds the target and calls Exit, then Enter. While busy_ is set, a nested
 * send only queues its event and the outer Drain picks it up after the current entry. entries_
 * changes whenever a state is entered or the machine is stopped, which lets loops over actions
 * notice that their state was left under them.
 */
#include "platform/engine/StateMachine.h"

#include <algorithm>

namespace engine {

namespace {

// ActiveStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

// A chain of entries that keep sending events stops here for this call; the rest waits for the next Update.
constexpr int kMaxEventsPerDrain = 1000;

}  // namespace

StateMachine::StateMachine() {
  finishedEvent_ = AddEvent(kFinished);
  queue_.reserve(16);
}

StateMachine::~StateMachine() = default;

int StateMachine::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int StateMachine::AddEvent(std::string_view name) {
  auto it = eventIds_.find(name);
  if (it != eventIds_.end()) return it->second;
  const int id = static_cast<int>(events_.size());
  // Events are held by pointer so that references given out by GetEvent stay valid when the vector
  // grows.
  events_.push_back(std::unique_ptr<FsmEvent>(new FsmEvent(this, id, std::string(name))));
  eventIds_.emplace(std::string(name), id);
  return id;
}

const FsmEvent* StateMachine::FindEvent(std::string_view name) const {
  auto it = eventIds_.find(name);
  return it == eventIds_.end() ? nullptr : events_[static_cast<std::size_t>(it->second)].get();
}

const FsmEvent& StateMachine::GetEvent(std::string_view name) { return *events_[static_cast<std::size_t>(AddEvent(name))]; }

const std::string& StateMachine::ActiveStateName() const {
  return active_ >= 0 ? states_[static_cast<std::size_t>(active_)].name : kNoState;
}

void StateMachine::Start() {
  if (started_) return;
  started_ = true;
  if (startState_ < 0) return;
  // An action may stop and restart the machine while an outer call is working through the queue.
  // That outer Drain then handles the events queued here, and busy_ must stay set for it.
  const bool wasBusy = busy_;
  busy_ = true;
  Enter(startState_);
  if (!wasBusy) Drain();
  busy_ = wasBusy;
}

void StateMachine::Stop() {
  if (!started_) return;
  const bool wasBusy = busy_;
  busy_ = true;
  if (active_ >= 0) Exit();
  busy_ = wasBusy;
  active_ = -1;
  started_ = false;
  // Tells an Enter or Update loop still running further up the stack that its state is gone.
  ++entries_;
}

void StateMachine::Update() {
  if (busy_) return;
  if (!started_) Start();
  // Events can be left here when an earlier Drain used up its budget.
  if (queueHead_ < queue_.size()) {
    busy_ = true;
    Drain();
    busy_ = false;
  }
  if (active_ < 0) return;
  // The entry count is compared rather than active_, because a transition from a state to itself
  // leaves active_ the same although the actions were exited and entered again.
  const std::uint64_t entry = entries_;
  const State& state = states_[static_cast<std::size_t>(active_)];
  for (std::size_t i = 0; i < state.actions.size(); ++i) {
    if (entries_ != entry) break;  // an action's event moved the machine on
    StateAction& action = *state.actions[i];
    if (!action.finished_) action.OnUpdate();
  }
}

void StateMachine::Fire(const FsmEvent& event) {
  // Ids are indexes into one machine's own events_, so another machine's id would name an
  // unrelated event here.
  if (event.owner_ == this) Dispatch(event.id_);
}

void StateMachine::SendEvent(std::string_view name) {
  auto it = eventIds_.find(name);
  if (it != eventIds_.end()) Dispatch(it->second);
}

void StateMachine::Dispatch(int eventId) {
  // Everything goes through the queue so that events keep their order; outside an entry it drains at once.
  queue_.push_back(eventId);
  if (busy_) return;
  busy_ = true;
  Drain();
  busy_ = false;
}

void StateMachine::Drain() {
  // Process can append to queue_, so the size is read again on each pass and events are taken by
  // index.
  for (int budget = kMaxEventsPerDrain; queueHead_ < queue_.size(); --budget) {
    if (budget <= 0) {
      // Removes the 1000 events already handled, so the next Drain begins with the first one still
      // waiting.
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queueHead_));
      queueHead_ = 0;
      return;
    }
    Process(queue_[queueHead_++]);
  }
  queue_.clear();
  queueHead_ = 0;
}

void StateMachine::Process(int eventId) {
  // With no active state the event is dropped, not kept; this includes events sent before Start().
  if (active_ < 0) return;
  int target = -1;
  for (const auto& [event, to] : states_[static_cast<std::size_t>(active_)].transitions) {
    if (event == eventId) {
      target = to;
      break;
    }
  }
  if (target < 0) {
    for (const auto& [event, to] : globalTransitions_) {
      if (event == eventId) {
        target = to;
        break;
      }
    }
  }
  if (target < 0) return;
  // Recorded before Exit, which resets active_ to -1.
  if (!history_.empty()) {
    history_[historyNext_] = {active_, eventId, target};
    historyNext_ = (historyNext_ + 1) % history_.size();
    historyCount_ = std::min(historyCount_ + 1, history_.size());
  }
  Exit();
  Enter(target);
}

void StateMachine::Exit() {
  // Makes Finish() do nothing while the actions exit, so leaving a state cannot send FINISHED.
  exiting_ = true;
  for (auto& action : states_[static_cast<std::size_t>(active_)].actions) action->OnExit();
  exiting_ = false;
  active_ = -1;
}

void StateMachine::Enter(int state) {
  active_ = state;
  const std::uint64_t entry = ++entries_;
  const State& s = states_[static_cast<std::size_t>(state)];
  // Clears every flag before the first OnEnter. Otherwise an action finishing at once could find
  // the others still marked from the last visit, and FINISHED would go out before they had
  // entered.
  for (auto& action : s.actions) action->finished_ = false;
  for (std::size_t i = 0; i < s.actions.size(); ++i) {
    s.actions[i]->OnEnter();
    if (entries_ != entry) return;  // stopped from within the entry
  }
}

void StateMachine::OnActionFinished(const StateAction& action) {
  const State& s = states_[static_cast<std::size_t>(action.state_)];
  const bool all = std::all_of(s.actions.begin(), s.actions.end(), [](const auto& a) { return a->finished_; });
  // During an entry this only queues the event, so the remaining OnEnter calls still run first.
  if (all) Dispatch(finishedEvent_);
}

void StateMachine::SetHistoryCapacity(std::size_t capacity) {
  // Changing the capacity also discards the transitions recorded so far.
  history_.assign(capacity, HistoryEntry{-1, -1, -1});
  historyNext_ = 0;
  historyCount_ = 0;
}

std::vector<FsmTransitionRecord> StateMachine::History() const {
  std::vector<FsmTransitionRecord> out;
  if (history_.empty()) return out;
  const std::size_t cap = history_.size();
  for (std::size_t k = 0; k < historyCount_; ++k) {
    // Adding cap keeps the unsigned subtraction from going below zero. With cap 4, 4 kept and
    // historyNext_ 1, the slots read are 1, 2, 3, 0, oldest first.
    const HistoryEntry& h = history_[(historyNext_ + cap - historyCount_ + k) % cap];
    out.push_back({states_[static_cast<std::size_t>(h.from)].name, events_[static_cast<std::size_t>(h.event)]->name(),
                   states_[static_cast<std::size_t>(h.to)].name});
  }
  return out;
}

}  // namespace engine
