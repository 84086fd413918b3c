/*
 * Turns a line of UTF-8 into one texture and copies it to the renderer. Draw measures the line,
 * which rasterizes glyphs not yet seen into the coverage cache, then asks LineFor for a texture
 * that is composed from that coverage only on a miss. Glyph rectangles point into the coverage
 * bytes, so both start over together and a generation number marks lines built before that. Line
 * textures have a byte budget of their own and are evicted by age. Nothing can be drawn until Open
 * has succeeded.
 */
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Utf8.h"

namespace sdl {
namespace {

std::uint64_t LineKey(std::string_view text, std::uint32_t rgb, bool seeThrough) {
  std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
  // The colour moves up one bit so that bit 0 is free for the see-through flag. Different lines
  // can still share a hash, so LineFor compares the real fields before using a hit.
  h ^= (std::uint64_t{rgb} << 1) | (seeThrough ? 1u : 0u);
  h *= 0x100000001B3ull;
  return h;
}

}  // namespace

// Must run while the renderer and SDL_ttf are still up: SDL destroys a renderer's textures along
// with it, and a font has to be closed before TTF_Quit.
TextRenderer::~TextRenderer() {
  DropLines();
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
  coverage_.clear();  // grows by rows as glyphs come
  glyphs_.reserve(512);
  lines_.reserve(256);
  return true;
}

// The coverage bytes stay as they are, because new glyphs overwrite their own rectangle and
// nothing outside a glyph's rectangle is read. Pointers returned earlier by GlyphFor dangle after
// this.
void TextRenderer::ClearCache() {
  glyphs_.clear();
  penX_ = 0;
  penY_ = 0;
  ++glyphGeneration_;
}

const TextRenderer::Glyph* TextRenderer::GlyphFor(char32_t cp) {
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  if (!TTF_GlyphIsProvided32(font_, cp)) {
    // The first test ends the recursion when the replacement character itself is missing. With
    // neither glyph in the font the result is null, and callers give the code point no width.
    if (cp == kReplacementChar || !TTF_GlyphIsProvided32(font_, kReplacementChar)) return nullptr;
    const Glyph* g = GlyphFor(kReplacementChar);
    if (!g) return nullptr;
    // Stored under the missing code point as well, so the next lookup hits the map and shares the
    // replacement's rectangle.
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
  // Glyphs fill rows from left to right. With the pen at 1018, a glyph 8 wide would end at 1026,
  // past 1024, so it opens a new row one line height plus one pixel lower.
  if (penX_ + w > kCacheSide) {
    penX_ = 0;
    penY_ += lineHeight_ + 1;
  }
  if (penY_ + h > kCacheSide) ClearCache();  // full: start over; glyphs come back as they are drawn
  const SDL_Rect r{penX_, penY_, w, h};
  // Most languages fill a few rows of the cache: its memory follows the rows in use.
  const std::size_t rows = static_cast<std::size_t>(r.y + h);
  if (coverage_.size() < rows * kCacheSide) {
    constexpr std::size_t kRowStep = 64;
    // Rounds up to steps of 64 rows: 70 rows give (70 + 63) / 64 * 64 = 128. The row width never
    // changes, so growing only appends and the offsets of earlier glyphs stay valid.
    coverage_.resize(std::min<std::size_t>(kCacheSide, (rows + kRowStep - 1) / kRowStep * kRowStep) * kCacheSide, 0);
  }
  for (int y = 0; y < h; ++y) {
    const auto* in = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::uint8_t* out = coverage_.data() + static_cast<std::size_t>(r.y + y) * kCacheSide + r.x;
    // RGBA32 keeps alpha in the fourth byte on either byte order.
    for (int x = 0; x < w; ++x) out[x] = in[x * 4 + 3];
  }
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

void TextRenderer::DropLines() {
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
  lines_.clear();
  lineBytes_ = 0;
}

void TextRenderer::TrimLines(std::size_t keep) {
  // Rare: only when a new line would pass the budget. The least recently drawn go first.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;
  byAge.reserve(lines_.size());
  for (const auto& [key, line] : lines_) byAge.emplace_back(line.lastUse, key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [use, key] : byAge) {
    // Stops as soon as enough is freed, so lines drawn recently survive.
    if (lineBytes_ <= keep) break;
    auto it = lines_.find(key);
    lineBytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    lines_.erase(it);
  }
}

SDL_Texture* TextRenderer::LineFor(std::string_view utf8, int width, std::uint32_t rgb, bool seeThrough) {
  ++useClock_;
  const std::uint64_t key = LineKey(utf8, rgb, seeThrough);
  if (auto it = lines_.find(key); it != lines_.end()) {
    Line& line = it->second;
    if (line.text == utf8 && line.rgb == rgb && line.seeThrough == seeThrough && line.glyphGeneration == glyphGeneration_) {
      line.lastUse = useClock_;
      return line.texture;
    }
    // A stale or colliding entry has to go before the emplace below, which would not replace an
    // existing key.
    lineBytes_ -= line.bytes;
    SDL_DestroyTexture(line.texture);
    lines_.erase(it);
  }
  const int height = lineHeight_;
  if (width <= 0 || height <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  // Trimming down to half the budget leaves room for many new lines before the next sort. It runs
  // before the new line is stored, so that line cannot be evicted here.
  if (lineBytes_ + bytes > kLineBudgetBytes) TrimLines(kLineBudgetBytes / 2);
  scratch_.assign(static_cast<std::size_t>(width) * height, 0);
  int x = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Glyph* g = GlyphFor(NextCodePoint(utf8, pos));
    if (!g) continue;
    // Keeps the glyph inside the scratch image even if the given width is less than the sum of the
    // advances.
    const int gw = std::min(g->rect.w, width - x);
    const int gh = std::min(g->rect.h, height);
    for (int y = 0; y < gh; ++y) {
      const std::uint8_t* in = coverage_.data() + static_cast<std::size_t>(g->rect.y + y) * kCacheSide + g->rect.x;
      std::uint32_t* out = scratch_.data() + static_cast<std::size_t>(y) * width + x;
      for (int k = 0; k < gw; ++k) out[k] = in[k] ? (0xFF000000u | rgb) : 0u;
    }
    x += g->rect.w;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, scratch_.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // A line kept for see-through drawing is always modulated, so its blits never change kind.
  if (seeThrough) SDL_SetTextureAlphaMod(t, 254);
  lines_.emplace(key, Line{t, std::string(utf8), rgb, seeThrough, width, bytes, useClock_, glyphGeneration_});
  lineBytes_ += bytes;
  return t;
}

int TextRenderer::Draw(std::string_view utf8, int x, int y, engine::Color color, TextAlign align) {
  if (!font_) return 0;
  const int width = MeasureWidth(utf8);
  if (width <= 0) return width;
  if (align == TextAlign::Center) x -= width / 2;
  if (align == TextAlign::Right) x -= width;
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const std::uint32_t rgb = (std::uint32_t{byte(color.r)} << 16) | (std::uint32_t{byte(color.g)} << 8) | byte(color.b);
  const Uint8 alpha = byte(color.a);
  // Invisible text still reports its width, so a caller that advances by it keeps the same layout.
  if (alpha == 0) return width;
  const bool seeThrough = alpha != 255;
  SDL_Texture* line = LineFor(utf8, width, rgb, seeThrough);
  if (!line) return width;
  // Lines of different alpha share one texture, say 128 and 200, because only the see-through flag
  // is in the key. The real alpha must therefore be set before each copy.
  if (seeThrough) SDL_SetTextureAlphaMod(line, alpha);
  const SDL_Rect dst{x, y, width, lineHeight_};
  SDL_RenderCopy(renderer_, line, nullptr, &dst);
  if (damage_) damage_->Add(dst);
  if (record_) record_->push_back({std::string(utf8), {x, y, width, lineHeight_}});
  return width;
}

}  // namespace sdl
