/*
 * Checks text drawing with the default font by measuring and drawing on a software canvas and
 * reading the pixels back: glyph size, tint, alignment and reuse of cached glyphs. Two tests stand
 * apart from the fixture. One feeds valid and broken bytes to the UTF-8 decoder, the other opens a
 * font path that does not exist.
 */
#include <gtest/gtest.h>

#include <set>

#include "SdlTestSupport.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/Utf8.h"

namespace {

// Members are built in the order written and destroyed in reverse. The text renderer, opened on
// the canvas's renderer, therefore goes before the canvas, and the SDL context goes last. Keep
// that order.
class PixelFont : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.ok()) << context.error();
    std::string error;
    ASSERT_TRUE(text.Open(SDL_DEFAULT_FONT_PATH, canvas.renderer(), &error)) << error;
    canvas.Clear(0, 0, 0);
  }
  sdl::SdlContext context{false};
  sdltest::SoftwareCanvas canvas{{128, 32}};
  sdl::TextRenderer text;
};

}  // namespace

TEST_F(PixelFont, GlyphsAreCrispAndTinted) {
  EXPECT_EQ(text.LineHeight(), 16);
  const int w = text.Draw("Ag", 4, 4, {1, 0.5f, 0, 1});
  EXPECT_EQ(w, 16) << "half-width glyphs are 8 pixels";
  const sdl::Image img = canvas.Read();
  // Collecting the distinct colours proves crispness: smoothed edges would add shades between
  // black and the tint. The tint's 0.5 green becomes 0x80, hence 0xff8000ff.
  std::set<std::uint32_t> colours;
  int ink = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const std::uint32_t c = img.At(x, y);
      colours.insert(c);
      if (c != 0x000000ffu) {
        ++ink;
        EXPECT_TRUE(x >= 4 && x < 20 && y >= 4 && y < 20) << "ink outside the text box at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(colours, (std::set<std::uint32_t>{0x000000ffu, 0xff8000ffu})) << "no smoothed in-between shades";
}

TEST_F(PixelFont, WideGlyphsAlignmentAndTheCache) {
  EXPECT_EQ(text.MeasureWidth("\xE5\xAD\x97"), 16) << "a CJK glyph is full width";
  // Taken after measuring, which has already put the glyph in the cache. Taken earlier, the count
  // would grow and the comparison below would fail.
  const std::size_t cached = text.CachedGlyphCount();
  text.Draw("\xE5\xAD\x97", 64, 0, {1, 1, 1, 1}, sdl::TextAlign::Right);
  // At 16 pixels wide, the right-aligned glyph covers x 48 to 63 and the centred one x 56 to 71.
  // Drawing them at y 0 and y 16 keeps their rows apart, so they can be checked separately.
  text.Draw("\xE5\xAD\x97", 64, 16, {1, 1, 1, 1}, sdl::TextAlign::Center);
  EXPECT_EQ(text.CachedGlyphCount(), cached) << "measured glyphs are drawn from the cache";
  const sdl::Image img = canvas.Read();
  auto inkIn = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += img.At(x, y) != 0x000000ffu;
    return n;
  };
  EXPECT_GT(inkIn(48, 64, 0, 16), 0);
  EXPECT_EQ(inkIn(64, 128, 0, 16), 0) << "right-aligned text ends at x";
  EXPECT_GT(inkIn(56, 72, 16, 32), 0);
  EXPECT_EQ(inkIn(0, 56, 16, 32) + inkIn(72, 128, 16, 32), 0) << "centred on x";
}

TEST(PixelFontUtf8, BrokenSequencesReadAsReplacementCharacters) {
  struct Case {
    std::string_view bytes;
    std::vector<char32_t> expected;
  };
  // A bad lead byte must not swallow the valid character after it, so "(" survives. The overlong
  // and surrogate sequences give one replacement for all their bytes. The last literal is split
  // because "\xFFa" would read the a as another hex digit.
  const Case cases[] = {
      {"a\xC3\xA9", {U'a', 0xE9}},
      {"\xF0\x9F\x99\x82", {0x1F642}},
      {"\xC3", {sdl::kReplacementChar}},                        // cut short
      {"\xC3(", {sdl::kReplacementChar, U'('}},                 // bad continuation
      {"\xC0\xAF", {sdl::kReplacementChar}},                    // overlong
      {"\xED\xA0\x80", {sdl::kReplacementChar}},                // surrogate
      {"\xFF" "a", {sdl::kReplacementChar, U'a'}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    // The decoder moves pos forward itself. It has to consume at least one byte per call, even on
    // broken input, or this loop would not end.
    for (std::size_t pos = 0; pos < c.bytes.size();) got.push_back(sdl::NextCodePoint(c.bytes, pos));
    EXPECT_EQ(got, c.expected) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(PixelFontFile, AMissingFontFileIsNamedAndDrawingDoesNothing) {
  sdl::SdlContext context(false);
  sdltest::SoftwareCanvas canvas({8, 8});
  sdl::TextRenderer text;
  std::string error;
  EXPECT_FALSE(text.Open("/nonexistent/font.otf", canvas.renderer(), &error));
  EXPECT_EQ(error.rfind("/nonexistent/font.otf: cannot open the font", 0), 0u) << error;
  // With no font open, drawing reports a width of 0.
  EXPECT_EQ(text.Draw("abc", 0, 0, {1, 1, 1, 1}), 0);
}
