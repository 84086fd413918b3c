#pragma once
// Sprite frames as they are drawn: each frame at the size and colour it is drawn with, in a small texture
// of its own, so drawing it is a plain unscaled copy. The software renderer's scaled and colour-modulated
// copies cost many times a plain one, and keeping a copy of the whole atlas per tint costs megabytes.
//
// Opacity is not baked in: a frame asked for see-through gets a texture of its own that is always drawn
// with alpha modulation (set by the caller), so no texture switches between the two kinds of blit, which
// would make the software renderer rebuild (and allocate) its blit mapping.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/ScreenLayout.h"

namespace sdl {

class SpriteLibrary;

class SpriteFrames {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = 6u << 20;

  SpriteFrames(SDL_Renderer* renderer, const SpriteLibrary& sprites, std::size_t budgetBytes = kDefaultBudgetBytes);
  ~SpriteFrames();
  SpriteFrames(const SpriteFrames&) = delete;
  SpriteFrames& operator=(const SpriteFrames&) = delete;

  struct Request {
    PixelRect src;       // in the atlas
    int width = 0;       // drawn size; the frame is scaled to it pixel by pixel (nearest)
    int height = 0;
    Uint8 r = 255, g = 255, b = 255;
    bool seeThrough = false;  // drawn with alpha modulation below 255
    bool opaque = false;      // copied without blending
    // No sprite: a plain rectangle of the colour with this opacity (a blended copy of it is much faster
    // in the software renderer than a blended fill). Every opacity below 255 shares one texture, made
    // with the first one asked for: the caller sets the texture's alpha modulation before each copy.
    bool solid = false;
    Uint8 a = 255;
  };
  // The texture of that frame, or null when it cannot be made. Stays valid until the next Get that makes
  // a new texture while the cache is over its budget, or until the atlas is built again.
  SDL_Texture* Get(const Request& request);

  std::size_t count() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  std::uint64_t made() const { return made_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
    Request request;
  };
  static std::uint64_t KeyOf(const Request& r);
  static bool Same(const Request& a, const Request& b);
  SDL_Texture* Make(const Request& r);
  void DropAll();
  void ReleaseLargeScratch();
  static constexpr std::size_t kKeptScratchBytes = 64u << 10;
  void Trim(std::size_t keep);

  SDL_Renderer* renderer_;
  const SpriteLibrary* sprites_;
  std::size_t budget_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::size_t bytes_ = 0;
  std::uint64_t clock_ = 0;
  std::uint64_t made_ = 0;
  int generation_ = -1;
  std::vector<std::uint32_t> scratch_;
};

}  // namespace sdl
