#pragma once
// Text in the 16 px pixel font. Each glyph is drawn once, without smoothing, into a coverage cache in
// memory; a line of text is then put together from it once per colour into a texture of its own, and
// drawn from there at whole pixels with one copy (the software renderer's colour-modulated copy of each
// glyph cost several times a plain copy of the whole line).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/CanvasDamage.h"
#include "platform/sdl/ScreenLayout.h"

namespace sdl {

enum class TextAlign { Left, Center, Right };

// Where a line of text was drawn (its advance width by the line height), for layout checks.
struct DrawnText {
  std::string text;
  PixelRect box;
};

class TextRenderer {
 public:
  static constexpr int kPointSize = 16;
  static constexpr int kCacheSide = 1024;
  static constexpr std::size_t kLineBudgetBytes = 2u << 20;

  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Needs TTF_Init. False with a message naming the file when the font cannot be used; drawing then does nothing.
  bool Open(const std::string& fontPath, SDL_Renderer* renderer, std::string* error);
  bool IsOpen() const { return font_ != nullptr; }

  int LineHeight() const { return lineHeight_; }
  int MeasureWidth(std::string_view utf8);
  // Draws one line; x is the left edge, the centre or the right edge by align, y the top. Returns its width.
  int Draw(std::string_view utf8, int x, int y, engine::Color color, TextAlign align = TextAlign::Left);

  std::size_t CachedGlyphCount() const { return glyphs_.size(); }
  std::size_t CachedLineCount() const { return lines_.size(); }

  // While set, every line drawn is also noted here (tests of the screens' layouts).
  void RecordDrawnTexts(std::vector<DrawnText>* out) { record_ = out; }
  // Where each line lands on the canvas is noted there too; null: nowhere.
  void SetDamage(CanvasDamage* damage) { damage_ = damage; }

 private:
  struct Glyph {
    SDL_Rect rect{};  // in the coverage cache; width is the advance
  };
  struct Line {
    SDL_Texture* texture = nullptr;
    std::string text;
    std::uint32_t rgb = 0;
    bool seeThrough = false;
    int width = 0;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
    int glyphGeneration = 0;
  };
  const Glyph* GlyphFor(char32_t cp);
  void ClearCache();
  SDL_Texture* LineFor(std::string_view utf8, int width, std::uint32_t rgb, bool seeThrough);
  void DropLines();
  void TrimLines(std::size_t keep);

  TTF_Font* font_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::uint8_t> coverage_;  // kCacheSide wide, as many rows as are in use; 0 or 255
  std::unordered_map<char32_t, Glyph> glyphs_;
  int glyphGeneration_ = 0;  // changes when the coverage cache starts over
  int lineHeight_ = 0;
  int penX_ = 0;  // next free spot in the cache
  int penY_ = 0;
  std::unordered_map<std::uint64_t, Line> lines_;
  std::size_t lineBytes_ = 0;
  std::uint64_t useClock_ = 0;
  std::vector<std::uint32_t> scratch_;
  std::vector<DrawnText>* record_ = nullptr;
  CanvasDamage* damage_ = nullptr;
};

}  // namespace sdl
