// The cleared screen's flags and their sounds, and the best moves and dungeon information panels.
#include "MainFlowFixture.h"

#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/Image.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Text.h"
#include "screens/ClearedUIManager.h"

namespace {

using B = InputButtonName;

class ResultScreens : public MainFlowTest {
 public:
  // A new game up to the first level's start.
  void ToFirstLevel() {
    realtime = true;  // the flags' timing is what is tested
    Launch();
    input().PressAnyKey();
    ASSERT_TRUE(scene->RunUntilState("Dialogue"));
    ASSERT_TRUE(ThroughDialogue());
  }
  engine::HeadlessAudioMixer& mixer() { return dynamic_cast<engine::HeadlessAudioMixer&>(scene->engine().audio()); }
  // The flag and clear sounds since the log was cleared, in order.
  std::vector<std::string> FlagSounds() const {
    std::vector<std::string> out;
    for (const auto& c : const_cast<ResultScreens*>(this)->mixer().Calls().Calls()) {
      if (c.op == "PlaySound" && (c.name == "LevelClear" || c.name == "GetClearFlag" || c.name == "GetCrownFlag")) out.push_back(c.name);
    }
    return out;
  }
  engine::Image& Flag(const char* name) {
    return *scene->engine().ui().FindView("Game", "Cleared")->FindImage(std::string("Panel/") + name);
  }
  std::string Shown(const std::string& view, const std::string& path) {
    const engine::Text* text = scene->engine().ui().FindView("Game", view)->FindText(path);
    const engine::LocalizationService& l = scene->engine().localization();
    return l.HasTranslation(text->translationKey) ? l.GetTranslation(text->translationKey) : l.SubstituteTokens(text->text);
  }
  void Win() {
    ASSERT_TRUE(PressTo(B::Horizontal, "InGame"));
    mixer().Calls().Clear();
    ASSERT_TRUE(PressTo(B::Vertical, "Cleard", -1.0f));
  }
};

TEST_F(ResultScreens, AFirstWinWithinParTurnsTheClearFlagThenTheCrownEachWithItsSound) {
  ToFirstLevel();
  Win();
  // The screen opens on the flags the level had before.
  EXPECT_EQ(Flag("ClearFlag").sprite, "ui_flag_clear_empty");
  EXPECT_EQ(Flag("CrownFlag").sprite, "ui_flag_crown_empty");
  EXPECT_EQ(FlagSounds(), std::vector<std::string>{"LevelClear"});

  // 0.5 s, then the clear flag's 0.1 s shrink: it comes back won while the crown still waits.
  scene->engine().RunFrames(38);
  EXPECT_EQ(Flag("ClearFlag").sprite, "ui_flag_clear");
  EXPECT_EQ(Flag("CrownFlag").sprite, "ui_flag_crown_empty");
  EXPECT_EQ(FlagSounds(), (std::vector<std::string>{"LevelClear", "GetClearFlag"}));

  // The crown turns only once the clear flag has settled (0.25 s more, then its own shrink).
  scene->engine().RunFrames(30);
  EXPECT_EQ(Flag("CrownFlag").sprite, "ui_flag_crown");
  EXPECT_EQ(FlagSounds(), (std::vector<std::string>{"LevelClear", "GetClearFlag", "GetCrownFlag"}));
  scene->engine().RunFrames(30);
  EXPECT_FLOAT_EQ(Flag("ClearFlag").transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(Flag("CrownFlag").transform().localScale.x, 1.0f);

  // A win that earns nothing new: both flags full from the start, no flag sound.
  ASSERT_TRUE(PressTo(B::Restart, "InGame"));
  Win();
  scene->engine().RunFrames(90);
  EXPECT_EQ(Flag("ClearFlag").sprite, "ui_flag_clear");
  EXPECT_EQ(Flag("CrownFlag").sprite, "ui_flag_crown");
  EXPECT_EQ(FlagSounds(), std::vector<std::string>{"LevelClear"});
}

TEST_F(ResultScreens, LeavingTheClearedScreenBeforeTheFlagTurnsSilencesItsSound) {
  ToFirstLevel();
  Win();
  ASSERT_TRUE(PressTo(B::Restart, "InGame"));
  scene->engine().RunFrames(90);
  EXPECT_EQ(Flag("ClearFlag").sprite, "ui_flag_clear") << "the picture still changes";
  EXPECT_EQ(FlagSounds(), std::vector<std::string>{"LevelClear"});
}

TEST_F(ResultScreens, TheBestMovesPanelShowsTheCountAndTheSolutionAsPictures) {
  ToFirstLevel();
  Win();
  ASSERT_TRUE(PressTo(B::ViewDetail, "BestDetail"));
  EXPECT_EQ(Shown("BestDetail", "Panel/Count"), "2 moves");
  EXPECT_EQ(Shown("BestDetail", "Panel/Detail"), "<sprite=113><sprite=111>");
}

TEST_F(ResultScreens, TheDungeonInformationPanelShowsAllNineValues) {
  ToFirstLevel();
  Win();
  ASSERT_TRUE(PressTo(B::Back, "LevelMap"));
  ASSERT_TRUE(PressTo(B::Info, "DungeonInfo"));
  const std::pair<const char*, const char*> rows[] = {
      {"FinalLevelValue", "-"},   {"GeneralLevelsValue", "1%"}, {"SecretLevelsValue", "0%"},
      {"CompletionValue", "1% (1)"}, {"CrownCollectionValue", "1% (1)"}, {"AboveParValue", "0"},
      {"AtParValue", "1"},        {"BelowParValue", "0"},       {"TotalParValue", "+0"},
  };
  for (const auto& [row, value] : rows) EXPECT_EQ(Shown("DungeonInfo", std::string("Panel/") + row), value) << row;
}

}  // namespace
