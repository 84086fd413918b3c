/*
 * Checks the save store in memory and then on disk: values are set, written by Flush, read back
 * and compared with what went in. The in-memory tests cover types, defaults, rejected text and the
 * retry after a failed write. The file tests follow a save through its backup, the copies set
 * aside when it is broken or wiped, and a writer process killed while it runs. They share a
 * fixture that gives each test its own folder and a captured log. A store has to be gone before
 * another one on the same folder can write.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/SaveStore.h"

namespace fs = std::filesystem;
using engine::JsonFileSaveStore;
using engine::MemorySaveStore;
using engine::SaveLoadResult;
using engine::SaveValueType;

namespace {

// Collects what a store logs. The sink captures a pointer to this object, so the object must stay
// in place and outlive any store that was given the sink.
struct LogLines {
  std::vector<std::string> lines;
  engine::LogSink Sink() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
  // Substring search, so a test can check the telling part of a message without fixing its whole
  // wording.
  bool Any(std::string_view part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// Binary mode returns the bytes unchanged, which the comparison of a broken save with its kept
// copy depends on.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole content. The stream closes when the function returns, so a store opened next
// sees the full text.
void WriteAll(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

// The second store shares nothing with the first but the written text, so a value can only arrive
// by way of the JSON. The inputs include a negative number, a false, an empty string inside an
// array and a non-ASCII letter.
TEST(SaveStore, ValuesSurviveAWriteAndARead) {
  MemorySaveStore store;
  store.SetInt("LastLevelIndex", -7);
  store.SetFloat("MusicVolume", 0.307f);
  store.SetBool("CurrentFrameRate", false);
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // break, the "a" of "ais" would become part of \xA7.
  store.SetString("CurrentLanguage", "Fran\xC3\xA7" "ais");
  store.SetIntArray("PlayerBestActionCounts", {0, 12, 40});
  store.SetBoolArray("PlayerLevelShowData", {true, false, true});
  store.SetStringArray("PlayerBestActionsDetailData", {"", "1R,2U"});
  ASSERT_TRUE(store.Flush());
  EXPECT_NE(store.WrittenText().find("0.307"), std::string::npos) << "floats are written in their short form";

  MemorySaveStore reread;
  ASSERT_TRUE(reread.LoadText(store.WrittenText()));
  // Starts as true so that the check below proves a successful read clears the flag rather than
  // leaving it untouched.
  bool wrong = true;
  EXPECT_EQ(reread.GetInt("LastLevelIndex", 2, &wrong), -7);
  EXPECT_FALSE(wrong);
  EXPECT_EQ(reread.GetFloat("MusicVolume"), 0.307f);
  EXPECT_FALSE(reread.GetBool("CurrentFrameRate", true));
  EXPECT_EQ(reread.GetString("CurrentLanguage"), "Fran\xC3\xA7" "ais");
  EXPECT_EQ(reread.GetIntArray("PlayerBestActionCounts"), (std::vector<int>{0, 12, 40}));
  EXPECT_EQ(reread.GetBoolArray("PlayerLevelShowData"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(reread.GetStringArray("PlayerBestActionsDetailData"), (std::vector<std::string>{"", "1R,2U"}));
}

// Runs every getter over every kind of value. The flag reports a key that is present with an
// unsuitable type; an absent key also gives the default but does not raise it, so callers can tell
// a new save from a damaged one.
TEST(SaveStore, WrongTypesGiveTheDefaultAndSaySo) {
  MemorySaveStore store;
  // Two numbers are chosen for their range: 10000000000 is above the int maximum of 2147483647,
  // and 1e300 is above the float maximum of about 3.4e38. Both are classed as Other instead of
  // being cut down to fit.
  ASSERT_TRUE(store.LoadText(R"({"int": 5, "big": 10000000000, "float": 0.5, "bool": true, "string": "x",
      "ints": [1, 2], "bools": [true], "strings": ["a"], "empty": [], "mixed": [1, "a"], "floats": [0.5],
      "object": {}, "null": null, "huge": 1e300})"));
  struct Case {
    const char* key;
    SaveValueType type;
  } cases[] = {
      {"int", SaveValueType::Int},           {"big", SaveValueType::Other},         {"float", SaveValueType::Float},
      {"bool", SaveValueType::Bool},         {"string", SaveValueType::String},     {"ints", SaveValueType::IntArray},
      {"bools", SaveValueType::BoolArray},   {"strings", SaveValueType::StringArray}, {"empty", SaveValueType::EmptyArray},
      {"mixed", SaveValueType::Other},       {"floats", SaveValueType::Other},      {"object", SaveValueType::Other},
      {"null", SaveValueType::Other},        {"huge", SaveValueType::Other},        {"absent", SaveValueType::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const SaveValueType t = c.type;
    EXPECT_EQ(store.TypeOf(c.key), t) << engine::SaveValueTypeName(store.TypeOf(c.key));
    const bool present = t != SaveValueType::Missing;
    // An empty array carries no element type, so all three array getters must accept it without
    // raising the flag.
    const bool anyArray = t == SaveValueType::EmptyArray;
    // One flag serves all the calls below, so each getter has to set it in both directions. For
    // "string", GetBool leaves it true and GetString must then bring it back to false.
    bool wrong = false;

    const int i = store.GetInt(c.key, -1, &wrong);
    EXPECT_EQ(wrong, present && t != SaveValueType::Int);
    if (wrong || !present) {
      EXPECT_EQ(i, -1);
    }
    // The one conversion allowed is from int to float: 5 can be read as a float, while 0.5 read as
    // an int counts as a wrong type.
    const float f = store.GetFloat(c.key, -1.5f, &wrong);
    EXPECT_EQ(wrong, present && t != SaveValueType::Int && t != SaveValueType::Float) << "ints read as floats";
    if (wrong || !present) {
      EXPECT_EQ(f, -1.5f);
    }
    store.GetBool(c.key, false, &wrong);
    EXPECT_EQ(wrong, present && t != SaveValueType::Bool);
    const std::string s = store.GetString(c.key, "default", &wrong);
    EXPECT_EQ(wrong, present && t != SaveValueType::String);
    if (wrong || !present) {
      EXPECT_EQ(s, "default");
    }
    const auto ia = store.GetIntArray(c.key, {9}, &wrong);
    EXPECT_EQ(wrong, present && t != SaveValueType::IntArray && !anyArray);
    if (wrong || !present) {
      EXPECT_EQ(ia, std::vector<int>{9});
    }
    store.GetBoolArray(c.key, {}, &wrong);
    EXPECT_EQ(wrong, present && t != SaveValueType::BoolArray && !anyArray);
    store.GetStringArray(c.key, {}, &wrong);
    EXPECT_EQ(wrong, present && t != SaveValueType::StringArray && !anyArray);
  }
}

// Deleting a key that was never set does nothing, and a key keeps no memory of its former type:
// "b" goes from string to int with a plain set.
TEST(SaveStore, KeysAndTheEmptySave) {
  MemorySaveStore store;
  EXPECT_EQ(store.Serialize(), "{}") << "an empty save is the two characters {}";
  store.SetInt("a", 1);
  store.SetString("b", "x");
  EXPECT_TRUE(store.HasKey("a"));
  store.DeleteKey("a");
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  store.SetInt("b", 3);
  EXPECT_EQ(store.TypeOf("b"), SaveValueType::Int) << "setting replaces the type";
  store.DeleteAll();
  EXPECT_EQ(store.Serialize(), "{}");
}

// JSON has no infinity and its strings must be valid UTF-8, so either value could make the whole
// save unwritable or unreadable. The loss has to stay within the one value.
TEST(SaveStore, NonFiniteFloatsAndBrokenTextDoNotBreakTheSave) {
  MemorySaveStore store;
  store.SetFloat("v", std::numeric_limits<float>::infinity());
  store.SetString("s", "bad \xFF byte");
  ASSERT_TRUE(store.Flush());
  MemorySaveStore reread;
  ASSERT_TRUE(reread.LoadText(store.WrittenText()));
  bool wrong = false;
  // The key is still present after the reread but no longer holds a number, hence the default of 1
  // together with a raised flag.
  EXPECT_EQ(reread.GetFloat("v", 1, &wrong), 1.0f);
  EXPECT_TRUE(wrong);
  // Only the four bytes before the invalid one are checked; what takes the place of \xFF is left
  // open.
  EXPECT_EQ(reread.GetString("s").substr(0, 4), "bad ");
}

// Flush makes at most two attempts. With one failure queued, the second attempt succeeds and Flush
// returns true; with two queued, both fail and it returns false.
TEST(SaveStore, FailedWriteIsLoggedAndTriedOnceMore) {
  LogLines log;
  MemorySaveStore store(log.Sink());
  store.SetInt("a", 1);
  store.FailNextWrites(1, "disk full");
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Exception when store cached file: disk full"}));
  EXPECT_EQ(store.WriteCount(), 1);

  store.SetInt("a", 2);
  store.FailNextWrites(2, "disk full");
  EXPECT_FALSE(store.Flush());
  // One line from the first Flush and two from the second, as each failed attempt is logged.
  EXPECT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(store.WriteCount(), 1);
  EXPECT_NE(store.WrittenText().find("\"a\": 1"), std::string::npos) << "the last good save stays";
  // Calls counts attempts and WriteCount counts successes: two Flush calls with two attempts each
  // make 4, of which one succeeded.
  EXPECT_EQ(store.Calls().Count("Write"), 4u);
}

// A rejected text also discards what the store held before, so old values cannot mix with a save
// that failed to load.
TEST(SaveStore, MemoryStoreRejectsBrokenTextNamingTheSource) {
  LogLines log;
  MemorySaveStore store(log.Sink());
  store.SetInt("stale", 1);
  EXPECT_FALSE(store.LoadText("{\"a\": tru}", "fixture"));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("fixture"), std::string::npos);
  // Positions count from 1. In {"a": tru} the letters t, r and u are bytes 7 to 9, and byte 10 is
  // the brace found where the "e" was expected.
  EXPECT_NE(log.lines[0].find("at byte 10"), std::string::npos) << log.lines[0];
  EXPECT_FALSE(store.HasKey("stale")) << "starts empty";
}

// Gives each test an empty folder and a log. The folder name holds the process id and the test
// name, so test processes running side by side do not touch each other's saves.
class JsonFileSaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("save-store-" + std::to_string(::getpid()) + "-" + info->name());
    // Process ids are reused, so a folder left by an earlier run that crashed may bear the same
    // name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code these calls report failure instead of throwing, so a cleanup problem
    // cannot end the test run.
    std::error_code ec;
    // Owner rights are put back first, because a folder without write permission cannot be
    // emptied.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path File() const { return dir_ / "SaveFile.json"; }
  fs::path Backup() const { return dir_ / "SaveFile.json.bak"; }
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      // rfind with position 0 matches only at the start of the name, which makes it a prefix test.
      if (e.path().filename().string().rfind("SaveFile.json.corrupt-", 0) == 0) found.push_back(e.path());
    }
    return found;
  }

  fs::path dir_;
  LogLines log_;
};

// The inner block destroys the first store before the second opens. If both were alive, the second
// would log that the folder is in use and the check for an empty log would fail.
TEST_F(JsonFileSaveStoreTest, FirstRunWritesAndTheNextRunReads) {
  {
    JsonFileSaveStore store(dir_ / "nested", "SaveFile.json", log_.Sink());
    EXPECT_EQ(store.LastLoadResult(), SaveLoadResult::NoFile);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadAll(dir_ / "nested" / "SaveFile.json"), "{}") << "the folder is created; an empty save is {}";
    store.SetInt("LastLevelIndex", 12);
    ASSERT_TRUE(store.Flush());
  }
  JsonFileSaveStore again(dir_ / "nested", "SaveFile.json", log_.Sink());
  EXPECT_EQ(again.LastLoadResult(), SaveLoadResult::Loaded);
  EXPECT_EQ(again.GetInt("LastLevelIndex"), 12);
  EXPECT_TRUE(log_.lines.empty());
  EXPECT_FALSE(fs::exists(again.TempPath()));
}

// The second Flush turns the save with 1 into the backup before the save with 2 takes its place,
// so the backup is exactly one write behind.
TEST_F(JsonFileSaveStoreTest, EachWriteKeepsThePreviousSaveAsBackup) {
  JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
  store.SetInt("v", 1);
  ASSERT_TRUE(store.Flush());
  store.SetInt("v", 2);
  ASSERT_TRUE(store.Flush());
  MemorySaveStore backup;
  ASSERT_TRUE(backup.LoadText(ReadAll(Backup())));
  EXPECT_EQ(backup.GetInt("v"), 1);
}

TEST_F(JsonFileSaveStoreTest, BrokenSaveIsMovedAsideAndTheStoreStartsEmpty) {
  // The first text is 32 bytes long, so its error is at byte 33, one past the end; for the empty
  // file that is byte 1. The binary case passes its length, because the leading zero byte would
  // otherwise end the string at once.
  struct Case {
    const char* name;
    std::string content;
    const char* logged;
  } cases[] = {
      {"cut short", R"({"LastLevelIndex": 4, "MasterVol)", "at byte 33"},
      {"not an object", "[1, 2, 3]", "does not hold a JSON object (found array)"},
      {"empty", "", "at byte 1"},
      {"binary", std::string("\x00\x01\xFE", 3), "cannot be parsed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is emptied for each case, so the single copy expected below can only come from
    // this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.lines.clear();
    WriteAll(File(), c.content);

    JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
    EXPECT_EQ(store.LastLoadResult(), SaveLoadResult::StartedEmpty);
    EXPECT_EQ(store.Serialize(), "{}");
    EXPECT_FALSE(fs::exists(File()));
    const auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(copies[0]), c.content) << "the broken file is kept as it was";
    ASSERT_FALSE(log_.lines.empty());
    // The first line must name the save, the reason and the copy, so that a player's log alone is
    // enough to find the kept file.
    EXPECT_NE(log_.lines[0].find(File().string()), std::string::npos) << log_.lines[0];
    EXPECT_NE(log_.lines[0].find(c.logged), std::string::npos) << log_.lines[0];
    EXPECT_NE(log_.lines[0].find(copies[0].string()), std::string::npos) << log_.lines[0];
    EXPECT_TRUE(log_.Any("starting with an empty save"));
  }
}

// The loop takes far less than a second, so a name made from the time alone would repeat and a
// later copy would replace an earlier one.
TEST_F(JsonFileSaveStoreTest, BrokenSavesInTheSameSecondGetTheirOwnNames) {
  for (int i = 0; i < 3; ++i) {
    WriteAll(File(), "{");
    JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
  }
  EXPECT_EQ(CorruptCopies().size(), 3u);
}

// A backup without a save is not taken for a first run: the progress in it is loaded. The broken
// save here ends right after the colon, where a value has to follow.
TEST_F(JsonFileSaveStoreTest, BackupIsUsedWhenTheSaveIsBrokenOrMissing) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "broken");
    log_.lines.clear();
    fs::remove(File());
    WriteAll(Backup(), R"({"LastLevelIndex": 33})");
    if (!missing) WriteAll(File(), R"({"LastLevelIndex": )");

    JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
    EXPECT_EQ(store.LastLoadResult(), SaveLoadResult::LoadedBackup);
    EXPECT_EQ(store.GetInt("LastLevelIndex"), 33);
    EXPECT_TRUE(log_.Any("the backup " + Backup().string())) << ::testing::PrintToString(log_.lines);
    if (missing) {
      EXPECT_TRUE(log_.Any("is missing"));
    }
  }
}

// The first Flush finds no save to keep, since the broken one was moved aside. The second has the
// good save to turn into a backup, which is why two are needed before the files are equal.
TEST_F(JsonFileSaveStoreTest, BrokenSaveAndBrokenBackupStartEmpty) {
  WriteAll(File(), "{]");
  WriteAll(Backup(), "nope");
  JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
  EXPECT_EQ(store.LastLoadResult(), SaveLoadResult::StartedEmpty);
  EXPECT_TRUE(log_.Any("Backup " + Backup().string() + " cannot be parsed"));
  store.SetInt("v", 1);
  ASSERT_TRUE(store.Flush());
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadAll(Backup()), ReadAll(File())) << "a good save replaces the broken backup";
}

TEST_F(JsonFileSaveStoreTest, FailedWriteLeavesThePreviousSaveReadable) {
  JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
  store.SetInt("v", 1);
  ASSERT_TRUE(store.Flush());
  // A folder in the temporary file's place makes every write fail, even for root.
  fs::create_directory(store.TempPath());
  store.SetInt("v", 2);
  EXPECT_FALSE(store.Flush());
  ASSERT_EQ(log_.lines.size(), 2u) << "the failure is logged and the write tried once more";
  EXPECT_EQ(log_.lines[0].rfind("Exception when store cached file: cannot open " + store.TempPath().string(), 0), 0u)
      << log_.lines[0];
  fs::remove(store.TempPath());

  // The first store is still alive, so this one cannot write to the folder, but reading is enough
  // to show that the old value 1 survived.
  JsonFileSaveStore reread(dir_, "SaveFile.json", log_.Sink());
  EXPECT_EQ(reread.LastLoadResult(), SaveLoadResult::Loaded);
  EXPECT_EQ(reread.GetInt("v"), 1);
}

// At the time of the wipe the save holds 2 and the backup 1, so the value in the kept copy tells
// which of the two files it was made from.
TEST_F(JsonFileSaveStoreTest, DeleteSaveFileRemovesSaveAndBackupAndKeepsADatedCopy) {
  JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
  store.SetInt("v", 1);
  ASSERT_TRUE(store.Flush());
  store.SetInt("v", 2);
  ASSERT_TRUE(store.Flush());
  ASSERT_TRUE(fs::exists(Backup()));
  store.DeleteSaveFile();
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_FALSE(fs::exists(Backup())) << "a backup left behind would bring the deleted progress back";
  // Loading again on the same store also proves that nothing is left to recover from; a remaining
  // backup would give LoadedBackup.
  EXPECT_EQ(store.Load(), SaveLoadResult::NoFile);

  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    if (entry.path().filename().string().rfind("SaveFile.json.wiped-", 0) == 0) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0]);
  const nlohmann::json copy = nlohmann::json::parse(in);
  EXPECT_EQ(copy.value("v", 0), 2) << "the copy is the latest save, not the older backup";

  // A second wipe in the same second keeps both copies.
  store.SetInt("v", 3);
  ASSERT_TRUE(store.Flush());
  store.DeleteSaveFile();
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    copies += entry.path().filename().string().rfind("SaveFile.json.wiped-", 0) == 0;
  }
  EXPECT_EQ(copies, 2);
}

// The child writes as fast as it can; the parent kills it at random moments. Every round must
// leave a save that loads cleanly, with every member from the same write.
TEST_F(JsonFileSaveStoreTest, KillingTheWriterAtAnyMomentLeavesAReadableSave) {
  // The fixed seed repeats the same series of pauses in each run; the point where the kill lands
  // still depends on the scheduler.
  std::mt19937 rng(20240101);
  std::uniform_int_distribution<int> pauseMicros(0, 15000);
  int lastCounter = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      JsonFileSaveStore store(dir_, "SaveFile.json", [](std::string_view) {});
      int counter = store.GetInt("Counter");
      // The loop is far longer than the longest pause of 15 ms, yet it ends, so a child that is
      // never killed does not run forever.
      for (int i = 0; i < 1000000; ++i) {
        ++counter;
        store.SetInt("Counter", counter);
        // All three members carry the same counter, 400 times over in the array, so a file put
        // together from two writes would show values that disagree.
        store.SetIntArray("Payload", std::vector<int>(400, counter));
        store.SetString("Text", "write " + std::to_string(counter));
        store.Flush();
        // The byte is sent once, after the first Flush, so the parent does not kill the child
        // before it has had a chance to save. _exit leaves without running the test program's own
        // cleanup in the child.
        if (i == 0 && ::write(ready[1], "x", 1) != 1) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its write end, so if the child dies early, read returns 0 and the test
    // fails here instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child made its first write";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child to be gone also means its lock on the folder is released before the
    // next store opens.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was still writing when killed";

    log_.lines.clear();
    JsonFileSaveStore store(dir_, "SaveFile.json", log_.Sink());
    // Loaded rather than LoadedBackup: the save itself must be whole at every moment, including
    // while one file takes another's place.
    EXPECT_EQ(store.LastLoadResult(), SaveLoadResult::Loaded) << ::testing::PrintToString(log_.lines);
    EXPECT_TRUE(log_.lines.empty());
    const int counter = store.GetInt("Counter");
    // The child continues from the stored counter, so after the first Flush of a round the value
    // must be above that of the round before.
    EXPECT_GT(counter, lastCounter) << "the child's writes landed";
    EXPECT_EQ(store.GetIntArray("Payload"), std::vector<int>(400, counter));
    EXPECT_EQ(store.GetString("Text"), "write " + std::to_string(counter));
    lastCounter = counter;
  }
  EXPECT_TRUE(CorruptCopies().empty());
}
