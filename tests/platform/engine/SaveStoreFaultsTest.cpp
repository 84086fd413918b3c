// What a player's save folder can hold that must neither crash the game nor lose progress: values nested
// or grown past the limits, a save that cannot be read for a reason other than its content, and a second
// copy of the game on the same folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/SaveStore.h"
#include "platform/engine/TextFile.h"

namespace fs = std::filesystem;
using engine::JsonFileSaveStore;
using engine::MemorySaveStore;
using engine::SaveLoadResult;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

struct Log {
  std::vector<std::string> lines;
  engine::LogSink Sink() {
    return [this](std::string_view l) { lines.emplace_back(l); };
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class SaveFolder : public ::testing::Test {
 protected:
  engine::ScratchFolder scratch_{"save-faults"};
  fs::path Dir() const { return scratch_.path(); }
  fs::path File() const { return Dir() / "SaveFile.json"; }
  Log log_;
};

}  // namespace

// A hand-edited save 100,000 levels deep under a key the game does not know: the rest of the save
// counts, the deep member is dropped and named, and the next write is the size of the progress alone.
TEST_F(SaveFolder, ADeepUnknownMemberIsDroppedAndTheProgressKept) {
  for (const int depth : {3, 10000, 100000}) {
    SCOPED_TRACE(depth);
    log_.lines.clear();
    WriteAll(File(), R"({"LastLevelIndex": 14, "PlayerLevelClearData": [true, false, true], "Extra": )" + Nested(depth) +
                         R"(, "Shallow": [[1, 2], [3]]})");
    JsonFileSaveStore store(Dir(), "SaveFile.json", log_.Sink());
    EXPECT_EQ(store.LastLoadResult(), SaveLoadResult::Loaded);
    EXPECT_EQ(store.GetInt("LastLevelIndex"), 14);
    EXPECT_EQ(store.GetBoolArray("PlayerLevelClearData"), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(store.HasKey("Extra"));
    EXPECT_TRUE(store.HasKey("Shallow")) << "two levels is within the limit";
    EXPECT_NE(log_.All().find("\"Extra\" is dropped (nested deeper than 2 levels)"), std::string::npos) << log_.All();
    ASSERT_TRUE(store.Flush());
    EXPECT_LT(fs::file_size(File()), 400u);
  }
}

TEST(SaveStoreLimits, LargeMembersAreDroppedAndAnOversizedSaveIsNeverWritten) {
  Log log;
  MemorySaveStore store(log.Sink());
  ASSERT_TRUE(store.LoadText(R"({"Big": ")" + std::string(engine::kMaxSaveValueBytes, 'x') + R"(", "Kept": 3})"));
  EXPECT_FALSE(store.HasKey("Big"));
  EXPECT_EQ(store.GetInt("Kept"), 3);
  EXPECT_NE(log.All().find("\"Big\" is dropped (larger than"), std::string::npos) << log.All();

  ASSERT_TRUE(store.Flush());
  const std::string before = store.WrittenText();
  for (int i = 0; i < 5; ++i) store.SetString("Part" + std::to_string(i), std::string(engine::kMaxSaveFileBytes / 4, 'y'));
  log.lines.clear();
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(store.WrittenText(), before) << "the previous save stays";
  EXPECT_EQ(store.WriteCount(), 1);
  EXPECT_NE(log.All().find("more than " + std::to_string(engine::kMaxSaveFileBytes)), std::string::npos) << log.All();
}

// A save that cannot be read though nothing is wrong with its content stays where it is, and the run
// writes nothing over it: not the save, not its backup, not a data deletion.
TEST_F(SaveFolder, AnUnreadableSaveIsLeftAloneAndTheRunDoesNotWrite) {
  fs::create_directory(File());  // a folder where the save should be: unreadable, yet nothing to move aside
  WriteAll(Dir() / "SaveFile.json.bak", R"({"LastLevelIndex": 9})");
  JsonFileSaveStore store(Dir(), "SaveFile.json", log_.Sink());
  EXPECT_EQ(store.LastLoadResult(), SaveLoadResult::Unreadable);
  EXPECT_NE(store.WriteBlockedReason().find("is a directory"), std::string::npos) << store.WriteBlockedReason();
  EXPECT_NE(log_.All().find("it is left as it is and this run does not save"), std::string::npos) << log_.All();
  store.SetInt("LastLevelIndex", 20);
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  store.DeleteSaveFile();
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(ReadAll(Dir() / "SaveFile.json.bak"), R"({"LastLevelIndex": 9})");
  for (const auto& e : fs::directory_iterator(Dir())) {
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  }
  int notSaved = 0;
  for (const auto& l : log_.lines) notSaved += l.rfind("Progress is not saved: ", 0) == 0;
  EXPECT_EQ(notSaved, 1) << "said once, not at every write";
}

TEST_F(SaveFolder, ASecondStoreOnTheFolderReadsButNeverWrites) {
  auto first = std::make_unique<JsonFileSaveStore>(Dir(), "SaveFile.json", log_.Sink());
  EXPECT_TRUE(first->HoldsLock());
  first->SetInt("LastLevelIndex", 5);
  ASSERT_TRUE(first->Flush());

  Log secondLog;
  {
    JsonFileSaveStore second(Dir(), "SaveFile.json", secondLog.Sink());
    EXPECT_FALSE(second.HoldsLock());
    EXPECT_EQ(second.GetInt("LastLevelIndex"), 5) << "the other run's progress can be read";
    EXPECT_NE(second.WriteBlockedReason().find("in use by another copy of the game"), std::string::npos);
    EXPECT_NE(secondLog.All().find("is in use by another copy of the game; this run does not save"), std::string::npos)
        << secondLog.All();
    second.SetInt("LastLevelIndex", 1);
    EXPECT_FALSE(second.Flush());
    second.DeleteSaveFile();
  }
  EXPECT_TRUE(fs::exists(File()));
  first->SetInt("LastLevelIndex", 6);
  ASSERT_TRUE(first->Flush()) << "the first run keeps writing";
  first.reset();
  JsonFileSaveStore after(Dir(), "SaveFile.json", log_.Sink());
  EXPECT_TRUE(after.HoldsLock()) << "the lock goes with the store";
  EXPECT_EQ(after.GetInt("LastLevelIndex"), 6);
}

TEST_F(SaveFolder, TheLockOfAKilledRunIsFreed) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    JsonFileSaveStore store(Dir(), "SaveFile.json", [](std::string_view) {});
    const char held = store.HoldsLock() ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  {
    JsonFileSaveStore whileAlive(Dir(), "SaveFile.json", log_.Sink());
    EXPECT_FALSE(whileAlive.HoldsLock());
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  JsonFileSaveStore after(Dir(), "SaveFile.json", log_.Sink());
  EXPECT_TRUE(after.HoldsLock());
  EXPECT_TRUE(after.WriteBlockedReason().empty());
}
