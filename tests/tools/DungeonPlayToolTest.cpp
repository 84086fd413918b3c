// The dungeon-play command, run as a separate process: its exact output and its exit codes.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tooltest::ToolRun;

// Plays short action lists on small fixture levels through the dungeon-play command and compares
// the complete text it prints. Level turns a fixture name into a path and DungeonPlay runs the
// tool, returning its status, output and error text. Status 0 means the actions could be played,
// whether the level was won, lost or is still going; the last test covers the statuses for refused
// actions and bad usage.
ToolRun DungeonPlay(const std::vector<std::string>& args) { return tooltest::RunTool(TOOL_PATH_DUNGEON_PLAY, args); }

std::string Level(const std::string& name) { return std::string(TEST_DATA_DIR) + "/levels/" + name + ".txt"; }

TEST(DungeonPlayTool, PrintsTheWorldAfterAWin) {
  // Five tokens count as five actions, whatever distance each one names, and the record joins them
  // without the commas.
  const ToolRun r = DungeonPlay({Level("play_door"), "1D,1U,2R,1R,1U"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "result: won\n"
            "actions: 5\n"
            "record: 1D1U2R1R1U\n"
            "equip: Empty\n"
            "has: sword\n"
            "grid:\n"
            "#######G#\n"
            "#......_#\n"
            "#.#######\n"
            "#########\n");
  EXPECT_EQ(r.err, "");
}

TEST(DungeonPlayTool, RealTimePrintsTheSame) {
  // "1R" alone loses this level, so the first list undoes a losing move and plays on. The last one
  // asks for three undos after only two moves, which must still be accepted.
  for (const char* actions : {"1R,undo,1D,1R", "1R", "1D,1R,undo,undo,undo"}) {
    const ToolRun instant = DungeonPlay({Level("play_trap"), actions});
    const ToolRun realtime = DungeonPlay({"--realtime", Level("play_trap"), actions});
    EXPECT_EQ(instant.status, 0) << actions << ": " << instant.err;
    EXPECT_EQ(realtime.status, 0) << actions << ": " << realtime.err;
    EXPECT_EQ(instant.out, realtime.out) << actions;
  }
}

TEST(DungeonPlayTool, ALostLevelHidesTheHero) {
  const ToolRun r = DungeonPlay({Level("play_trap"), "1R"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "result: failed\n"
            "actions: 1\n"
            "record: 1R\n"
            "equip: Empty\n"
            "has: -\n"
            "grid:\n"
            "######\n"
            "#..T.#\n"
            "#....#\n"
            "#...G#\n"
            "######\n");
}

TEST(DungeonPlayTool, NoActionsPrintsTheStart) {
  // An empty action list is still an argument. Leaving it out altogether is a usage error, as the
  // exit code cases show.
  const ToolRun r = DungeonPlay({Level("play_corridor"), ""});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("grid:")), "result: playing\nactions: 0\nrecord: \nequip: Empty\nhas: -\n");
}

TEST(DungeonPlayTool, ExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* errPart;
  };
  const std::string door = Level("play_door");
  // Status 1 is for an action that is refused, with tokens counted from 1; status 2 is for wrong
  // arguments or a level that cannot be loaded. In the six-token list the first five win the
  // level, as in the first test, so the sixth comes after the end and is refused.
  const Case cases[] = {
      {{door, "1R,9R"}, 1, "token 2"},
      {{door, "1R,walk"}, 1, "token 2"},
      {{door, "4R"}, 1, "token 1"},
      {{door, "1D,1U,2R,1R,1U,1L"}, 1, "token 6"},
      {{door}, 2, "usage"},
      {{door, "1R", "extra"}, 2, "usage"},
      {{"--fast", door, "1R"}, 2, "unknown option --fast"},
      {{"/nonexistent/level.txt", "1R"}, 2, "/nonexistent/level.txt"},
      {{Level("play_bad_border"), "1R"}, 2, "play_bad_border.txt:5:9: "},
  };
  for (const Case& c : cases) {
    const ToolRun r = DungeonPlay(c.args);
    EXPECT_EQ(r.status, c.status) << c.errPart << ": " << r.err;
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    // Nothing may reach standard output on a failure, even when earlier tokens in the list were
    // valid.
    EXPECT_EQ(r.out, "") << c.errPart;
  }
}

}  // namespace
