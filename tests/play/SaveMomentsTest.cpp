// When the save file is written, and what a played win leaves in it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MainSceneFixture.h"

namespace {

// Saved values are collected in memory, and the win is what writes them out. The write count is
// checked after start-up, after a failed and restarted attempt, at the moment of the win's event,
// and back on the map.
TEST(SaveMoments, OnlyAWinWritesTheFileAndBeforeItIsAnnounced) {
  MainSceneFixture s;
  EXPECT_EQ(s.saveStore->WriteCount(), 0) << "start-up writes nothing";
  // Starts at -1 so that an event that never came is told apart from one sent before any write,
  // which would leave 0.
  int writesWhenAnnounced = -1;
  const engine::EventToken watch = GameManager::OnEventSent.Subscribe([&](std::string_view e) {
    if (e == "State/GoLevelClearedTween") writesWhenAnnounced = s.saveStore->WriteCount();
  });

  // Choosing a level, failing on the trap, undoing and restarting change no file.
  SaveDataManager::SaveLastLevelIndex(s.IndexOf("1"));
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.Play("D"));
  EXPECT_EQ(s.State(), "Failed");
  s.input().Press("Undo");
  ASSERT_TRUE(s.engine().RunUntil([&] { return s.State() == "InGame"; }, 600));
  s.flow->SendEvent("GoRestart");
  ASSERT_TRUE(s.RunUntilState("InGame"));
  EXPECT_EQ(s.saveStore->WriteCount(), 0);

  ASSERT_TRUE(s.WinRoomIn(4));
  EXPECT_EQ(s.saveStore->WriteCount(), 1);
  EXPECT_EQ(writesWhenAnnounced, 1);
  // The event belongs to the class and not to this scene, so the handler has to go before the
  // local variables it captures do.
  GameManager::OnEventSent.Unsubscribe(watch);

  const nlohmann::json file = nlohmann::json::parse(s.saveStore->WrittenText());
  EXPECT_TRUE(file["PlayerLevelClearData"][0].get<bool>());
  EXPECT_EQ(file["PlayerBestActionCounts"][0].get<int>(), 4);
  EXPECT_EQ(file["PlayerBestActionsDetailData"][0].get<std::string>(), "1R,1L,1R,1D");
  EXPECT_EQ(file["LastLevelIndex"].get<int>(), 0);  // an earlier save reaches the file with the win

  ASSERT_TRUE(s.BackToMap());
  EXPECT_EQ(s.saveStore->WriteCount(), 1);
}

// The file's text is the only thing passed between the runs. The inner scope destroys the first
// scene before the second is built, so nothing kept in memory can stand in for saved data.
TEST(SaveMoments, ASecondRunStartsFromTheWrittenFile) {
  std::string written;
  {
    MainSceneFixture first;
    ASSERT_TRUE(first.OpenLevel("1"));
    ASSERT_TRUE(first.WinRoomIn(2));
    // Taken out as a string because the store goes away with the first scene.
    written = first.saveStore->WrittenText();
  }
  MainSceneFixture second(written);
  EXPECT_TRUE(second.Record(0).hasGetClear);
  EXPECT_TRUE(second.Record(0).hasGetCrown);
  EXPECT_TRUE(second.Record(1).isUnlock);
  EXPECT_EQ(second.gm->Progress().clearCounts, 1);
  EXPECT_EQ(second.gm->Progress().crownCounts, 1);
  ASSERT_TRUE(second.OpenLevel("1"));
  EXPECT_EQ(second.gm->PlayerBestActionCounts(), 2);
  EXPECT_EQ(second.gm->PlayerBestActionsDetail(), "1R,1D");
}

// Deletion has to reach the file, the running totals and the level records alike. The neighbour
// unlocked by the win is locked again, while the first level is shown and unlocked so that a new
// game can begin.
TEST(SaveMoments, DeletingTheDataStartsANewGame) {
  MainSceneFixture s;
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.WinRoomIn(2));
  ASSERT_TRUE(s.BackToMap());
  int wipes = 0;
  const engine::EventToken t = LevelMapManager::ClearAllRoadsAndZonesAction.Subscribe([&] { ++wipes; });
  s.gm->DeleteData();
  LevelMapManager::ClearAllRoadsAndZonesAction.Unsubscribe(t);
  EXPECT_EQ(s.saveStore->WrittenText(), "{}");
  EXPECT_EQ(wipes, 1);
  EXPECT_EQ(s.gm->Progress().clearCounts, 0);
  EXPECT_EQ(s.gm->Progress().crownCounts, 0);
  EXPECT_EQ(s.gm->Progress().actionsEqualToStandardCounts, 0);
  EXPECT_FALSE(s.Record(0).hasGetClear);
  EXPECT_FALSE(s.Record(1).isUnlock);
  EXPECT_TRUE(s.Record(0).isShow && s.Record(0).isUnlock);  // a new game's first level
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(0), 0);
}

}  // namespace
