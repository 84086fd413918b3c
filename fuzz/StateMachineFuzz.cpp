// Flow data: any text parses without crashing (no action classes registered, so every action is
// unknown); the machine built from what was valid starts, takes every event its data names and only
// ever rests in one of its states.
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateDataText.h"
#include "platform/engine/StateMachine.h"

namespace {

const std::string kSource = "fuzz.json";
constexpr std::size_t kMaxNames = 64;

// Every string in the document, keys included: event names are among them.
void CollectNames(const nlohmann::json& j, std::set<std::string>& out, int depth = 0) {
  if (out.size() >= kMaxNames || depth > 8) return;
  if (j.is_string()) out.insert(j.get<std::string>());
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      out.insert(it.key());
      CollectNames(it.value(), out, depth + 1);
    }
  }
  if (j.is_array()) {
    for (const auto& e : j) CollectNames(e, out, depth + 1);
  }
}

void CheckResting(const engine::StateMachine& m) {
  const std::string& active = m.ActiveStateName();
  FUZZ_CHECK(active.empty() || m.HasState(active), "the active state is one of the machine's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const engine::StateActionRegistry registry;
  std::unique_ptr<engine::StateMachine> m = engine::StateMachine::Parse(text, kSource, registry);
  FUZZ_CHECK(m != nullptr, "parsing never gives null");
  for (const std::string& e : m->errors()) FUZZ_CHECK(fuzz::StartsWith(e, kSource + ": "), "an error names the file");

  std::set<std::string> names;
  nlohmann::json doc;
  std::string error;
  if (engine::ParseDataText(text, doc, error)) CollectNames(doc, names);
  names.insert(std::string(engine::StateMachine::kFinished));

  m->SetHistoryCapacity(4);
  m->Start();
  CheckResting(*m);
  for (const std::string& name : names) {
    m->SendEvent(name);
    CheckResting(*m);
    if (const engine::FsmEvent* ev = m->FindEvent(name)) m->Fire(*ev);
    m->Update();
    CheckResting(*m);
  }
  for (const engine::FsmTransitionRecord& r : m->History()) {
    FUZZ_CHECK(m->HasState(r.to), "a transition lands on a state");
  }
  m->Stop();
  FUZZ_CHECK(m->ActiveStateName().empty(), "a stopped machine rests nowhere");
  return 0;
}
