// The key and pad labels the window's screens show come from the bindings in use: the player's file
// merged with the built-in bindings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BindingLabels.h"

namespace {

TEST(BindingLabels, AnActionTheFileLeavesOutShowsItsBuiltInKeysAndAnUnboundOneADash) {
  std::vector<std::string> messages;
  const sdl::InputBindings bindings = sdl::InputBindings::Parse(
      R"({"actions": {"Back": {"keys": ["Escape"], "buttons": ["b"]}, "Undo": {"keys": ["Left Shift"]}, "Info": {}}})",
      "bindings.json", messages);
  ASSERT_TRUE(messages.empty()) << messages.front();
  const KeyLabels::Labels labels = dungeon_app::LabelsOf(bindings);
  struct Case {
    const char* action;
    const char* key;
    const char* pad;
  };
  for (const Case& c : {Case{"Back", "Esc", "B"}, Case{"ViewDetail", "Tab", "View"}, Case{"Restart", "R", "Y"},
                        Case{"Undo", "Shift", "-"}, Case{"Info", "-", "-"}, Case{"Select", "Enter", "A"}}) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(labels.keys.at(c.action), c.key);
    EXPECT_EQ(labels.pads.at(c.action), c.pad);
  }
}

}  // namespace
