// dungeon-render --sheet and --curve: the catalogue's review pictures.
#ifdef TOOL_PATH_DUNGEON_RENDER
#include <gtest/gtest.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

// Checks the two overview pictures dungeon-render can make by running the tool, loading the PNG it
// wrote and looking at pixels. The sheet is compared with a separate drawing of one of its levels,
// while the curve is checked for its size and for how bad input is reported. Load and Png turn a
// file into pixels that can be compared as single numbers.
std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/generate/" + name; }

struct Png {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  // Packs one pixel as red, green, blue, alpha from the highest byte down. Rows follow each other
  // without gaps: in a picture 10 wide, pixel (1, 2) starts at byte (2 * 10 + 1) * 4 = 84. The
  // position must lie inside the picture.
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
};

Png Load(const fs::path& file) {
  Png p;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, which At depends on. If
  // loading fails, rgba stays empty.
  if (unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4)) {
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
  }
  return p;
}

fs::path Temp(const std::string& name) { return fs::temp_directory_path() / ("review_" + std::to_string(::getpid()) + "_" + name); }

TEST(ReviewPictures, TheSheetHoldsEachLevelAsDungeonRenderDrawsIt) {
  const fs::path sheet = Temp("sheet.png"), level = Temp("level.png");
  const auto r = tooltest::RunTool(TOOL_PATH_DUNGEON_RENDER, {"--sheet", "--catalogue", Fixture("pieces_kept.json"), "-o", sheet.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(tooltest::RunTool(TOOL_PATH_DUNGEON_RENDER, {Fixture("kept_trap.txt"), "-o", level.string()}).status, 0);
  const Png s = Load(sheet), l = Load(level);
  // With an empty level picture the comparison loop would run zero times and pass.
  ASSERT_GT(l.width, 0);
  // Six tiles to a row; the first level under its name line, 4 pixels in.
  EXPECT_GE(s.width, 6 * l.width);
  int differing = 0;
  for (int y = 0; y < l.height; ++y) {
    // Level pixel (0, 0) sits at (4, 24) on the sheet.
    for (int x = 0; x < l.width; ++x) differing += s.At(4 + x, 24 + y) != l.At(x, y);
  }
  EXPECT_EQ(differing, 0);
  // The name line is drawn: some pixel above the level is not the background.
  int lit = 0;
  // Looks only at rows 4 to 21, which end above the level's first row at 24. Pixel (2, 2) lies in
  // the margin and serves as the background colour.
  for (int y = 4; y < 22; ++y) {
    for (int x = 4; x < 100; ++x) lit += s.At(x, y) != s.At(2, 2);
  }
  EXPECT_GT(lit, 20);
  fs::remove(sheet);
  fs::remove(level);
}

TEST(ReviewPictures, TheCurveReadsVerifysTableAndNamesAFileWithoutOne) {
  const fs::path curve = Temp("curve.png");
  const auto ok = tooltest::RunTool(TOOL_PATH_DUNGEON_RENDER, {"--curve", Fixture("verify_table.txt"), "-o", curve.string()});
  ASSERT_EQ(ok.status, 0) << ok.err;
  const Png c = Load(curve);
  EXPECT_GE(c.width, 720);
  // A level file is readable but holds no table, which gives status 1. Asking for both pictures at
  // once, below, is wrong usage and gives 2.
  const auto bad = tooltest::RunTool(TOOL_PATH_DUNGEON_RENDER, {"--curve", Fixture("room.txt"), "-o", curve.string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("room.txt: no verify table"), std::string::npos) << bad.err;
  const auto both = tooltest::RunTool(TOOL_PATH_DUNGEON_RENDER, {"--curve", "--sheet", Fixture("room.txt"), "-o", curve.string()});
  EXPECT_EQ(both.status, 2);
  fs::remove(curve);
}

}  // namespace
#endif
