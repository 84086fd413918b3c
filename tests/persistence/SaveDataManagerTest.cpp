/*
 * Checks that saved progress and settings go through SaveDataManager's static calls into an
 * attached store's JSON cache, and from there to the save file only on an explicit write. A test
 * attaches a store with Use, saves, then looks both at what loads back and at the store's own
 * cache, written text and recorded calls. Most tests run against a store in memory, while the last
 * two use real files in a temporary directory to cover restarts and deletion. The attached store
 * is shared static state, so both fixtures call Init before a test and Detach after it. Log lines
 * are collected too, since a repaired value must be reported and a clean load must stay silent.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveDataManager.h"
#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/SaveStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Some tests below spell the count out, as index 149 for the last level and as "cut to 150" in a
// log message, so they have to change together with it.
constexpr int kCount = SaveDataManager::kLevelCount;

// Collects log output for the assertions. The sinks it hands out point back at this object, so it
// must stay in place and outlive whatever holds one.
struct LogLines {
  std::vector<std::string> lines;
  engine::LogSink Sink() {
    // Each line is copied into a string because a string_view does not keep its text alive after
    // the call.
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
  // Counts matching lines, not matches: a line that holds the part twice still adds one.
  int CountContaining(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

// Builds a full-length flag array: Flags({0, 3}) has kCount entries with 0 and 3 true, and
// Flags({}) is all false. The indices are not checked, so they must lie in 0 to kCount - 1.
std::vector<bool> Flags(std::initializer_list<int> trueAt) {
  std::vector<bool> flags(kCount, false);
  for (int i : trueAt) flags[static_cast<std::size_t>(i)] = true;
  return flags;
}

// The best results array with one entry set.
template <class T>
std::vector<T> OneEntry(int index, T value) {
  // T{} is 0 for counts and an empty string for action details, the same values a level without a
  // saved result loads as.
  std::vector<T> all(kCount, T{});
  all[static_cast<std::size_t>(index)] = value;
  return all;
}

// Gives every test a fresh, empty memory store with the manager attached to it and both logging
// into the same list.
class SaveDataManagerTest : public ::testing::Test {
 protected:
  SaveDataManagerTest() : store(log.Sink()) {}
  void SetUp() override {
    SaveDataManager::Init();
    SaveDataManager::Use(store, log.Sink());
  }
  // Runs before the fixture's members are destroyed, so the manager lets go of the store while it
  // still exists.
  void TearDown() override { SaveDataManager::Detach(); }

  // Starts the run from a save file holding text.
  void LoadFile(const std::string& text) { ASSERT_TRUE(store.LoadText(text)); }

  // Must be declared before store: members are built in this order, and the store's constructor
  // takes a sink that points at log. Destruction runs in reverse, so the store goes first.
  LogLines log;
  engine::MemorySaveStore store;
};

}  // namespace

TEST_F(SaveDataManagerTest, FirstRunGivesANewGame) {
  // A new game shows and unlocks level 0 alone and has nothing cleared. Later tests count on this
  // entry when they expect Flags({0, 3}) after saving only 3.
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelShowData(), Flags({0}));
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelUnlockData(), Flags({0}));
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelClearData(), Flags({}));
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelHasCrownData(), Flags({}));
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(), std::vector<int>(kCount, 0));
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(0), 0);
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(149), "");

  EXPECT_EQ(SaveDataManager::LoadMasterVolume(), 1.0f);
  // EXPECT_EQ compares floats exactly, so the default has to be the very same float as this
  // literal, not just a close one.
  EXPECT_EQ(SaveDataManager::LoadMusicVolume(), 0.307f);
  EXPECT_EQ(SaveDataManager::LoadSFXVolume(), 0.406f);
  EXPECT_TRUE(SaveDataManager::LoadCurrentFrameRateData());
  EXPECT_FALSE(SaveDataManager::LoadCurrentPromptOnRestartData());
  EXPECT_EQ(SaveDataManager::LoadScreenSettingData(), 4);
  EXPECT_EQ(SaveDataManager::LoadLastLevelIndex(), 2);
  EXPECT_FALSE(SaveDataManager::LoadHasShowedDialogue());
  EXPECT_FALSE(SaveDataManager::LoadHasShowedEndDialogue());
  EXPECT_FALSE(SaveDataManager::LoadIfFinalLevelCleared());
  EXPECT_EQ(SaveDataManager::LoadCurrentLanguageData(), "");

  // A missing key is an ordinary first run and is not logged, unlike a key whose value has the
  // wrong type or length.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(store.Cache().empty()) << "loading defaults writes nothing";
}

// Each save lands under its own key with the value as stored, and loads back.
TEST_F(SaveDataManagerTest, EachValueIsSavedUnderItsKey) {
  // One row per key. Each saved value differs from that key's default, for example 37 against 2
  // for the last level, so a load that fell back to the default would fail its row.
  struct Case {
    const char* key;
    std::function<void()> save;
    // The volumes 0.5, 0.25 and 0.0 are exact in both float and double, so comparing them with the
    // cached number needs no tolerance.
    json stored;
    std::function<bool()> loadsBack;
  } cases[] = {
      {"HasShowedDialogue", [] { SaveDataManager::SaveHasShowedDialogue(true); }, true,
       [] { return SaveDataManager::LoadHasShowedDialogue(); }},
      {"HasShowedEndDialogue", [] { SaveDataManager::SaveHasShowedEndDialogue(true); }, true,
       [] { return SaveDataManager::LoadHasShowedEndDialogue(); }},
      {"LastLevelIndex", [] { SaveDataManager::SaveLastLevelIndex(37); }, 37,
       [] { return SaveDataManager::LoadLastLevelIndex() == 37; }},
      {"CurrentLanguage", [] { SaveDataManager::SaveCurrentLanguageData("Japanese"); }, "Japanese",
       [] { return SaveDataManager::LoadCurrentLanguageData() == "Japanese"; }},
      {"CurrentFrameRate", [] { SaveDataManager::SaveCurrentFrameRateData(false); }, false,
       [] { return !SaveDataManager::LoadCurrentFrameRateData(); }},
      {"CurrentPromptOnRestart", [] { SaveDataManager::SaveCurrentPromptOnRestartData(true); }, true,
       [] { return SaveDataManager::LoadCurrentPromptOnRestartData(); }},
      {"ScreenSettingData", [] { SaveDataManager::SaveScreenSettingData(1); }, 1,
       [] { return SaveDataManager::LoadScreenSettingData() == 1; }},
      {"MasterVolume", [] { SaveDataManager::SaveMasterVolume(0.5f); }, 0.5,
       [] { return SaveDataManager::LoadMasterVolume() == 0.5f; }},
      {"MusicVolume", [] { SaveDataManager::SaveMusicVolume(0.25f); }, 0.25,
       [] { return SaveDataManager::LoadMusicVolume() == 0.25f; }},
      {"SFXVolume", [] { SaveDataManager::SaveSFXVolume(0.0f); }, 0.0,
       [] { return SaveDataManager::LoadSFXVolume() == 0.0f; }},
      {"IfFinalLevelCleared", [] { SaveDataManager::SaveFinalLevelCleared(); }, true,
       [] { return SaveDataManager::LoadIfFinalLevelCleared(); }},
      {"PlayerLevelShowData", [] { SaveDataManager::SavePlayerLevelShowData(3); }, json(Flags({0, 3})),
       [] { return SaveDataManager::LoadPlayerLevelShowData() == Flags({0, 3}); }},
      {"PlayerLevelUnlockData", [] { SaveDataManager::SavePlayerLevelUnlockData(4); }, json(Flags({0, 4})),
       [] { return SaveDataManager::LoadPlayerLevelUnlockData() == Flags({0, 4}); }},
      {"PlayerLevelClearData", [] { SaveDataManager::SavePlayerLevelClearData(5); }, json(Flags({5})),
       [] { return SaveDataManager::LoadPlayerLevelClearData() == Flags({5}); }},
      {"PlayerLevelHasCrownData", [] { SaveDataManager::SavePlayerLevelHasCrownData(149); }, json(Flags({149})),
       [] { return SaveDataManager::LoadPlayerLevelHasCrownData() == Flags({149}); }},
      {"PlayerBestActionCounts", [] { SaveDataManager::SavePlayerBestActionCounts(2, 19); }, json(OneEntry(2, 19)),
       [] { return SaveDataManager::LoadPlayerBestActionCounts(2) == 19; }},
      {"PlayerBestActionsDetailData", [] { SaveDataManager::SavePlayerBestActionsDetail(2, "1R,1U"); },
       json(OneEntry(2, std::string("1R,1U"))),
       [] { return SaveDataManager::LoadPlayerBestActionsDetail(2) == "1R,1U"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Empties the cache between rows, so the size of 1 checked below proves that the save touched
    // no key but its own.
    store.DeleteAll();
    c.save();
    ASSERT_EQ(store.Cache().size(), 1u);
    // Checked before the lookup below because indexing a JSON object with an absent key does not
    // report the absence.
    ASSERT_TRUE(store.Cache().contains(c.key));
    EXPECT_EQ(store.Cache()[c.key], c.stored);
    EXPECT_TRUE(c.loadsBack());
  }
  EXPECT_EQ(store.WriteCount(), 0) << "saves change only the cache";
}

TEST_F(SaveDataManagerTest, PerIndexSavesLeaveOtherEntriesAlone) {
  // The vector overload replaces the whole array, while the int overload on the next line turns on
  // a single flag and keeps the rest.
  SaveDataManager::SavePlayerLevelShowData(Flags({0, 1, 2, 40}));
  SaveDataManager::SavePlayerLevelShowData(7);
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelShowData(), Flags({0, 1, 2, 7, 40}));

  // Flags only ever become true; a saved false at entry 0 stays false.
  SaveDataManager::SavePlayerLevelUnlockData(Flags({9}));
  // Level 9 is already true here; saving it again changes nothing.
  SaveDataManager::SavePlayerLevelUnlockData(9);
  SaveDataManager::SavePlayerLevelUnlockData(10);
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelUnlockData(), Flags({9, 10}));

  SaveDataManager::SavePlayerLevelClearData(7);
  SaveDataManager::SavePlayerLevelClearData(8);
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelClearData(), Flags({7, 8}));

  SaveDataManager::SavePlayerBestActionCounts(7, 12);
  SaveDataManager::SavePlayerBestActionCounts(8, 30);
  // A second save for the same level replaces the first, 12 by 11, while level 8 keeps its 30.
  SaveDataManager::SavePlayerBestActionCounts(7, 11);
  std::vector<int> counts = OneEntry(7, 11);
  counts[8] = 30;
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(), counts);

  SaveDataManager::SavePlayerBestActionsDetail(7, "1R");
  SaveDataManager::SavePlayerBestActionsDetail(149, "2U,2D");
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(7), "1R");
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(8), "");
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(149), "2U,2D");
  // Saving two entries still stores one string per level, with empty strings for the levels in
  // between.
  EXPECT_EQ(store.Cache()["PlayerBestActionsDetailData"].size(), static_cast<std::size_t>(kCount));
}

TEST_F(SaveDataManagerTest, IndicesOutsideTheArraysAreIgnored) {
  // The nearest invalid index on each side: the valid range is 0 to kCount - 1.
  for (int index : {-1, kCount}) {
    SCOPED_TRACE(index);
    SaveDataManager::SavePlayerLevelShowData(index);
    SaveDataManager::SavePlayerLevelHasCrownData(index);
    SaveDataManager::SavePlayerBestActionCounts(index, 5);
    SaveDataManager::SavePlayerBestActionsDetail(index, "1R");
    // An ignored index must not even leave a default array behind under its key.
    EXPECT_TRUE(store.Cache().empty());
    // Loading outside the range gives the same answer as a level with no result, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(index), 0);
    EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(index), "");
  }
}

TEST_F(SaveDataManagerTest, OnlyTheExplicitWriteReachesTheFile) {
  // A win's bookkeeping and the options' settings, then the level choice alone.
  SaveDataManager::SavePlayerLevelClearData(3);
  SaveDataManager::SavePlayerBestActionCounts(3, 9);
  SaveDataManager::SaveCurrentFrameRateData(false);
  SaveDataManager::SaveMasterVolume(0.8f);
  SaveDataManager::SaveLastLevelIndex(3);
  EXPECT_EQ(store.WriteCount(), 0);

  EXPECT_TRUE(SaveDataManager::StoreCachedDataToFile());
  EXPECT_EQ(store.WriteCount(), 1);
  // Parses the text of the write itself, not the cache, which can already be ahead of it.
  const json written = json::parse(store.WrittenText());
  EXPECT_EQ(written["LastLevelIndex"], 3);
  EXPECT_EQ(written["CurrentFrameRate"], false);

  // From here the cache holds 8 while the written text still holds 3.
  SaveDataManager::SaveLastLevelIndex(8);
  EXPECT_EQ(store.WriteCount(), 1);
  EXPECT_EQ(json::parse(store.WrittenText())["LastLevelIndex"], 3) << "reaches the file with the next write";
}

TEST_F(SaveDataManagerTest, AFailedWriteIsRetriedWithoutDeletingTheSave) {
  SaveDataManager::SaveLastLevelIndex(5);
  ASSERT_TRUE(SaveDataManager::StoreCachedDataToFile());

  SaveDataManager::SaveLastLevelIndex(6);
  // One failure uses up the first attempt; the second attempt inside the same call succeeds, so
  // the call returns true and 6 gets written.
  store.FailNextWrites(1, "disk full");
  EXPECT_TRUE(SaveDataManager::StoreCachedDataToFile());
  // Has to be counted before the next failures, since they add to the same log.
  EXPECT_EQ(log.CountContaining("Exception when store cached file: disk full"), 1);
  EXPECT_EQ(store.Calls().Count("DeleteSaveFile"), 0u);
  EXPECT_EQ(json::parse(store.WrittenText())["LastLevelIndex"], 6);

  SaveDataManager::SaveLastLevelIndex(7);
  // Two failures use up both attempts. A third would have gone through, so the false result also
  // shows that the call tries twice and then gives up.
  store.FailNextWrites(2, "disk full");
  EXPECT_FALSE(SaveDataManager::StoreCachedDataToFile());
  EXPECT_EQ(store.Calls().Count("DeleteSaveFile"), 0u);
  EXPECT_TRUE(store.HasFile());
  EXPECT_EQ(json::parse(store.WrittenText())["LastLevelIndex"], 6) << "the last good save stays";
}

TEST_F(SaveDataManagerTest, DataDeletionLeavesAnEmptyFile) {
  SaveDataManager::SavePlayerLevelShowData(12);
  SaveDataManager::SavePlayerLevelClearData(12);
  SaveDataManager::SaveMusicVolume(0.9f);
  SaveDataManager::SaveHasShowedDialogue(true);
  ASSERT_TRUE(SaveDataManager::StoreCachedDataToFile());

  SaveDataManager::DeleteSaveDataFile();
  EXPECT_FALSE(store.HasFile());
  // Writes the empty object straight away: the file exists again below without a call to
  // StoreCachedDataToFile.
  SaveDataManager::CreateNewEmptyFileAndCache();
  // Init runs here with the store still attached; the loads below show that it brings none of the
  // deleted values back.
  SaveDataManager::Init();
  EXPECT_TRUE(store.HasFile());
  EXPECT_EQ(store.WrittenText(), "{}");
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelShowData(), Flags({0}));
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelClearData(), Flags({}));
  EXPECT_EQ(SaveDataManager::LoadMusicVolume(), 0.307f);
  EXPECT_FALSE(SaveDataManager::LoadHasShowedDialogue());

  // 2 is also the default, yet it is stored like any other value. Being the only key in the
  // written text, it proves that the old entries have left the cache too.
  SaveDataManager::SaveLastLevelIndex(2);
  ASSERT_TRUE(SaveDataManager::StoreCachedDataToFile());
  EXPECT_EQ(json::parse(store.WrittenText()), json({{"LastLevelIndex", 2}}));
}

// A value of another type takes its default; the repair is logged once, naming the key.
TEST_F(SaveDataManagerTest, MistypedValuesTakeTheirDefaults) {
  // Near misses are not converted: the 0 for the frame rate does not become false, nor the true
  // for the effects volume 1.0. One bad entry drops its whole array, so the 3 in [3, 4.5] loads as
  // 0. Cutting 2.5 down would also give the default 2, so for that key only the log check shows
  // that the value was refused.
  LoadFile(R"({
    "HasShowedDialogue": "yes", "LastLevelIndex": 2.5, "CurrentLanguage": 7, "CurrentFrameRate": 0,
    "ScreenSettingData": [1], "MasterVolume": "loud", "MusicVolume": null, "SFXVolume": true,
    "IfFinalLevelCleared": {}, "PlayerLevelShowData": [true, 1, false], "PlayerLevelClearData": "all",
    "PlayerBestActionCounts": [3, 4.5], "PlayerBestActionsDetailData": ["1R", null],
    "PlayerLevelHasCrownData": 12
  })");
  // The second pass loads everything again, to show that a repair gives the same value each time
  // but is logged only the first time.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_FALSE(SaveDataManager::LoadHasShowedDialogue());
    EXPECT_EQ(SaveDataManager::LoadLastLevelIndex(), 2);
    EXPECT_EQ(SaveDataManager::LoadCurrentLanguageData(), "");
    EXPECT_TRUE(SaveDataManager::LoadCurrentFrameRateData());
    EXPECT_EQ(SaveDataManager::LoadScreenSettingData(), 4);
    EXPECT_EQ(SaveDataManager::LoadMasterVolume(), 1.0f);
    EXPECT_EQ(SaveDataManager::LoadMusicVolume(), 0.307f);
    EXPECT_EQ(SaveDataManager::LoadSFXVolume(), 0.406f);
    EXPECT_FALSE(SaveDataManager::LoadIfFinalLevelCleared());
    EXPECT_EQ(SaveDataManager::LoadPlayerLevelShowData(), Flags({0}));
    EXPECT_EQ(SaveDataManager::LoadPlayerLevelClearData(), Flags({}));
    EXPECT_EQ(SaveDataManager::LoadPlayerLevelHasCrownData(), Flags({}));
    EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(0), 0);
    EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(0), "");
  }
  for (const char* key : {"HasShowedDialogue", "LastLevelIndex", "CurrentLanguage", "CurrentFrameRate",
                          "ScreenSettingData", "MasterVolume", "MusicVolume", "SFXVolume", "IfFinalLevelCleared",
                          "PlayerLevelShowData", "PlayerLevelClearData", "PlayerLevelHasCrownData",
                          "PlayerBestActionCounts", "PlayerBestActionsDetailData"}) {
    // The surrounding quotes make the search match the complete key name as the message prints it.
    EXPECT_EQ(log.CountContaining(std::string("\"") + key + "\""), 1) << key;
  }
  // Fourteen mistyped keys with one line each, so nothing else was logged, such as an extra line
  // about array length.
  EXPECT_EQ(log.lines.size(), 14u);
}

TEST_F(SaveDataManagerTest, ArraysOfTheWrongLengthArePaddedOrCut) {
  json file = json::object();
  file["PlayerLevelShowData"] = {false, true};
  // With no entries at all, every flag comes from the defaults, which is why level 0 ends up
  // unlocked.
  file["PlayerLevelUnlockData"] = json::array();
  file["PlayerLevelClearData"] = std::vector<bool>(200, true);
  file["PlayerBestActionCounts"] = {5, 6, 7};
  file["PlayerBestActionsDetailData"] = {"1R"};
  LoadFile(file.dump());

  // Entry 0 was saved as false and stays false; the default true for level 0 would only fill it if
  // the array did not reach that far.
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelShowData(), Flags({1})) << "the saved entries stay as they were";
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelUnlockData(), Flags({0})) << "padding takes the defaults";
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelClearData(), std::vector<bool>(kCount, true));
  std::vector<int> counts(kCount, 0);
  counts[0] = 5;
  counts[1] = 6;
  counts[2] = 7;
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(), counts);
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(0), "1R");
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(1), "");

  // A per-index save writes the repaired array back at full length.
  SaveDataManager::SavePlayerLevelShowData(7);
  EXPECT_EQ(store.Cache()["PlayerLevelShowData"], json(Flags({1, 7})));
  // Index 140 lies far beyond the three saved counts. It is accepted because the array is brought
  // to full length before the entry is set.
  SaveDataManager::SavePlayerBestActionCounts(140, 3);
  EXPECT_EQ(store.Cache()["PlayerBestActionCounts"].size(), static_cast<std::size_t>(kCount));

  EXPECT_EQ(log.CountContaining("\"PlayerLevelShowData\" holds 2 entries; padded"), 1);
  EXPECT_EQ(log.CountContaining("\"PlayerLevelClearData\" holds 200 entries; cut to 150"), 1);
  // One line for each of the five arrays, although the show flags and the counts were read again
  // by the saves above.
  EXPECT_EQ(log.lines.size(), 5u);
}

TEST_F(SaveDataManagerTest, WholeArraysAreSavedAtTheLevelCount) {
  // A short array is padded here as well, and its own false at entry 0 is kept, so only level 2 is
  // shown.
  SaveDataManager::SavePlayerLevelShowData(std::vector<bool>{false, false, true});
  EXPECT_EQ(store.Cache()["PlayerLevelShowData"], json(Flags({2})));
  SaveDataManager::SavePlayerLevelUnlockData(std::vector<bool>(300, true));
  EXPECT_EQ(store.Cache()["PlayerLevelUnlockData"], json(std::vector<bool>(kCount, true)));
}

// Uses no fixture, because the point is the state after Detach: saves vanish, loads give defaults
// and a write reports failure.
TEST(SaveDataManagerDetached, LoadsDefaultsAndLeavesTheStoreAlone) {
  engine::MemorySaveStore store([](std::string_view) {});
  SaveDataManager::Use(store);
  SaveDataManager::Detach();
  ASSERT_FALSE(SaveDataManager::HasStore());
  SaveDataManager::SavePlayerLevelShowData(3);
  SaveDataManager::SaveLastLevelIndex(9);
  SaveDataManager::CreateNewEmptyFileAndCache();
  SaveDataManager::DeleteSaveDataFile();
  EXPECT_FALSE(SaveDataManager::StoreCachedDataToFile());
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelShowData(), Flags({0}));
  // The 9 saved above is gone, so the manager keeps no values of its own while no store is
  // attached.
  EXPECT_EQ(SaveDataManager::LoadLastLevelIndex(), 2);
  EXPECT_TRUE(store.Cache().empty());
  // Covers the whole test: not even attaching, detaching, creating or deleting left a recorded
  // call on the store.
  EXPECT_TRUE(store.Calls().Calls().empty());
}

namespace {

// Gives each test its own directory on disk. The tests open and attach their stores themselves,
// because they need to control when the file is read.
class SaveDataManagerFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep runs in parallel from sharing a directory.
    dir = fs::temp_directory_path() / ("save-data-" + std::to_string(::getpid()) + "-" + info->name());
    // Clears what an earlier run with the same name may have left; removing a path that does not
    // exist is not an error.
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveDataManager::Init();
  }
  void TearDown() override {
    // The stores are locals of the test bodies and already destroyed by now, so Detach has to work
    // without using the store.
    SaveDataManager::Detach();
    fs::remove_all(dir);
  }
  fs::path dir;
  LogLines log;
};

}  // namespace

TEST_F(SaveDataManagerFileTest, ProgressAndSettingsSurviveARestart) {
  {
    // The inner block ends this store's life before the file is opened again, so the values
    // checked later can only come from disk.
    engine::JsonFileSaveStore store(dir, "SaveFile.json", log.Sink());
    SaveDataManager::Use(store, log.Sink());
    SaveDataManager::SavePlayerLevelShowData(7);
    SaveDataManager::SavePlayerLevelUnlockData(7);
    SaveDataManager::SavePlayerLevelClearData(0);
    SaveDataManager::SavePlayerLevelHasCrownData(0);
    SaveDataManager::SavePlayerBestActionCounts(0, 14);
    SaveDataManager::SavePlayerBestActionsDetail(0, "1R,1U,3L");
    SaveDataManager::SaveMusicVolume(0.307f);
    // Neither volume is exact in binary, so both must come back from the JSON text as the same
    // float. 0.307 is also the music default, which leaves this 0.41 to prove that a volume was
    // really read.
    SaveDataManager::SaveSFXVolume(0.41f);
    // The literal is split because a hex escape takes in every hex digit that follows, so the a of
    // "ais" would become part of it. The two bytes are the UTF-8 form of ç.
    SaveDataManager::SaveCurrentLanguageData("Fran\xC3\xA7" "ais");
    SaveDataManager::SaveLastLevelIndex(7);
    ASSERT_TRUE(SaveDataManager::StoreCachedDataToFile());
    SaveDataManager::Detach();
  }
  engine::JsonFileSaveStore reopened(dir, "SaveFile.json", log.Sink());
  // The constructor reads the file; if that failed, every check below would only be looking at
  // defaults.
  ASSERT_EQ(reopened.LastLoadResult(), engine::SaveLoadResult::Loaded);
  SaveDataManager::Use(reopened, log.Sink());
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelShowData(), Flags({0, 7}));
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelUnlockData(), Flags({0, 7}));
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelClearData(), Flags({0}));
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelHasCrownData(), Flags({0}));
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(0), 14);
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(0), "1R,1U,3L");
  EXPECT_EQ(SaveDataManager::LoadMusicVolume(), 0.307f);
  EXPECT_EQ(SaveDataManager::LoadSFXVolume(), 0.41f);
  EXPECT_EQ(SaveDataManager::LoadCurrentLanguageData(), "Fran\xC3\xA7" "ais");
  EXPECT_EQ(SaveDataManager::LoadLastLevelIndex(), 7);
  // The arrays were written at full length and with the right types, so reading them back needs no
  // repair.
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveDataManagerFileTest, EmptyFileAfterDeletionAndRepairsNameTheFile) {
  {
    // The block closes the stream, which flushes the text to disk before the store opens the file.
    std::ofstream out(dir / "SaveFile.json");
    out << R"({"PlayerLevelClearData": [true], "MasterVolume": 0.5})";
  }
  engine::JsonFileSaveStore store(dir, "SaveFile.json", log.Sink());
  SaveDataManager::Use(store, log.Sink());
  // The single saved entry is padded to full length, and that is the one repair logged. The volume
  // is valid and adds no line.
  EXPECT_EQ(SaveDataManager::LoadPlayerLevelClearData(), Flags({0}));
  ASSERT_EQ(log.lines.size(), 1u);
  // With a store on disk the repair message carries the full path as well as the key.
  EXPECT_NE(log.lines[0].find((dir / "SaveFile.json").string()), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("\"PlayerLevelClearData\""), std::string::npos) << log.lines[0];

  SaveDataManager::DeleteSaveDataFile();
  EXPECT_FALSE(fs::exists(store.FilePath()));
  SaveDataManager::CreateNewEmptyFileAndCache();
  // Reads the file directly, so the check does not depend on what the store believes it wrote.
  std::ifstream in(store.FilePath());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "{}");
  // The file had 0.5 before the deletion; getting 1.0 shows that the cache was emptied along with
  // the file.
  EXPECT_EQ(SaveDataManager::LoadMasterVolume(), 1.0f);
}
