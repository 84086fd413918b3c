// dungeon-catalogue player-script: a new player's game through the screens, recorded as an input script.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <unistd.h>

#include "ToolRun.h"

namespace {

using tooltest::RunTool;
using tooltest::Slurp;
using tooltest::ToolRun;

ToolRun PlayerScript(const std::string& catalogue, const std::string& out) {
  return RunTool(TOOL_PATH_DUNGEON_CATALOGUE, {"--catalogue", std::string(TEST_DATA_DIR) + "/" + catalogue, "player-script", "--out", out});
}

TEST(PlayerScriptTool, WinsEveryLevelWithPressesInFrameOrderEndingInAQuit) {
  // Named per process: other runs of the suite may share the temporary folder.
  const std::string out = ::testing::TempDir() + "player_script_flow_" + std::to_string(::getpid()) + ".txt";
  const ToolRun r = PlayerScript("flow/flow_catalogue.json", out);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out.rfind("player-script: won 3 of 3 levels in ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("(1 2 135)"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");

  std::istringstream script(Slurp(out));
  std::string line;
  long long last = -1;
  int presses = 0;
  std::string verb;
  while (std::getline(script, line)) {
    if (line.empty() || line[0] == ';') continue;
    std::istringstream words(line);
    long long frame = -1;
    words >> frame >> verb;
    EXPECT_GE(frame, last) << line;
    last = frame;
    if (verb == "press") ++presses;
  }
  EXPECT_EQ(verb, "quit");
  // The cover, the dialogue's pages, the three levels' moves, their cleared screens and the map.
  EXPECT_GT(presses, 10);
}

TEST(PlayerScriptTool, StopsWhenNoOpenLevelIsLeftAndSaysHowFarItGot) {
  // good.json's final level "135" has no way in.
  const ToolRun r = PlayerScript("catalogue/good.json", ::testing::TempDir() + "player_script_good.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out.rfind("player-script: won 4 of 5 levels", 0), 0u) << r.out;
  EXPECT_EQ(r.err, "player-script: no open level is left to choose, with 4 of 5 won\n");
}

}  // namespace
