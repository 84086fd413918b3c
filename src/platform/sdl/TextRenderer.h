#pragma once
// Text in the 16 px pixel font. Each glyph is drawn once, without smoothing, into a cache texture in
// white; a string is then drawn glyph by glyph from the cache, tinted, at whole pixels.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/sdl/ScreenLayout.h"

namespace sdl {

enum class TextAlign { Left, Center, Right };

class TextRenderer {
 public:
  static constexpr int kPointSize = 16;
  static constexpr int kCacheSide = 1024;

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

 private:
  struct Glyph {
    SDL_Rect rect{};  // in the cache texture; width is the advance
  };
  const Glyph* GlyphFor(char32_t cp);
  void ClearCache();

  TTF_Font* font_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* cache_ = nullptr;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int lineHeight_ = 0;
  int penX_ = 0;  // next free spot in the cache
  int penY_ = 0;
};

}  // namespace sdl
