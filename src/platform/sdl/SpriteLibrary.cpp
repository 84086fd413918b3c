/*
 * Collects sprite frames by name and lays each out twice, plain and mirrored, in one RGBA surface.
 * Frames pass from LoadDirectory through AddFile and AddImage into images_, with byName_ giving
 * their index; BuildTexture then fills atlas_ and regions_ from them. So Find knows a new frame
 * only after the next build, while Pixels sees it at once. The texture itself waits for the first
 * call of texture(). Problems gather in errors_, and a bad file or frame does not stop the others.
 */
#include "platform/sdl/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"
#include "platform/sdl/SpritePacker.h"

namespace sdl {
namespace {

constexpr const char* kMissingName = "<missing>";

// Opaque magenta and black checks of 4 by 4 pixels.
SpriteImage MissingImage() {
  SpriteImage img;
  img.name = kMissingName;
  img.width = img.height = SpriteLibrary::kPixelsPerUnit;
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const bool on = ((x / 4) + (y / 4)) % 2 == 0;
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = on ? 255 : 0;
      p[1] = 0;
      p[2] = on ? 255 : 0;
      p[3] = 255;
    }
  }
  return img;
}

}  // namespace

// Put in directly rather than through AddImage, so byName_ does not list it. It must stay at index
// 0, where BuildTexture looks for it.
SpriteLibrary::SpriteLibrary() { images_.push_back({MissingImage(), "<built-in>"}); }

// SDL_DestroyRenderer frees a renderer's textures too, so the library has to go before its
// renderer.
SpriteLibrary::~SpriteLibrary() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (atlas_) SDL_FreeSurface(atlas_);
}

void SpriteLibrary::LoadDirectory(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".sprite") files.push_back(it->path());
  }
  // An error partway through the listing also ends here, and then none of the files already found
  // is loaded.
  if (ec) {
    errors_.push_back(dir + ": cannot read the sprite folder: " + ec.message());
    return;
  }
  // Directory order is unspecified; sorting makes it repeatable which file wins when two define
  // the same name.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const engine::TextFile file = engine::ReadTextFile(path.string(), engine::kMaxDataFileBytes);
    if (!file.ok()) {
      errors_.push_back(file.message);
      continue;
    }
    AddFile(file.text, path.string());
  }
}

void SpriteLibrary::AddFile(std::string_view text, const std::string& fileName) {
  SpriteFile parsed = ParseSpriteText(text, fileName);
  engine::CapMessages(parsed.errors, 0, fileName);
  errors_.insert(errors_.end(), parsed.errors.begin(), parsed.errors.end());
  for (auto& frame : parsed.frames) AddImage(std::move(frame), fileName);
}

void SpriteLibrary::AddImage(SpriteImage image, const std::string& fileName) {
  if (auto it = byName_.find(image.name); it != byName_.end()) {
    const Entry& first = images_[it->second];
    errors_.push_back(fileName + ":" + std::to_string(image.line) + ": sprite '" + image.name +
                      "' is already defined in " + first.file + ":" + std::to_string(first.image.line));
    return;
  }
  // The name and the index are taken first: the next line moves the image away and makes the list
  // longer.
  byName_.emplace(image.name, images_.size());
  images_.push_back({std::move(image), fileName});
}

bool SpriteLibrary::BuildTexture(SDL_Renderer* renderer) {
  // Two places per sprite: as drawn, and mirrored.
  std::vector<PixelSize> sizes;
  sizes.reserve(images_.size() * 2);
  for (const auto& e : images_) {
    sizes.push_back({e.image.width, e.image.height});
    sizes.push_back({e.image.width, e.image.height});
  }
  const PackResult pack = PackShelves(sizes, 1024, kMaxAtlasSide);
  if (!pack.ok) errors_.push_back("sprite atlas: some sprites do not fit in " + std::to_string(kMaxAtlasSide) + " pixels");

  SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, pack.atlas.width), std::max(1, pack.atlas.height),
                                                      32, SDL_PIXELFORMAT_RGBA32);
  // Nothing has been replaced yet, so after a failure here the previous atlas and regions stay in
  // use.
  if (!atlas) {
    errors_.push_back(std::string("sprite atlas: ") + SDL_GetError());
    return false;
  }
  SDL_FillRect(atlas, nullptr, 0);
  auto* base = static_cast<std::uint8_t*>(atlas->pixels);
  // Pointers that Find gave out before end here.
  regions_.clear();
  regions_.reserve(images_.size());
  for (std::size_t i = 0; i < images_.size(); ++i) {
    const SpriteImage& img = images_[i].image;
    // Sprite i has its places at 2 * i and 2 * i + 1, in the order the sizes were pushed.
    const PixelRect r = pack.places[2 * i];
    const PixelRect m = pack.places[2 * i + 1];
    const bool placed = img.width > 0 && r.width == img.width && r.height == img.height && m.width == img.width &&
                        m.height == img.height;
    if (!placed) continue;
    for (int y = 0; y < img.height; ++y) {
      std::copy_n(img.Pixel(0, y), img.width * 4, base + (r.y + y) * atlas->pitch + r.x * 4);
      std::uint8_t* row = base + (m.y + y) * atlas->pitch + m.x * 4;
      // Column x takes column width - 1 - x: in a sprite 16 wide, column 0 comes from 15.
      for (int x = 0; x < img.width; ++x) std::copy_n(img.Pixel(img.width - 1 - x, y), 4, row + x * 4);
    }
    bool opaque = true;
    // Looks at the alpha bytes alone (3, 7, 11 and so on) and stops at the first below 255.
    for (std::size_t k = 3; k < img.rgba.size() && opaque; k += 4) opaque = img.rgba[k] == 255;
    if (i == 0) {
      missing_ = {r, m, opaque};
    } else {
      regions_.emplace(img.name, SpriteRegion{r, m, opaque});
    }
  }
  if (texture_) SDL_DestroyTexture(texture_);
  // Left null so that texture() makes a new one from the new atlas and renderer.
  texture_ = nullptr;
  if (atlas_) SDL_FreeSurface(atlas_);
  atlas_ = atlas;
  renderer_ = renderer;
  textureFailed_ = false;
  // SpriteFrames compares this number on each Get and drops its cached frames when it differs.
  ++generation_;
  return true;
}

SDL_Texture* SpriteLibrary::texture() {
  // A failure is remembered until the next build, so a caller asking every frame neither retries
  // nor fills errors_ with the same line.
  if (!texture_ && atlas_ && renderer_ && !textureFailed_) {
    texture_ = CopyTexture(renderer_, false);
    textureFailed_ = texture_ == nullptr;
    if (textureFailed_) errors_.push_back(std::string("sprite atlas texture: ") + SDL_GetError());
  }
  return texture_;
}

SDL_Texture* SpriteLibrary::CopyTexture(SDL_Renderer* renderer, bool opaque) const {
  if (!atlas_) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, atlas_);
  if (t) SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return t;
}

const SpriteRegion* SpriteLibrary::Find(const std::string& name) const {
  auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : &it->second;
}

const SpriteRegion& SpriteLibrary::FindOrMissing(const std::string& name) {
  if (const SpriteRegion* r = Find(name)) return *r;
  // The set outlives rebuilds, so a name is reported once in the library's lifetime.
  if (!reportedMissing_.contains(name)) {
    reportedMissing_.insert(name);
    errors_.push_back("sprite library: no sprite named '" + name + "'");
  }
  return missing_;
}

// The pointer goes into images_, so adding another image may invalidate it.
const SpriteImage* SpriteLibrary::Pixels(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &images_[it->second].image;
}

}  // namespace sdl
