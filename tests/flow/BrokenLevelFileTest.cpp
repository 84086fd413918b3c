// A level file that does not load, met on each way the whole game enters a level: after the opening
// dialogue, on a restart, on a replay of the best solution and when the next level is chosen after a
// win. Every time the map comes back naming the file and the place, with no level left behind, and the
// save file is byte for byte what it was.
#include "MainFlowFixture.h"

namespace {

namespace fs = std::filesystem;
using B = InputButtonName;

// An unknown cell letter on line 4, column 4.
constexpr const char* kBroken = "name: broken\ngrid:\n#####\n#@.X#\n#####\n";

class BrokenLevelFile : public MainFlowTest {
 protected:
  void SetUp() override {
    MainFlowTest::SetUp();
    data = folder / "data";
    fs::create_directories(data);
    const fs::path levels = fs::path(TEST_DATA_DIR) / "flow" / "flow_levels";
    fs::copy_file(levels / "flow_room.txt", data / "one.txt");
    fs::copy_file(levels / "flow_line.txt", data / "two.txt");
    // Level "1" (won by R, D) leads to level "2".
    std::ofstream(data / "catalogue.json") << R"({
  "templates": ["one.txt", "two.txt"],
  "standardActionsText": "",
  "list": [
    null,
    null,
    {"template": "one.txt", "originalIndex": 0, "levelName": "1", "standardActions": 2, "type": "Normal",
     "neighbor": [3], "exitDirection": "RightUp"},
    {"template": "two.txt", "originalIndex": 1, "levelName": "2", "standardActions": 1, "type": "Normal",
     "neighbor": [2], "exitDirection": "RightUp"},
    null
  ]
})";
    cataloguePath = (data / "catalogue.json").string();
  }

  void Break(const std::string& file) { std::ofstream(data / file, std::ios::trunc) << kBroken; }

  std::string SaveText() const {
    std::ifstream in(folder / "SaveFile.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A new game through the opening dialogue, as far as the flow goes.
  void OpeningDialogue() {
    Launch();
    input().PressAnyKey();
    ASSERT_TRUE(scene->RunUntilState("Dialogue"));
    for (int i = 0; i < 40 && State() == "Dialogue"; ++i) {
      input().Press(B::Select);
      scene->engine().Frame();
    }
  }

  void WinTheFirstLevel() {
    ASSERT_NO_FATAL_FAILURE(OpeningDialogue());
    ASSERT_TRUE(scene->RunUntilState("InGame")) << State();
    ASSERT_TRUE(PressTo(B::Horizontal, "InGame"));
    ASSERT_TRUE(PressTo(B::Vertical, "Cleard", -1.0f));
  }

  // Back on the map by way of its fade, saying why; nothing of the level is left on screen.
  void ExpectBackOnTheMap(const std::string& file) {
    ASSERT_TRUE(scene->RunUntilState("FadeToLevelMap")) << State();
    ASSERT_TRUE(scene->RunUntilState("LevelMap")) << State();
    EXPECT_EQ(gm().levelLoadFailure.rfind((data / file).string() + ":4:4: ", 0), 0u) << gm().levelLoadFailure;
    EXPECT_EQ(gm().Hero(), nullptr);
    EXPECT_TRUE(Visible("LevelMap"));
    for (const char* view : {"InGame", "Cleared", "BestDetail", "Dialogue"}) EXPECT_FALSE(Visible(view)) << view;
    EXPECT_FALSE(gm().IsOnReplay());
    EXPECT_EQ(gm().globalAssets.sceneTransitionMat.GetFloat("_Fill"), 0.0f) << "the wipe is open";
  }

  fs::path data;
};

TEST_F(BrokenLevelFile, TheFirstLevelAfterTheOpeningDialogue) {
  Break("one.txt");
  std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": false, "LastLevelIndex": 2})";
  const std::string before = SaveText();
  Launch();
  input().PressAnyKey();
  ASSERT_TRUE(scene->RunUntilState("Dialogue"));
  for (int i = 0; i < 40 && State() == "Dialogue"; ++i) {
    input().Press(B::Select);
    scene->engine().Frame();
  }
  ExpectBackOnTheMap("one.txt");
  EXPECT_EQ(SaveText(), before);
  // The map works: with the file mended the level opens from it.
  fs::copy_file(fs::path(TEST_DATA_DIR) / "flow" / "flow_levels" / "flow_room.txt", data / "one.txt",
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(PressTo(B::Select, "InGame")) << State();
  EXPECT_EQ(gm().CurrentLevelName(), "1");
  EXPECT_NE(gm().Hero(), nullptr);
  EXPECT_TRUE(gm().levelLoadFailure.empty());
}

TEST_F(BrokenLevelFile, ARestart) {
  ASSERT_NO_FATAL_FAILURE(OpeningDialogue());
  ASSERT_TRUE(scene->RunUntilState("InGame")) << State();
  ASSERT_TRUE(PressTo(B::Horizontal, "InGame"));
  const std::string before = SaveText();
  Break("one.txt");
  input().Press(B::Restart);
  scene->engine().Frame();
  ExpectBackOnTheMap("one.txt");
  EXPECT_EQ(SaveText(), before);
}

TEST_F(BrokenLevelFile, AReplayOfTheBestSolution) {
  ASSERT_NO_FATAL_FAILURE(WinTheFirstLevel());
  const std::string before = SaveText();
  ASSERT_EQ(SaveFile()["PlayerLevelClearData"][0], true) << before;
  ASSERT_TRUE(PressTo(B::ViewDetail, "BestDetail"));
  ASSERT_TRUE(PressTo(B::Vertical, "BestDetail"));  // to the replay button
  Break("one.txt");
  input().Press(B::Select);
  scene->engine().Frame();
  ExpectBackOnTheMap("one.txt");
  EXPECT_EQ(SaveText(), before);
}

TEST_F(BrokenLevelFile, TheNextLevelChosenAfterAWin) {
  ASSERT_NO_FATAL_FAILURE(WinTheFirstLevel());
  ASSERT_TRUE(PressTo(B::Back, "LevelMap"));
  const std::string before = SaveText();
  Break("two.txt");
  input().Press(B::Horizontal, 1.0f);  // the frame to level "2"
  scene->engine().Frame();
  scene->engine().Frame();
  ASSERT_EQ(State(), "LevelMap");
  input().Press(B::Select);
  scene->engine().Frame();
  ExpectBackOnTheMap("two.txt");
  EXPECT_EQ(gm().CurrentLevelName(), "2");
  EXPECT_EQ(SaveText(), before);
}

}  // namespace
