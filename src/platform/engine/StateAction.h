#pragma once
// Base of the game flow's state actions: classes registered by name (StateActionRegistry) and placed in
// the states of a StateMachine's data file, each with its own JSON object of parameters.
//
// Lifecycle: OnCreated once, when the machine is built (machine(), context() and the parameters are
// ready; resolve event fields here); OnEnter each time its state is entered; OnUpdate every frame while
// its state is active and it has not finished; OnExit when its state is left. Fields keep their values
// between visits. When every action of the active state has called Finish(), the machine sends "FINISHED".
#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FsmEvent;
class StateMachine;

class StateAction {
 public:
  StateAction();
  StateAction(const StateAction&) = delete;
  StateAction& operator=(const StateAction&) = delete;
  virtual ~StateAction();

  StateMachine& machine() const { return *machine_; }
  // The pointer the game passed when it loaded the machine.
  template <class T>
  T* context() const {
    return static_cast<T*>(context_);
  }
  const std::string& stateName() const;
  // This action's object in the data file, "class" included.
  const nlohmann::json& data() const { return *data_; }

  void Finish();
  bool IsFinished() const { return finished_; }

  virtual void OnCreated() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

 protected:
  // The machine's event named by a string field of the data, e.g. "goInActionEvent": "GoInAction".
  // Null when the field is absent (firing null does nothing).
  const FsmEvent* EventField(std::string_view field);
  void Fire(const FsmEvent* event);

  // Typed fields; a field of the wrong type is reported and reads as the fallback.
  float FloatField(std::string_view field, float fallback);
  int IntField(std::string_view field, int fallback);
  bool BoolField(std::string_view field, bool fallback);
  std::string StringField(std::string_view field, std::string fallback);

  // Adds a message naming the data file, the state and this action to the machine's errors().
  void ReportError(std::string_view message);

 private:
  friend class StateMachine;
  friend class StateMachineBuilder;
  const nlohmann::json* Field(std::string_view field, bool (*typeOk)(const nlohmann::json&), const char* expected);

  StateMachine* machine_ = nullptr;
  void* context_ = nullptr;
  int state_ = -1;
  int index_ = 0;  // position in its state
  std::unique_ptr<nlohmann::json> data_;
  bool finished_ = false;
};

}  // namespace engine
