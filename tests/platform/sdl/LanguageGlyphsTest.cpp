// The pixel font has a glyph for every character of every shipped language, so no phrase shows a
// replacement box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/sdl/SdlContext.h"
#include "platform/sdl/Utf8.h"

namespace {

TEST(LanguageGlyphs, TheFontCoversEveryPhraseOfEveryLanguage) {
  sdl::SdlContext context{false};
  ASSERT_TRUE(context.ok()) << context.error();
  TTF_Font* font = TTF_OpenFont(SDL_DEFAULT_FONT_PATH, 16);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  const std::filesystem::path folder = std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "assets" / "localization";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // languages.json shares the folder but is skipped before the count, so files counts phrase
    // tables only.
    if (entry.path().extension() != ".json" || entry.path().filename() == "languages.json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object, so
    // the next assertion fails and names the file.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(j.is_object()) << entry.path();
    ++files;
    for (const auto& [key, phrase] : j["phrases"].items()) {
      const std::string s = phrase.get<std::string>();
      // The loop has no step of its own: NextCodePoint moves pos past the character it returns,
      // which may be several bytes long.
      for (std::size_t pos = 0; pos < s.size();) {
        const char32_t cp = sdl::NextCodePoint(s, pos);
        // A line break is layout, not a drawn character, so the font needs no glyph for it.
        if (cp == U'\n') continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
            << entry.path().filename() << " " << key << ": no glyph for U+" << std::hex << static_cast<unsigned>(cp);
      }
    }
  }
  // Without a lower bound an empty folder would pass, since no phrase would be looked up.
  EXPECT_GE(files, 7);
  TTF_CloseFont(font);
}

}  // namespace
