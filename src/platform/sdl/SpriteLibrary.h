#pragma once
// Every sprite of the game, packed into one texture at start-up; a sprite name gives its region.
#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SpriteText.h"

namespace sdl {

struct SpriteRegion {
  PixelRect rect;      // in the atlas texture; width and height are the sprite's size in pixels
  PixelRect mirrored;  // the same sprite mirrored left to right, so flipped draws stay plain copies
  bool opaque = false;  // no transparent pixel: it can be copied without blending
};

class SpriteLibrary {
 public:
  static constexpr int kPixelsPerUnit = 16;
  static constexpr int kMaxAtlasSide = 4096;

  SpriteLibrary();
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Reads every *.sprite file of a folder, in name order. Problems are kept in errors(), never thrown.
  void LoadDirectory(const std::string& dir);
  // Adds the frames of one file's text; a name already taken by another file is reported and skipped.
  void AddFile(std::string_view text, const std::string& fileName);
  void AddImage(SpriteImage image, const std::string& fileName);

  // Packs every frame for this renderer (again after new frames). False on failure.
  bool BuildTexture(SDL_Renderer* renderer);

  // The whole atlas as one texture, made on first use: the game draws its frames through SpriteFrames, so
  // only the simple screens that copy straight from the atlas pay for a second copy of it. Null when
  // nothing was built or the texture cannot be made.
  SDL_Texture* texture();
  // The packed atlas's pixels (RGBA32), from which frames are copied at other sizes and tints; null before
  // the first build.
  const SDL_Surface* atlasSurface() const { return atlas_; }
  // Another texture of the same atlas, owned by the caller: blended, or copied as is for opaque sprites.
  // Drawers keep one per tint, since changing a texture's tint or blending between draws makes the
  // software renderer allocate.
  SDL_Texture* CopyTexture(SDL_Renderer* renderer, bool opaque) const;
  // Changes whenever the atlas is built again (copies made before then show the old one).
  int generation() const { return generation_; }
  bool Has(const std::string& name) const { return regions_.count(name) != 0; }
  // Null for an unknown name.
  const SpriteRegion* Find(const std::string& name) const;
  // An unknown name gets a checkered stand-in, and one line in errors() the first time it is asked for.
  const SpriteRegion& FindOrMissing(const std::string& name);
  // The frame's own pixels (for tools that draw without a renderer); null for an unknown name.
  const SpriteImage* Pixels(const std::string& name) const;

  const std::vector<std::string>& errors() const { return errors_; }
  std::size_t size() const { return images_.size(); }

 private:
  struct Entry {
    SpriteImage image;
    std::string file;
  };
  std::vector<Entry> images_;  // index 0 is the stand-in for unknown names
  std::unordered_map<std::string, std::size_t> byName_;
  std::unordered_map<std::string, SpriteRegion> regions_;
  std::unordered_set<std::string> reportedMissing_;
  SpriteRegion missing_{};
  std::vector<std::string> errors_;
  SDL_Surface* atlas_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // of the last build, for the atlas texture
  bool textureFailed_ = false;
  int generation_ = 0;
};

}  // namespace sdl
