// Input scripts: any text parses without crashing; every error names the file and a line; an accepted
// script is in frame order, ends no earlier than its last command, and plays through to its end.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/ScriptedInput.h"

namespace {

constexpr std::string_view kSource = "fuzz.txt";
// Frames visited one by one at the start of a script; later ones are jumped to.
constexpr std::uint64_t kSteppedFrames = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::vector<std::string> errors;
  std::optional<engine::InputScript> script = engine::InputScript::Parse(text, kSource, errors);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const std::string& e : errors) {
    FUZZ_CHECK(fuzz::StartsWith(e, std::string(kSource) + ":"), "an error names the file");
    const std::size_t number = std::strtoull(e.c_str() + kSource.size() + 1, nullptr, 10);
    FUZZ_CHECK(number >= 1 && number <= lines, "an error names a line of the script");
  }
  FUZZ_CHECK(script.has_value() == errors.empty(), "a script is accepted exactly when it has no errors");
  if (!script) return 0;

  const auto& events = script->events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    FUZZ_CHECK(i == 0 || events[i - 1].frame <= events[i].frame, "commands are in frame order");
    FUZZ_CHECK(events[i].frame <= script->EndFrame(), "the script ends no earlier than a command");
    FUZZ_CHECK(events[i].line >= 1 && static_cast<std::size_t>(events[i].line) <= lines, "a command keeps its line");
  }

  // Play it: the first frames one by one, then each later command's frame and the end.
  engine::ScriptedInput input;
  input.LoadScript(*script);
  std::uint64_t frame = 0;
  for (; frame < kSteppedFrames && frame <= script->EndFrame(); ++frame) input.BeginFrame(frame);
  for (const engine::InputEvent& ev : events) {
    if (ev.frame < frame) continue;
    frame = ev.frame;
    input.BeginFrame(frame);
    for (int k = 0; k < 2 && frame < script->EndFrame(); ++k) input.BeginFrame(++frame);
    ++frame;
  }
  input.BeginFrame(std::max(frame, script->EndFrame()));
  FUZZ_CHECK(input.ScriptFinished(), "the script has run out at its end frame");
  input.GetAnyButtonDown();
  input.MousePosition();
  for (int t = 0; t < input.TouchCount(); ++t) input.GetTouch(t);
  return 0;
}
