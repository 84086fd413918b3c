/*
 * Checks the parser that turns sprite text into frames of RGBA pixels plus a list of errors. One
 * test reads well-formed art and compares pixels, including frames derived by turning and
 * mirroring. A table of broken snippets then checks that the first error names the right file and
 * line, and that a good frame after the damage still loads. Line numbers in the expected messages
 * are counted by hand from the text, so adding or removing a line in the art shifts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SpriteText.h"

using sdl::ParseSpriteText;

namespace {

const char* kGood = R"(; test art
palette
  . transparent
  r ff0000
  g 00ff0080
end
frame Corner
  r..
  rg.
end
frame Turned from Corner rot90
frame Mirrored from Corner mirror
)";

// Packs a pixel as 0xRRGGBBAA to match the constants in the checks. The bytes are widened to
// unsigned 32 bits first, since shifting a promoted int by 24 would reach its sign bit.
std::uint32_t Px(const sdl::SpriteImage& f, int x, int y) {
  const std::uint8_t* p = f.Pixel(x, y);
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

TEST(SpriteText, ParsesPaletteFramesAndDerivedFrames) {
  const sdl::SpriteFile f = ParseSpriteText(kGood, "good.sprite");
  ASSERT_TRUE(f.errors.empty()) << f.errors.front();
  ASSERT_EQ(f.frames.size(), 3u);

  const auto& corner = f.frames[0];
  EXPECT_EQ(corner.name, "Corner");
  EXPECT_EQ(corner.width, 3);
  EXPECT_EQ(corner.height, 2);
  EXPECT_EQ(corner.line, 7);
  EXPECT_EQ(Px(corner, 0, 0), 0xff0000ffu);
  EXPECT_EQ(Px(corner, 1, 0), 0u) << "transparent";
  EXPECT_EQ(Px(corner, 1, 1), 0x00ff0080u) << "alpha from RRGGBBAA";

  const auto& turned = f.frames[1];  // clockwise: the left column becomes the top row
  // Turning swaps the sides, 3 by 2 into 2 by 3. Pixel (x, y) here comes from (y, 1 - x) in
  // Corner: (0, 1) is Corner's (1, 1), the green one, and (1, 1) is its clear (1, 0).
  EXPECT_EQ(turned.width, 2);
  EXPECT_EQ(turned.height, 3);
  EXPECT_EQ(Px(turned, 0, 0), 0xff0000ffu);
  EXPECT_EQ(Px(turned, 1, 0), 0xff0000ffu);
  EXPECT_EQ(Px(turned, 0, 1), 0x00ff0080u);
  EXPECT_EQ(Px(turned, 1, 1), 0u);

  const auto& mirrored = f.frames[2];
  EXPECT_EQ(Px(mirrored, 2, 0), 0xff0000ffu);
  EXPECT_EQ(Px(mirrored, 1, 1), 0x00ff0080u);
  EXPECT_EQ(Px(mirrored, 0, 0), 0u);
}

struct BadCase {
  const char* what;
  std::string text;
  std::string error;  // expected start of the first error
  // This count includes the frame Good that the test appends, so it is 1 when nothing in the
  // case's own text survives.
  std::size_t frames;  // frames that still load
};

// GoogleTest finds this overload by its argument type and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class SpriteTextErrors : public testing::TestWithParam<BadCase> {};

TEST_P(SpriteTextErrors, NamesFileAndLineAndKeepsTheRest) {
  const BadCase& c = GetParam();
  const std::string head = "palette\n. transparent\nx 102030\nend\n";  // lines 1-4
  const std::string good = "frame Good\nxx\nend\n";
  const sdl::SpriteFile f = ParseSpriteText(head + c.text + good, "bad.sprite");
  ASSERT_FALSE(f.errors.empty()) << c.what;
  // Just the first error is compared, and just its start, so follow-on errors and longer wording
  // are allowed.
  EXPECT_EQ(f.errors.front().rfind(c.error, 0), 0u) << c.what << ": got " << f.errors.front();
  EXPECT_EQ(f.frames.size(), c.frames) << c.what;
  EXPECT_EQ(f.frames.back().name, "Good") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, SpriteTextErrors,
    testing::Values(
        BadCase{"unknown directive", "sprite A\n", "bad.sprite:5: unknown directive 'sprite'", 1},
        BadCase{"bad colour", "palette\nq 12345\nend\n", "bad.sprite:6: bad colour '12345'", 1},
        BadCase{"colour with non-hex digit", "palette\nq 12345g\nend\n", "bad.sprite:6: bad colour", 1},
        BadCase{"palette redefinition", "palette\nx 000000\nend\n", "bad.sprite:6: palette character 'x'", 1},
        BadCase{"pixel outside the palette", "frame A\nxx\nx?\nend\n", "bad.sprite:7:2: pixel '?'", 1},
        BadCase{"ragged rows", "frame A\nxx\nxxx\nend\n", "bad.sprite:7: frame 'A': row is 3 pixels wide", 1},
        BadCase{"frame without rows", "frame A\nend\n", "bad.sprite:5: frame 'A' has no rows", 1},
        BadCase{"frame without end", "frame A\nxx\n", "bad.sprite:5: frame 'A' has no 'end'", 1},
        BadCase{"end outside a block", "end\n", "bad.sprite:5: 'end' without", 1},
        BadCase{"duplicate frame", "frame Good\nx\nend\n", "bad.sprite:8: frame 'Good' is already defined on line 5", 1},
        BadCase{"copy of an unknown frame", "frame B from Nothing\n", "bad.sprite:5: frame 'Nothing' is not defined", 1},
        BadCase{"unknown transform", "frame A\nx\nend\nframe B from A twist\n", "bad.sprite:8: unknown transform 'twist'",
                2},
        BadCase{"frame without a name", "frame\n", "bad.sprite:5: frame needs a name", 1},
        BadCase{"too wide", "frame A\n" + std::string(257, 'x') + "\nend\n", "bad.sprite:6: frame 'A': row is wider", 1}),
    [](const testing::TestParamInfo<BadCase>& info) {
      // Test names may hold letters, digits and underscores, so "bad colour" becomes "bad_colour".
      // The descriptions must stay distinct after this replacement. The cast is needed because
      // isalnum is undefined for negative char values.
      std::string n;
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST(SpriteText, UnterminatedPaletteAtEndOfFileIsReported) {
  const sdl::SpriteFile f = ParseSpriteText("palette\nx 000000\n", "p.sprite");
  ASSERT_EQ(f.errors.size(), 1u);
  // The line reported is the one that opened the block, not the end of the text where the lack was
  // noticed.
  EXPECT_EQ(f.errors[0], "p.sprite:1: palette block has no 'end'");
}
