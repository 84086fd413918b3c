#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Utf8.h"

namespace sdl {

TextRenderer::~TextRenderer() {
  if (cache_) SDL_DestroyTexture(cache_);
  if (font_) TTF_CloseFont(font_);
}

bool TextRenderer::Open(const std::string& fontPath, SDL_Renderer* renderer, std::string* error) {
  font_ = TTF_OpenFont(fontPath.c_str(), kPointSize);
  if (!font_) {
    if (error) *error = fontPath + ": cannot open the font: " + TTF_GetError();
    return false;
  }
  TTF_SetFontHinting(font_, TTF_HINTING_MONO);
  renderer_ = renderer;
  lineHeight_ = TTF_FontHeight(font_);
  cache_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kCacheSide, kCacheSide);
  if (!cache_) {
    if (error) *error = fontPath + ": cannot make the glyph cache: " + SDL_GetError();
    TTF_CloseFont(font_);
    font_ = nullptr;
    return false;
  }
  SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_BLEND);
  glyphs_.reserve(512);
  return true;
}

void TextRenderer::ClearCache() {
  glyphs_.clear();
  penX_ = 0;
  penY_ = 0;
}

const TextRenderer::Glyph* TextRenderer::GlyphFor(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  if (!TTF_GlyphIsProvided32(font_, cp)) {
    if (cp == kReplacementChar || !TTF_GlyphIsProvided32(font_, kReplacementChar)) return nullptr;
    const Glyph* g = GlyphFor(kReplacementChar);
    if (!g) return nullptr;
    return &glyphs_.emplace(cp, *g).first->second;
  }
  // Solid rendering: every pixel is either the ink or nothing, so the font stays crisp at any scale.
  SDL_Surface* solid = TTF_RenderGlyph32_Solid(font_, cp, SDL_Color{255, 255, 255, 255});
  if (!solid) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(solid, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(solid);
  if (!rgba) return nullptr;
  const int w = std::min(rgba->w, kCacheSide);
  const int h = std::min(rgba->h, kCacheSide);
  if (penX_ + w > kCacheSide) {
    penX_ = 0;
    penY_ += lineHeight_ + 1;
  }
  if (penY_ + h > kCacheSide) ClearCache();  // full: start over; glyphs come back as they are drawn
  SDL_Rect r{penX_, penY_, w, h};
  SDL_UpdateTexture(cache_, &r, rgba->pixels, rgba->pitch);
  SDL_FreeSurface(rgba);
  penX_ += w + 1;
  return &glyphs_.emplace(cp, Glyph{r}).first->second;
}

int TextRenderer::MeasureWidth(std::string_view utf8) {
  if (!font_) return 0;
  int w = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (const Glyph* g = GlyphFor(NextCodePoint(utf8, pos))) w += g->rect.w;
  }
  return w;
}

int TextRenderer::Draw(std::string_view utf8, int x, int y, engine::Color color, TextAlign align) {
  if (!font_) return 0;
  const int width = MeasureWidth(utf8);
  if (align == TextAlign::Center) x -= width / 2;
  if (align == TextAlign::Right) x -= width;
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  Uint8 r = byte(color.r), g = byte(color.g), b = byte(color.b);
  // Keep the colour modulation on even for white: SDL's software blitter rebuilds (and allocates) its
  // mapping whenever modulation turns on or off, which texts of several colours would do every frame.
  if (r == 255 && g == 255 && b == 255) b = 254;
  SDL_SetTextureColorMod(cache_, r, g, b);
  SDL_SetTextureAlphaMod(cache_, byte(color.a));
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Glyph* g = GlyphFor(NextCodePoint(utf8, pos));
    if (!g) continue;
    const SDL_Rect dst{x, y, g->rect.w, g->rect.h};
    SDL_RenderCopy(renderer_, cache_, &g->rect, &dst);
    x += g->rect.w;
  }
  return width;
}

}  // namespace sdl
