/*
 * Checks how input bindings are read from JSON, both from the shipped file and from short texts
 * inside the tests. A good entry replaces the built-in bindings of the action it names, while a
 * mistake adds one message and falls back to the defaults, for that entry alone or for the whole
 * file if it can't be used. The tests compare parsed results with Defaults() and turn bindings
 * into short strings through Names, so that failures are easy to read.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/InputButtonName.h"
#include "platform/sdl/InputBindings.h"

using sdl::BindingSource;
using sdl::InputBinding;
using sdl::InputBindings;

namespace {

const std::string kShipped = std::string(SDL_DEFAULT_ASSETS_DIR) + "/input/bindings.json";

// Lists an action's bindings of one kind as text such as "Left=-1", in their stored order, so
// comparisons check the order too. An unknown action gives an empty list, just like one without
// such bindings. The value is cut to a whole number, which is enough for the 1 and -1 used here.
std::vector<std::string> Names(const InputBindings& b, const std::string& action, BindingSource kind) {
  std::vector<std::string> out;
  const auto* a = b.Find(action);
  if (!a) return out;
  for (const InputBinding& x : a->bindings) {
    if (x.source == kind) out.push_back(sdl::BindingName(x) + "=" + std::to_string(static_cast<int>(x.value)));
  }
  return out;
}

using V = std::vector<std::string>;

}  // namespace

// The file and the table in code must change together: editing only one of them fails the
// comparison.
TEST(SdlInputBindings, TheShippedFileIsTheBuiltInDefaults) {
  std::vector<std::string> messages;
  const InputBindings loaded = InputBindings::Load(kShipped, messages);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(loaded, InputBindings::Defaults()) << "the file documents the built-in bindings; keep them the same";

  const InputBindings& d = InputBindings::Defaults();
  EXPECT_EQ(Names(d, "Horizontal", BindingSource::Key), (V{"Right=1", "D=1", "Left=-1", "A=-1"}));
  EXPECT_EQ(Names(d, "Vertical", BindingSource::PadButton), (V{"dpup=1", "dpdown=-1"}));
  EXPECT_EQ(Names(d, "Vertical", BindingSource::PadAxis), (V{"lefty=-1"})) << "a stick's y grows downwards";
  EXPECT_EQ(Names(d, "Mouse ScrollWheel", BindingSource::Wheel), (V{"wheel=1"}));

  // Every action the game reads has something that presses it (LevelMenu has no reader but a key anyway).
  for (const std::string* name :
       {&InputButtonName::Vertical, &InputButtonName::Horizontal, &InputButtonName::Select, &InputButtonName::Back,
        &InputButtonName::Options, &InputButtonName::LevelMenu, &InputButtonName::Restart, &InputButtonName::Undo,
        &InputButtonName::ViewDetail, &InputButtonName::Replay, &InputButtonName::SwitchPrevious,
        &InputButtonName::SwitchNext, &InputButtonName::MouseScrollWheel, &InputButtonName::SwitchToEmpty,
        &InputButtonName::SwitchToSword, &InputButtonName::SwitchToBow, &InputButtonName::SwitchToShield,
        &InputButtonName::SwitchToGlove, &InputButtonName::Info, &InputButtonName::Reset,
        &InputButtonName::PreviousLanguage, &InputButtonName::NextLanguage, &InputButtonName::StopReplay}) {
    // Find gives null for an unknown action, so this is asserted before the bindings are looked
    // at.
    const auto* a = d.Find(*name);
    ASSERT_NE(a, nullptr) << *name;
    EXPECT_FALSE(a->bindings.empty()) << *name;
  }
  // A controller alone can play: both axes and the six buttons of the turn loop and the menus.
  for (const char* action : {"Select", "Undo", "Restart", "Back", "SwitchPrevious", "SwitchNext"}) {
    // Exactly one button is expected, so adding a second default button to one of these actions
    // fails here as well.
    EXPECT_EQ(Names(d, action, BindingSource::PadButton).size(), 1u) << action;
  }
}

TEST(SdlInputBindings, AFileRebindsWhatItNamesAndKeepsTheRest) {
  std::vector<std::string> messages;
  // Inputs can be given in two forms. A list gives each name the value 1, so "U" becomes U=1,
  // while an object sets the value per name, as with L and J pulling Horizontal opposite ways. The
  // wheel takes just a number.
  const InputBindings b = InputBindings::Parse(R"({
    // comments are allowed
    "shortPressTime": 0.5,
    "stick": { "deadZone": 0.1, "press": 0.7 },
    "swipe": { "minDistance": 32, "maxSeconds": 0.25 },
    "actions": {
      "Undo": { "keys": ["U", "keypad 0"], "buttons": ["leftstick"] },
      "Horizontal": { "keys": { "L": 1, "J": -1 }, "axes": { "rightx": -1 } },
      "Mouse ScrollWheel": { "wheel": -1 },
      "Info": {}
    }
  })",
                                               "mine.json", messages);
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_DOUBLE_EQ(b.shortPressTime, 0.5);
  EXPECT_EQ(b.stick, (sdl::StickSettings{0.1f, 0.7f}));
  EXPECT_EQ(b.swipe, (sdl::SwipeSettings{32.0f, 0.25}));
  EXPECT_EQ(Names(b, "Undo", BindingSource::Key), (V{"U=1", "Keypad 0=1"})) << "names match without regard to case";
  EXPECT_EQ(Names(b, "Undo", BindingSource::PadButton), (V{"leftstick=1"}));
  EXPECT_EQ(Names(b, "Horizontal", BindingSource::Key), (V{"L=1", "J=-1"}));
  // The file gives Horizontal keys and an axis but no buttons, so the default pad buttons must be
  // gone rather than merged in.
  EXPECT_TRUE(Names(b, "Horizontal", BindingSource::PadButton).empty()) << "a named action is replaced as a whole";
  EXPECT_EQ(Names(b, "Horizontal", BindingSource::PadAxis), (V{"rightx=-1"}));
  EXPECT_EQ(Names(b, "Mouse ScrollWheel", BindingSource::Wheel), (V{"wheel=-1"}));
  // Info is still found, only with no bindings: an empty entry differs from leaving the action
  // out, which keeps the defaults.
  EXPECT_TRUE(b.Find("Info")->bindings.empty()) << "an empty entry unbinds";
  EXPECT_EQ(*b.Find("Select"), *InputBindings::Defaults().Find("Select")) << "unnamed actions keep their defaults";
}

TEST(SdlInputBindings, EachMistakeNamesFileAndPlaceAndFallsBack) {
  // Every file also rebinds Info to F1, which must survive any mistake but a broken file as a whole.
  struct Case {
    const char* what;
    std::string body;       // inside "actions" unless it starts with '!', then the whole file
    std::string message;    // how the message starts
    const char* keptAction; // the action that must still have its built-in bindings; "" for none
    bool wholeFile = false; // everything is the built-in defaults
  };
  const std::string info = R"("Info": { "keys": ["F1"] })";
  // The syntax error is reported by line and column: on the third line four spaces, "Undo" with
  // its quotes and one more space take 11 columns, so the bracket is at 3:12. Mistakes in valid
  // JSON are reported by their path instead, with list entries counted from 0.
  const std::vector<Case> cases = {
      {"syntax", "!{\n  \"actions\": {\n    \"Undo\" [] } }", "bad.json:3:12: ", "", true},
      {"not an object", "![1, 2]", "bad.json: /: must be an object", "", true},
      {"unknown key", R"("Undo": { "keys": ["Z", "Bakspace"] })", "bad.json: /actions/Undo/keys/1: unknown key name \"Bakspace\"",
       "Undo"},
      {"key not a name", R"("Undo": { "keys": [7] })", "bad.json: /actions/Undo/keys/0: must be a key name", "Undo"},
      {"zero axis value", R"("Horizontal": { "keys": { "Left": 0 } })", "bad.json: /actions/Horizontal/keys/Left: must be a non-zero number",
       "Horizontal"},
      {"unknown button", R"("Select": { "buttons": ["triangle"] })",
       "bad.json: /actions/Select/buttons/0: unknown controller button name \"triangle\"", "Select"},
      {"signed axis name", R"("Vertical": { "axes": ["-lefty"] })",
       "bad.json: /actions/Vertical/axes/0: unknown controller axis name \"-lefty\"", "Vertical"},
      {"zero wheel", R"("Mouse ScrollWheel": { "wheel": 0 })", "bad.json: /actions/Mouse ScrollWheel/wheel: must be a non-zero number",
       "Mouse ScrollWheel"},
      {"unknown field", R"("Undo": { "key": ["Z"] })", "bad.json: /actions/Undo/key: unknown field", "Undo"},
      {"action not an object", R"("Undo": "Z")", "bad.json: /actions/Undo: must be an object", "Undo"},
      {"unknown action", R"("Jump": { "keys": ["J"] })", "bad.json: /actions/Jump: unknown action \"Jump\"", ""},
  };
  for (const Case& c : cases) {
    // A body starting with '!' is used as the whole text without that mark. Any other is put
    // inside "actions" with the good Info entry after it, so the parser has to carry on past the
    // mistake to reach Info.
    const std::string text = c.body[0] == '!' ? c.body.substr(1) : "{ \"actions\": { " + c.body + ", " + info + " } }";
    std::vector<std::string> messages;
    const InputBindings b = InputBindings::Parse(text, "bad.json", messages);
    // One mistake must give exactly one message. This also has to hold before messages[0] is read.
    ASSERT_EQ(messages.size(), 1u) << c.what;
    // Searching backwards from position 0 can only match at the start, so this tests a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << c.what << ": " << messages[0];
    if (c.wholeFile) {
      EXPECT_EQ(b, InputBindings::Defaults()) << c.what;
      // A text that fails as a whole has no Info entry to take, so the checks below don't apply.
      continue;
    }
    EXPECT_EQ(Names(b, "Info", BindingSource::Key), (V{"F1=1"})) << c.what << ": good entries are still taken";
    // An empty name means there is no known action to compare, as with the made-up "Jump".
    if (*c.keptAction) {
      // One bad name rejects the entire entry: in ["Z", "Bakspace"] the Z is valid, yet Undo goes
      // back to its built-in bindings instead of keeping Z alone.
      EXPECT_EQ(*b.Find(c.keptAction), *InputBindings::Defaults().Find(c.keptAction)) << c.what;
      EXPECT_NE(messages[0].find(std::string(c.keptAction) + " keeps its built-in bindings"), std::string::npos) << messages[0];
    }
  }
}

// Settings outside "actions" follow the same rule: one message with the path, and the default
// stays.
TEST(SdlInputBindings, BadSettingsKeepTheirDefaults) {
  const InputBindings& d = InputBindings::Defaults();
  struct Case {
    const char* text;
    const char* message;
  };
  // In the stick case both numbers are fine alone, but a press of 0.4 lies below the dead zone of
  // 0.6, so the pair is refused and neither value is taken.
  const Case cases[] = {
      {R"({"shortPressTime": -1})", "s.json: /shortPressTime: must be a number of seconds from 0 to 10"},
      {R"({"stick": {"deadZone": 0.6, "press": 0.4}})", "s.json: /stick: \"press\" must not be below \"deadZone\""},
      {R"({"stick": 3})", "s.json: /stick: must be an object"},
      {R"({"swipe": {"minDistance": 0}})", "s.json: /swipe/minDistance: must be a number above 0"},
      {R"({"swipe": {"maxSeconds": "fast"}})", "s.json: /swipe/maxSeconds: must be a number above 0"},
      {R"({"sticks": {}})", "s.json: /sticks: unknown field"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    const InputBindings b = InputBindings::Parse(c.text, "s.json", messages);
    ASSERT_EQ(messages.size(), 1u) << c.text;
    EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
    // Compares everything, not just the setting at fault, so a half-applied value would show up.
    EXPECT_EQ(b, d) << c.text;
  }
}

TEST(SdlInputBindings, AMissingFileGivesTheDefaultsWithItsName) {
  std::vector<std::string> messages;
  const InputBindings b = InputBindings::Load("/nonexistent/bindings.json", messages);
  ASSERT_EQ(messages.size(), 1u);
  // The full text is compared here, since it has to name the path, the reason and what is used
  // instead.
  EXPECT_EQ(messages[0], "/nonexistent/bindings.json: cannot be read: no such file (the built-in bindings are used)");
  EXPECT_EQ(b, InputBindings::Defaults());
}
