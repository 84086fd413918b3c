// The key and pad labels the window's screens show come from the bindings in use: the player's file
// merged with the built-in bindings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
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

// Every key or pad label a screen or a translation names is one the built-in bindings give: no screen
// shows a raw token or a dash for a key that works.
TEST(BindingLabels, EveryLabelTheScreensNameIsBound) {
  const KeyLabels::Labels labels = dungeon_app::LabelsOf(sdl::InputBindings::Defaults());
  std::vector<std::filesystem::path> files = {std::filesystem::path(GAME_ASSETS_DIR) / "flow/game_views.json",
                                              std::filesystem::path(GAME_ASSETS_DIR) / "ui/in_game.json"};
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_ASSETS_DIR) / "localization")) {
    files.push_back(entry.path());
  }
  const std::regex token(R"(\{\[(KEY|PAD)_([A-Za-z ]+)\]\})");
  int seen = 0;
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), token), end; it != end; ++it) {
      const auto& names = (*it)[1] == "KEY" ? labels.keys : labels.pads;
      const auto found = names.find((*it)[2].str());
      ++seen;
      ASSERT_NE(found, names.end()) << file << ": " << it->str() << " names no action";
      EXPECT_NE(found->second, "-") << file << ": " << it->str() << " has no binding of that kind";
    }
  }
  EXPECT_GT(seen, 20) << "the screens' labels were not found";
}

}  // namespace
