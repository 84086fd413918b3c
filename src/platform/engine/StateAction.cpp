/*
 * Gives a state action typed reads of its JSON parameters and a way back to its machine. The typed
 * readers share Field, which returns null silently for an absent field but reports one of the
 * wrong type. Finish and Fire pass control to the machine, which may have left this state by the
 * time they return.
 */
#include "platform/engine/StateAction.h"

#include <nlohmann/json.hpp>

#include "platform/engine/StateMachine.h"

namespace engine {

using nlohmann::json;

// Starts as an empty object because value() in ReportError throws on any other JSON type.
StateAction::StateAction() : data_(std::make_unique<json>(json::object())) {}
// Defined here, where json is a complete type, as the unique_ptr needs that to delete it.
StateAction::~StateAction() = default;

const std::string& StateAction::stateName() const { return machine_->states_[static_cast<std::size_t>(state_)].name; }

void StateAction::Finish() {
  // A call from OnExit, or a late one after the state was left, must not count towards the state
  // that is active now.
  if (finished_ || !machine_ || machine_->active_ != state_ || machine_->exiting_) return;
  // Set before the call because OnActionFinished checks the flag of every action in the state,
  // this one included.
  finished_ = true;
  machine_->OnActionFinished(*this);
}

const json* StateAction::Field(std::string_view field, bool (*typeOk)(const json&), const char* expected) {
  auto it = data_->find(field);
  if (it == data_->end()) return nullptr;
  if (!typeOk(*it)) {
    ReportError("\"" + std::string(field) + "\" must be " + expected);
    return nullptr;
  }
  return &*it;
}

const FsmEvent* StateAction::EventField(std::string_view field) {
  const json* f = Field(field, [](const json& j) { return j.is_string(); }, "an event name");
  // GetEvent adds a name it does not know, so null here means only an absent or mistyped field.
  return f ? &machine_->GetEvent(f->get<std::string>()) : nullptr;
}

void StateAction::Fire(const FsmEvent* event) {
  if (event && machine_) machine_->Fire(*event);
}

float StateAction::FloatField(std::string_view field, float fallback) {
  const json* f = Field(field, [](const json& j) { return j.is_number(); }, "a number");
  return f ? f->get<float>() : fallback;
}

int StateAction::IntField(std::string_view field, int fallback) {
  // A value written as 2.0 is parsed as a floating-point number, so it is reported and reads as
  // the fallback.
  const json* f = Field(field, [](const json& j) { return j.is_number_integer(); }, "a whole number");
  return f ? f->get<int>() : fallback;
}

bool StateAction::BoolField(std::string_view field, bool fallback) {
  const json* f = Field(field, [](const json& j) { return j.is_boolean(); }, "true or false");
  return f ? f->get<bool>() : fallback;
}

std::string StateAction::StringField(std::string_view field, std::string fallback) {
  const json* f = Field(field, [](const json& j) { return j.is_string(); }, "a string");
  return f ? f->get<std::string>() : std::move(fallback);
}

void StateAction::ReportError(std::string_view message) {
  if (!machine_) return;
  std::string className = data_->value("class", std::string());
  machine_->errors_.push_back(machine_->sourceName_ + ": state \"" + stateName() + "\": actions[" + std::to_string(index_) + "] " +
                              className + ": " + std::string(message));
}

}  // namespace engine
