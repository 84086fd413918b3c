/*
 * Pins down three guards on input text: reading a whole file under a size cap, finding JSON that
 * nests too deeply, and shortening a long list of messages. The reader's cases work on real files
 * in a scratch folder and compare both the error kind and the exact wording. The other two guards
 * need no disk and are tried at their limits and one step past them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonNesting.h"
#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"

namespace fs = std::filesystem;
using engine::FileReadError;
using engine::ReadTextFile;

namespace {

// The temporary stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is handed back. Binary mode keeps the byte count equal to the string's length,
// which the size cases rely on.
std::string Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

}  // namespace

TEST(ReadTextFile, TellsWhatStandsInTheWayApart) {
  const engine::ScratchFolder scratch("text-file");
  ASSERT_FALSE(scratch.path().empty());
  // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened it
  // like a plain file would hang here.
  const std::string fifo = (scratch.path() / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::size_t cap;
    FileReadError error;
    std::string message;  // the part after "PATH: "
  };
  const Case cases[] = {
      {Write(scratch.path() / "ok.txt", "grid:\n#@#\n"), 64, FileReadError::None, ""},
      {Write(scratch.path() / "empty.txt", ""), 64, FileReadError::None, ""},
      {(scratch.path() / "none.txt").string(), 64, FileReadError::Missing, "cannot be read: no such file"},
      {(scratch.path() / "none" / "deeper.txt").string(), 64, FileReadError::Missing, "cannot be read: no such file"},
      {scratch.path().string(), 64, FileReadError::IsDirectory, "is a directory, not a file"},
      {"/dev/null", 64, FileReadError::NotRegular, "is not a regular file (a device or a pipe)"},
      {"/dev/zero", 64, FileReadError::NotRegular, "is not a regular file (a device or a pipe)"},
      {fifo, 64, FileReadError::NotRegular, "is not a regular file (a device or a pipe)"},
      {Write(scratch.path() / "big.txt", std::string(65, 'x')), 64, FileReadError::TooLarge, "is too large (65 bytes; at most 64)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::TextFile f = ReadTextFile(c.path, c.cap);
    EXPECT_EQ(f.error, c.error);
    EXPECT_EQ(f.ok(), c.error == FileReadError::None);
    EXPECT_EQ(f.message, c.message.empty() ? "" : c.path + ": " + c.message);
    if (!f.ok()) {
      EXPECT_TRUE(f.text.empty());
    }
  }
  // Both files still exist from building the case table above, so only the cap differs for the big
  // one.
  EXPECT_EQ(ReadTextFile((scratch.path() / "ok.txt").string(), 64).text, "grid:\n#@#\n");
  EXPECT_EQ(ReadTextFile((scratch.path() / "big.txt").string(), 65).text, std::string(65, 'x')) << "the cap itself is allowed";
}

TEST(ReadTextFile, AFileWithoutReadPermissionIsNotMistakenForAMissingOne) {
  // Permission bits do not stop root, so the chmod below would have no effect.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const engine::ScratchFolder scratch("text-file");
  const std::string path = Write(scratch.path() / "locked.json", "{}");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const engine::TextFile f = ReadTextFile(path, 64);
  EXPECT_EQ(f.error, FileReadError::NoPermission);
  EXPECT_TRUE(f.failedBeforeContent());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(f.message.rfind(path + ": cannot be read: no permission", 0), 0u) << f.message;
}

TEST(JsonNesting, NamesTheLineAndColumnWhereTheTextGoesTooDeep) {
  EXPECT_FALSE(engine::JsonNestingProblem(std::string(64, '[') + std::string(64, ']')));
  // The brace is level 1 and seven characters precede the first bracket, so brackets in columns 8
  // to 70 reach level 64 and the one in column 71 is the first too deep.
  EXPECT_EQ(engine::JsonNestingProblem("{\n  \"a\": " + std::string(100000, '[')),
            "line 2, column 71: nested deeper than 64 levels");
  // Brackets in strings and comments do not count; a comment cannot hide real depth from the count either.
  EXPECT_FALSE(engine::JsonNestingProblem("[\"" + std::string(100, '[') + "\"] // " + std::string(100, '[')));
  // Subtracting the four commented closers would leave a peak of 61 and let 65 real levels
  // through.
  EXPECT_TRUE(engine::JsonNestingProblem("// ]]]]\n" + std::string(65, '[')));
  EXPECT_TRUE(engine::JsonNestingProblem("/* ]]]] */" + std::string(65, '[')));
}

TEST(MessageCap, KeepsTheFirstTwentyAndCountsTheRest) {
  std::vector<std::string> messages = {"other.json: kept"};
  for (int i = 0; i < 25; ++i) messages.push_back("f.txt:" + std::to_string(i + 1) + ": bad");
  engine::CapMessages(messages, 1, "f.txt");
  // One older message before the start index, twenty shown and one summary line make 22.
  ASSERT_EQ(messages.size(), 22u);
  EXPECT_EQ(messages[0], "other.json: kept");
  EXPECT_EQ(messages[20], "f.txt:20: bad");
  EXPECT_EQ(messages[21], "f.txt: 5 more problems not shown");
  // One over the cap is shown rather than counted.
  std::vector<std::string> few(21, "x");
  engine::CapMessages(few, 0, "f.txt");
  EXPECT_EQ(few.size(), 21u);
}
