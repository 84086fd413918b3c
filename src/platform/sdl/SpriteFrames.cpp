#include "platform/sdl/SpriteFrames.h"

#include <algorithm>

#include "platform/sdl/SpriteLibrary.h"

namespace sdl {
namespace {

void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
}

}  // namespace

SpriteFrames::SpriteFrames(SDL_Renderer* renderer, const SpriteLibrary& sprites, std::size_t budgetBytes)
    : renderer_(renderer), sprites_(&sprites), budget_(budgetBytes) {
  entries_.reserve(512);
}

SpriteFrames::~SpriteFrames() { DropAll(); }

std::uint64_t SpriteFrames::KeyOf(const Request& r) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  Mix(h, (std::uint64_t{static_cast<std::uint32_t>(r.src.x)} << 32) | static_cast<std::uint32_t>(r.src.y));
  Mix(h, (std::uint64_t{static_cast<std::uint32_t>(r.src.width)} << 32) | static_cast<std::uint32_t>(r.src.height));
  Mix(h, (std::uint64_t{static_cast<std::uint32_t>(r.width)} << 32) | static_cast<std::uint32_t>(r.height));
  Mix(h, (std::uint64_t{r.r} << 24) | (std::uint64_t{r.g} << 16) | (std::uint64_t{r.b} << 8) |
             (r.seeThrough ? 2u : 0u) | (r.opaque ? 1u : 0u));
  Mix(h, (r.solid && r.a != 255 ? 2u : 0u) | (r.solid ? 1u : 0u));
  return h;
}

bool SpriteFrames::Same(const Request& a, const Request& b) {
  return a.src == b.src && a.width == b.width && a.height == b.height && a.r == b.r && a.g == b.g && a.b == b.b &&
         a.seeThrough == b.seeThrough && a.opaque == b.opaque && a.solid == b.solid &&
         (!a.solid || (a.a == 255) == (b.a == 255));
}

void SpriteFrames::DropAll() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
  bytes_ = 0;
}

void SpriteFrames::Trim(std::size_t keep) {
  // The least recently drawn go first; rare (only when a new frame would pass the budget).
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;
  byAge.reserve(entries_.size());
  for (const auto& [key, e] : entries_) byAge.emplace_back(e.lastUse, key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [use, key] : byAge) {
    if (bytes_ <= keep) break;
    if (use == clock_) continue;  // drawn just now: the current picture still needs it
    auto it = entries_.find(key);
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
}

void SpriteFrames::ReleaseLargeScratch() {
  // A frame the size of the screen is made once in a while; its pixels need not stay around until the next.
  if (scratch_.capacity() * sizeof(std::uint32_t) > kKeptScratchBytes) std::vector<std::uint32_t>().swap(scratch_);
}

SDL_Texture* SpriteFrames::Make(const Request& r) {
  if (r.solid) {
    if (r.width <= 0 || r.height <= 0) return nullptr;
    // No alpha channel: a see-through rectangle is one alpha for all its pixels, which the software
    // renderer blends two to three times as fast as the same alpha given pixel by pixel.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, r.width, r.height);
    if (!t) return nullptr;
    scratch_.assign(static_cast<std::size_t>(r.width) * r.height,
                    0xFF000000u | (std::uint32_t{r.r} << 16) | (std::uint32_t{r.g} << 8) | r.b);
    SDL_UpdateTexture(t, nullptr, scratch_.data(), r.width * 4);
    ReleaseLargeScratch();
    SDL_SetTextureBlendMode(t, r.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // One texture serves every opacity (the caller sets it before each copy), so a fade makes no new ones.
    if (r.a != 255) SDL_SetTextureAlphaMod(t, r.a);
    ++made_;
    return t;
  }
  const SDL_Surface* atlas = sprites_->atlasSurface();
  if (!atlas || r.width <= 0 || r.height <= 0 || r.src.width <= 0 || r.src.height <= 0) return nullptr;
  if (r.src.x < 0 || r.src.y < 0 || r.src.x + r.src.width > atlas->w || r.src.y + r.src.height > atlas->h) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.width, r.height);
  if (!t) return nullptr;
  scratch_.resize(static_cast<std::size_t>(r.width) * r.height);
  const auto* base = static_cast<const std::uint8_t*>(atlas->pixels);
  // Nearest pixel by the middle of each drawn pixel, in 16.16 steps as the renderer's own scaled copy does.
  const std::uint64_t stepX = (static_cast<std::uint64_t>(r.src.width) << 16) / static_cast<std::uint64_t>(r.width);
  const std::uint64_t stepY = (static_cast<std::uint64_t>(r.src.height) << 16) / static_cast<std::uint64_t>(r.height);
  for (int y = 0; y < r.height; ++y) {
    const int sy = r.src.y + std::min(r.src.height - 1, static_cast<int>((stepY / 2 + stepY * static_cast<std::uint64_t>(y)) >> 16));
    const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(sy) * atlas->pitch;
    std::uint32_t* out = scratch_.data() + static_cast<std::size_t>(y) * r.width;
    for (int x = 0; x < r.width; ++x) {
      const int sx = r.src.x + std::min(r.src.width - 1, static_cast<int>((stepX / 2 + stepX * static_cast<std::uint64_t>(x)) >> 16));
      const std::uint8_t* p = row + sx * 4;  // R, G, B, A in memory
      const std::uint32_t red = p[0] * r.r / 255u, green = p[1] * r.g / 255u, blue = p[2] * r.b / 255u;
      out[x] = (std::uint32_t{p[3]} << 24) | (red << 16) | (green << 8) | blue;
    }
  }
  SDL_UpdateTexture(t, nullptr, scratch_.data(), r.width * 4);
  ReleaseLargeScratch();
  SDL_SetTextureBlendMode(t, r.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // A see-through frame is never drawn unmodulated; start it modulated so its first blit is of its kind.
  if (r.seeThrough) SDL_SetTextureAlphaMod(t, 254);
  ++made_;
  return t;
}

SDL_Texture* SpriteFrames::Get(const Request& request) {
  if (generation_ != sprites_->generation()) {
    DropAll();
    generation_ = sprites_->generation();
  }
  ++clock_;
  const std::uint64_t key = KeyOf(request);
  if (auto it = entries_.find(key); it != entries_.end()) {
    if (Same(it->second.request, request)) {
      it->second.lastUse = clock_;
      return it->second.texture;
    }
    // Another frame with the same key: the newer one takes the place.
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
  const std::size_t size = static_cast<std::size_t>(request.width) * request.height * 4;
  if (bytes_ + size > budget_) Trim(budget_ * 3 / 4);
  SDL_Texture* t = Make(request);
  if (!t) return nullptr;
  entries_.emplace(key, Entry{t, size, clock_, request});
  bytes_ += size;
  return t;
}

}  // namespace sdl
