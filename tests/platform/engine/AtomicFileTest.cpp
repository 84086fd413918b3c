/*
 * Checks that an atomic write replaces a file whole and reports failure through its error string,
 * and that a scratch folder disappears with its contents at scope exit. Each test writes inside
 * its own ScratchFolder, so that object's lifetime also bounds the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/AtomicFile.h"

namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  const engine::ScratchFolder dir("atomic-file-test");
  ASSERT_FALSE(dir.path().empty());
  const std::string path = (dir.path() / "table.json").string();
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomically(path, "first, and longer", &error)) << error;
  // The second text is shorter than the first, so a leftover tail of the longer one would fail the
  // comparison.
  ASSERT_TRUE(engine::WriteFileAtomically(path, "second", &error)) << error;
  EXPECT_EQ(Read(path), "second");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(AtomicFile, AFolderThatIsNotThereIsAnErrorNamingTheFile) {
  const engine::ScratchFolder dir("atomic-file-test");
  const std::string path = (dir.path() / "missing" / "table.json").string();
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically(path, "text", &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(AtomicFile, AScratchFolderGoesWithEverythingInIt) {
  std::filesystem::path kept;
  {
    const engine::ScratchFolder dir("atomic-file-test");
    kept = dir.path();
    ASSERT_TRUE(std::filesystem::is_directory(kept));
    // The stream is a temporary, closed at this semicolon, before the folder's destructor runs.
    std::ofstream(kept / "inside.txt") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
