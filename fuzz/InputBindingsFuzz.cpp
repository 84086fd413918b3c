// Input bindings (the file players edit): any text parses without crashing, every message names the file,
// and what comes out is always usable: known actions in the built-in order, each with bindings, and
// timings within the ranges the input layer relies on.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/sdl/InputBindings.h"

namespace {

constexpr std::string_view kSource = "fuzz.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> messages;
  const sdl::InputBindings b = sdl::InputBindings::Parse(fuzz::Text(data, size), kSource, messages);
  for (const std::string& m : messages) FUZZ_CHECK(fuzz::StartsWith(m, std::string(kSource) + ":"), "a message names the file");

  const sdl::InputBindings& defaults = sdl::InputBindings::Defaults();
  FUZZ_CHECK(b.actions.size() == defaults.actions.size(), "every built-in action is bound");
  for (std::size_t i = 0; i < b.actions.size(); ++i) {
    FUZZ_CHECK(b.actions[i].action == defaults.actions[i].action, "actions stay in the built-in order");
    for (const sdl::InputBinding& one : b.actions[i].bindings) {
      FUZZ_CHECK(std::isfinite(one.value), "a binding's value is a number");
    }
  }
  FUZZ_CHECK(std::isfinite(b.shortPressTime) && b.shortPressTime >= 0 && b.shortPressTime <= 10, "short press time in range");
  FUZZ_CHECK(std::isfinite(b.stick.deadZone) && std::isfinite(b.stick.press) && b.stick.deadZone <= b.stick.press,
             "a stick presses no earlier than it leaves the dead zone");
  FUZZ_CHECK(std::isfinite(b.swipe.minDistance) && std::isfinite(b.swipe.maxSeconds), "swipe settings are numbers");
  if (messages.empty()) {
    // A clean file read again gives the same bindings.
    std::vector<std::string> again;
    FUZZ_CHECK(sdl::InputBindings::Parse(fuzz::Text(data, size), kSource, again) == b && again.empty(), "parsing is repeatable");
  }
  return 0;
}
