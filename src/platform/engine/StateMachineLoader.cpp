// Building a StateMachine from its JSON data.
#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/MessageCap.h"
#include "platform/engine/StateDataText.h"
#include "platform/engine/StateMachine.h"

namespace engine {

using nlohmann::json;

// Fills an empty StateMachine from parsed JSON and collects mistakes in m_.errors_ instead of
// stopping at the first. It holds references to the machine and the registry, so both must outlive
// it; Parse creates one, calls Build once and drops it.
class StateMachineBuilder {
 public:
  StateMachineBuilder(StateMachine& m, const StateActionRegistry& registry, void* context) : m_(m), registry_(registry), context_(context) {}

  void Build(const json& root) {
    if (!root.is_object()) return Error("", "the document must be an object");
    CheckKeys(root, "", {"start", "events", "globalTransitions", "states"});
    auto states = root.find("states");
    if (states == root.end() || !states->is_array()) return Error("", "needs \"states\", an array");

    // Names first, so that transitions may point forwards.
    std::vector<const json*> stateData;
    // A rejected entry gets neither a State nor a stateData pointer, so the two lists stay in step
    // and s below means the same state in both. If states[0] has no name and states[1] is "Idle",
    // Idle becomes state 0. The pointers lead into root, which must not change until Build
    // returns.
    for (std::size_t i = 0; i < states->size(); ++i) {
      const json& sj = (*states)[i];
      const std::string place = "states[" + std::to_string(i) + "]";
      if (!sj.is_object()) {
        Error(place, "must be an object");
        continue;
      }
      auto name = sj.find("name");
      if (name == sj.end() || !name->is_string() || name->get<std::string>().empty()) {
        Error(place, "needs \"name\", a non-empty string");
        continue;
      }
      if (m_.FindState(name->get<std::string>()) >= 0) {
        Error(place, "a state named \"" + name->get<std::string>() + "\" already exists");
        continue;
      }
      m_.states_.push_back(StateMachine::State{name->get<std::string>(), {}, {}});
      stateData.push_back(&sj);
    }

    // The list is read before the transitions, so its names reach AddEvent ahead of those that
    // occur only in transitions.
    ReadEventList(root);
    for (std::size_t s = 0; s < stateData.size(); ++s) {
      const json& sj = *stateData[s];
      const std::string place = "state \"" + m_.states_[s].name + "\"";
      CheckKeys(sj, place, {"name", "actions", "transitions"});
      if (auto t = sj.find("transitions"); t != sj.end()) ReadTransitions(*t, place + ": \"transitions\"", m_.states_[s].transitions);
    }
    if (auto g = root.find("globalTransitions"); g != root.end()) ReadTransitions(*g, "\"globalTransitions\"", m_.globalTransitions_);
    ReadStart(root);
    // Actions are created last, when states, events, transitions and the start state are settled.
    // Errors found so far do not prevent it: the valid part of the machine is still built.
    for (std::size_t s = 0; s < stateData.size(); ++s) CreateActions(*stateData[s], static_cast<int>(s));
    // Every action exists before any is told it was created, so OnCreated may look across the machine.
    for (auto& state : m_.states_) {
      for (auto& action : state.actions) action->OnCreated();
    }
  }

 private:
  // Joins source, place and message, as in "flow.json: states[2]: must be an object"; an empty
  // place drops the middle part. It returns void so that callers can report and leave with one
  // "return Error(...)".
  void Error(const std::string& place, const std::string& message) {
    m_.errors_.push_back(m_.sourceName_ + ": " + (place.empty() ? "" : place + ": ") + message);
  }

  // Reports fields outside the known list, which catches misspelt names, but does not stop the
  // build. obj must be an object, since it.key() throws for other JSON values; both calls come
  // after that check.
  void CheckKeys(const json& obj, const std::string& place, std::initializer_list<std::string_view> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) == known.end()) Error(place, "unknown field \"" + it.key() + "\"");
    }
  }

  void ReadEventList(const json& root) {
    auto events = root.find("events");
    if (events == root.end()) return;
    if (!events->is_array()) return Error("\"events\"", "must be an array of event names");
    for (std::size_t i = 0; i < events->size(); ++i) {
      const json& e = (*events)[i];
      if (e.is_string() && !e.get<std::string>().empty()) {
        m_.AddEvent(e.get<std::string>());
      } else {
        Error("\"events\"[" + std::to_string(i) + "]", "must be a non-empty event name");
      }
    }
  }

  void ReadTransitions(const json& tj, const std::string& place, std::vector<std::pair<int, int>>& out) {
    if (!tj.is_object()) return Error(place, "must be an object of event name to state name");
    // json keeps object keys sorted, so transitions are added in order of event name, not in file
    // order.
    for (auto it = tj.begin(); it != tj.end(); ++it) {
      const std::string where = place + ": \"" + it.key() + "\"";
      if (it.key().empty()) {
        Error(where, "an event name cannot be empty");
        continue;
      }
      const int target = it.value().is_string() ? m_.FindState(it.value().get<std::string>()) : -1;
      if (target < 0) {
        Error(where, "leads to no state: " + it.value().dump());
        continue;
      }
      // AddEvent runs only once the target is known to exist, so a faulty transition does not
      // register its event.
      out.emplace_back(m_.AddEvent(it.key()), target);
    }
  }

  void ReadStart(const json& root) {
    // The first state is the fallback and -1 means there are no states. A missing or wrong "start"
    // is reported but leaves this value in place.
    m_.startState_ = m_.states_.empty() ? -1 : 0;
    auto start = root.find("start");
    if (start == root.end()) {
      if (!m_.states_.empty()) Error("", "needs \"start\", the name of the first state; using \"" + m_.states_.front().name + "\"");
      return;
    }
    const int found = start->is_string() ? m_.FindState(start->get<std::string>()) : -1;
    if (found < 0) return Error("\"start\"", "names no state: " + start->dump());
    m_.startState_ = found;
  }

  void CreateActions(const json& sj, int state) {
    auto actions = sj.find("actions");
    if (actions == sj.end()) return;
    const std::string place = "state \"" + m_.states_[static_cast<std::size_t>(state)].name + "\"";
    if (!actions->is_array()) return Error(place, "\"actions\" must be an array");
    for (std::size_t i = 0; i < actions->size(); ++i) {
      const json& aj = (*actions)[i];
      const std::string where = place + ": actions[" + std::to_string(i) + "]";
      // find works only on objects here, so other values get the end iterator, and the test below
      // checks is_object again before it looks at cls.
      auto cls = aj.is_object() ? aj.find("class") : aj.end();
      if (!aj.is_object() || cls == aj.end() || !cls->is_string()) {
        Error(where, "needs \"class\", the name of a state action");
        continue;
      }
      std::unique_ptr<StateAction> action = registry_.Create(cls->get<std::string>());
      if (!action) {
        Error(where, "unknown action class \"" + cls->get<std::string>() + "\"");
        continue;
      }
      action->machine_ = &m_;
      action->context_ = context_;
      action->state_ = state;
      // The index is the entry's place in the JSON array, the same number that error messages
      // show. It counts rejected entries too: after an unknown class at actions[0], the next
      // action has index_ 1 but is first in the state's list.
      action->index_ = static_cast<int>(i);
      *action->data_ = aj;
      m_.states_[static_cast<std::size_t>(state)].actions.push_back(std::move(action));
    }
  }

  StateMachine& m_;
  const StateActionRegistry& registry_;
  void* context_;
};

// A file that cannot be read still yields a machine, one that holds the reason as its only error,
// so callers look at the errors rather than for null.
std::unique_ptr<StateMachine> StateMachine::Load(const std::string& path, const StateActionRegistry& registry, void* context) {
  std::string text;
  std::string why;
  if (!ReadDataFile(path, text, &why)) {
    auto m = std::make_unique<StateMachine>();
    m->sourceName_ = path;
    m->errors_.push_back(why);
    return m;
  }
  return Parse(text, path, registry, context);
}

std::unique_ptr<StateMachine> StateMachine::Parse(std::string_view text, std::string sourceName, const StateActionRegistry& registry,
                                                  void* context) {
  auto m = std::make_unique<StateMachine>();
  // The name must be set before anything is reported, because Error and the syntax message below
  // both start with it.
  m->sourceName_ = std::move(sourceName);
  json root;
  std::string syntaxError;
  if (!ParseDataText(text, root, syntaxError)) {
    m->errors_.push_back(m->sourceName_ + ": " + syntaxError);
    return m;
  }
  StateMachineBuilder(*m, registry, context).Build(root);
  CapMessages(m->errors_, 0, m->sourceName_);
  return m;
}

}  // namespace engine
