// dungeon-catalogue pieces: each level solved again without each of its pieces.
#include <gtest/gtest.h>

#include <string>

#include "ToolRun.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/generate/" + name; }

// Runs the tool as a process of its own; the result keeps exit status, standard output and
// standard error apart.
tooltest::ToolRun Pieces(const std::string& catalogue) {
  return tooltest::RunTool(TOOL_PATH_DUNGEON_CATALOGUE, {"--catalogue", Fixture(catalogue), "pieces", "--jobs", "2"});
}

TEST(CataloguePiecesTool, APieceTheOptimumDoesNotNeedFails) {
  const tooltest::ToolRun r = Pieces("pieces_needless.json");
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  // A piece counts as not needed only when the optimum stays the same without it, as 5 does here.
  // The sword is needed because no solution remains, and the trap in "room" because removing it
  // turns 7 into 6.
  EXPECT_NE(r.out.find("pieces: level \"gen-needless\": trap at 1,3: optimum 5 without it, the same: not needed"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pieces: level \"gen-needless\": sword at 5,1: no solution without it"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pieces: level \"room\": trap at 1,3: optimum 6 without it (7 with it)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Pieces Test: Failed, 1 not needed, 0 kept on purpose"), std::string::npos) << r.out;
}

// The same finding as above, a trap whose removal leaves the optimum at 5, moves to the other
// count, and the exit status drops from 2 to 0.
TEST(CataloguePiecesTool, APieceKeptOnPurposeInTheLevelsCommentPasses) {
  const tooltest::ToolRun r = Pieces("pieces_kept.json");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("trap at 1,3: optimum 5 without it, the same: kept on purpose"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Pieces Test: Passed, 0 not needed, 1 kept on purpose"), std::string::npos) << r.out;
}

}  // namespace
