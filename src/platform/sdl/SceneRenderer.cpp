/*
 * Gathers the visible sprites of a scene into flat items, split into static and moving ones, and
 * draws them in layer order. Prepare fills both lists and returns a hash of the picture;
 * DrawPrepared then consumes the lists, so each call needs a Prepare before it. The static items
 * go into a canvas-sized texture that is redrawn when its signature differs or a setter has
 * cleared cacheValid_. A frame copies that texture, whole or only where the last frame drew, and
 * puts the moving items on top. An overlay skips the texture and draws both lists over what the
 * target already holds.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/FrameHash.h"

namespace sdl {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Folds a value into a running hash (a multiply-xorshift step; collisions are vanishingly rare).
void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
}

// Both halves go through 32 bits first, so a negative b can't spread its sign over a: Pack(1, -1)
// is 0x00000001FFFFFFFF.
std::uint64_t Pack(int a, int b) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

}  // namespace

const std::vector<std::string>& DefaultSortingLayers() {
  static const std::vector<std::string> layers{"Background", "Floor", "Wall", "Default", "Object",
                                               "Player",     "Effect", "Foreground", "LevelMap", "UI"};
  return layers;
}

const std::vector<std::string>& DefaultStaticLayers() {
  static const std::vector<std::string> layers{"Background", "Floor", "Wall"};
  return layers;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, PixelSize canvas, Uint32 cacheFormat)
    : renderer_(renderer), sprites_(&sprites), canvas_(canvas), cacheFormat_(cacheFormat), frames_(renderer, sprites) {
  SetSortingLayers(DefaultSortingLayers(), DefaultStaticLayers());
  items_.reserve(1024);
  staticItems_.reserve(4096);
}

// The renderer must still exist here, since SDL destroys a renderer's textures along with it.
SceneRenderer::~SceneRenderer() {
  if (cache_) SDL_DestroyTexture(cache_);
}

// Numbers the layers from the bottom and finds the unbroken static run at the start. With
// Background, Floor, Wall and only Background and Wall named static, Floor ends the run, so Wall
// is drawn as moving; caching it would put it beneath Floor.
void SceneRenderer::SetSortingLayers(const std::vector<std::string>& bottomToTop,
                                     const std::vector<std::string>& staticLayers) {
  layerIndex_.clear();
  layerStatic_.clear();
  bool belowAllStatic = true;
  for (const auto& name : bottomToTop) {
    // A repeated name keeps its first, lowest place and doesn't affect the static run.
    if (layerIndex_.count(name)) continue;
    const bool isStatic =
        belowAllStatic && std::find(staticLayers.begin(), staticLayers.end(), name) != staticLayers.end();
    belowAllStatic = isStatic;
    layerIndex_.emplace(name, static_cast<int>(layerStatic_.size()));
    layerStatic_.push_back(isStatic);
  }
  if (!layerIndex_.count("Default")) {
    layerIndex_.emplace("Default", static_cast<int>(layerStatic_.size()));
    layerStatic_.push_back(false);
  }
  defaultLayer_ = layerIndex_.at("Default");
  cacheValid_ = false;
}

void SceneRenderer::SetBackground(engine::Color color) {
  background_ = color;
  cacheValid_ = false;
}

// Names become indices at once, so renumbering the layers later would leave the filter pointing at
// other layers. An unlisted name stands for the Default layer here as well.
void SceneRenderer::SetLayerFilter(const std::vector<std::string>& layers, bool include) {
  layerFilter_.clear();
  for (const auto& name : layers) layerFilter_.push_back(LayerIndex(name));
  filterIncludes_ = include;
  cacheValid_ = false;
}

int SceneRenderer::LayerIndex(const std::string& name) const {
  auto it = layerIndex_.find(name);
  return it == layerIndex_.end() ? defaultLayer_ : it->second;
}

// Rebuilds both lists from the scene in one pass. Only items_ is sorted here; the static list
// stays in scene order, which is what StaticSignature hashes, and is sorted when it is actually
// drawn.
void SceneRenderer::Collect(const engine::Scene& scene, const CameraView& camera) {
  items_.clear();
  staticItems_.clear();
  const float ppu = camera.PixelsPerUnit(canvas_);
  const float pixelScale = ppu / static_cast<float>(SpriteLibrary::kPixelsPerUnit);
  std::uint32_t sequence = 0;
  // Neighbouring objects often share a sprite (a floor, a wall): one lookup serves the run.
  const std::string* lastName = nullptr;
  const SpriteRegion* lastRegion = nullptr;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* sr = spriteKind_.Cast(component.get());
      if (!sr || !sr->IsActiveAndEnabled() || !sr->visible || sr->sprite.empty() || sr->color.a <= 0.0f) continue;
      const int layer = LayerIndex(sr->sortingLayer);
      if (!LayerDrawn(layer)) continue;
      // The pointer refers to the string inside the component, which stays put because the scene
      // doesn't change during the pass.
      if (!lastName || *lastName != sr->sprite) {
        lastName = &sr->sprite;
        lastRegion = &sprites_->FindOrMissing(sr->sprite);
      }
      const SpriteRegion& region = *lastRegion;
      const engine::Transform& t = object->transform();
      const engine::Vec3 scale = t.lossyScale();
      if (scale.x == 0.0f || scale.y == 0.0f) continue;
      // Only the size of the scale counts here; its sign becomes a flip below. With a pixelScale
      // of 2, a region 16 wide at scale -1.5 comes out 48 wide.
      const float w = region.rect.width * pixelScale * std::fabs(scale.x);
      const float h = region.rect.height * pixelScale * std::fabs(scale.y);
      const engine::Vec2 centre = camera.WorldToCanvas(t.position().xy(), canvas_);
      Item item{};
      item.dst = {Round(centre.x - w * 0.5f), Round(centre.y - h * 0.5f), std::max(1, Round(w)), std::max(1, Round(h))};
      if (item.dst.x >= canvas_.width || item.dst.y >= canvas_.height || item.dst.x + item.dst.w <= 0 ||
          item.dst.y + item.dst.h <= 0) {
        continue;
      }
      // A flip and a negative x scale cancel each other out. Mirroring takes another source
      // rectangle instead of an SDL flip, so a mirrored sprite can still go through the plain copy
      // in DrawItem.
      const bool mirror = sr->flipX != (scale.x < 0.0f);
      const PixelRect& src = mirror ? region.mirrored : region.rect;
      item.src = {src.x, src.y, src.width, src.height};
      item.angle = -t.eulerAngles().z;  // the world turns anticlockwise, the screen clockwise
      item.flip = scale.y < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
      item.rotated = item.angle != 0.0 || item.flip != SDL_FLIP_NONE;
      item.layer = layer;
      item.isStatic = layerStatic_[item.layer];
      item.order = sr->sortingOrder;
      // Counts accepted sprites across both lists, so the two can be merged later and still fall
      // back on scene order.
      item.sequence = sequence++;
      item.r = ToByte(sr->color.r);
      item.g = ToByte(sr->color.g);
      item.b = ToByte(sr->color.b);
      item.a = ToByte(sr->color.a);
      // Turned or flipped sprites are excluded, as is any tint with alpha below 255.
      item.opaque = region.opaque && item.a == 255 && !item.rotated;
      (item.isStatic ? staticItems_ : items_).push_back(item);
    }
  }
  Sort(items_);
}

// The sequence number settles ties. std::sort doesn't keep equal elements in order, so without it
// overlapping sprites of the same layer and order could swap from frame to frame.
void SceneRenderer::Sort(std::vector<Item>& items) {
  std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    return x.sequence < y.sequence;
  });
}

// Hashes what the cached picture depends on: the camera and the static items. The background
// colour isn't included; SetBackground clears cacheValid_ instead.
std::uint64_t SceneRenderer::StaticSignature(const CameraView& camera) const {
  std::uint64_t h = 0x84222325CBF29CE4ull;
  std::uint32_t bits[3];
  // The raw bits are hashed, so even the smallest camera movement gives a new signature.
  std::memcpy(&bits[0], &camera.position.x, 4);
  std::memcpy(&bits[1], &camera.position.y, 4);
  std::memcpy(&bits[2], &camera.orthographicSize, 4);
  Mix(h, (std::uint64_t{bits[0]} << 32) | bits[1]);
  Mix(h, bits[2]);
  for (const Item& item : staticItems_) {
    Mix(h, Pack(item.layer, item.order));
    Mix(h, Pack(item.src.x, item.src.y));
    Mix(h, Pack(item.dst.x, item.dst.y));
    Mix(h, Pack(item.dst.w, item.dst.h));
    // Angles are compared in steps of 1/1024 degree: 0.5 becomes 512.
    Mix(h, Pack(static_cast<int>(item.angle * 1024.0), item.flip));
    Mix(h, (std::uint64_t{item.r} << 24) | (std::uint64_t{item.g} << 16) | (std::uint64_t{item.b} << 8) | item.a);
  }
  return h;
}

// The texture comes back already sized and tinted for this request, so the copies pass no source
// rectangle and only alpha is left to set. When there is no texture, the sprite is skipped and not
// counted.
void SceneRenderer::DrawItem(const Item& item) {
  SpriteFrames::Request request;
  request.src = {item.src.x, item.src.y, item.src.w, item.src.h};
  request.width = item.dst.w;
  request.height = item.dst.h;
  request.r = item.r;
  request.g = item.g;
  request.b = item.b;
  request.seeThrough = item.a != 255;
  request.opaque = item.opaque;
  SDL_Texture* tex = frames_.Get(request);
  if (!tex) return;
  if (request.seeThrough) SDL_SetTextureAlphaMod(tex, item.a);
  if (item.rotated) {
    SDL_RenderCopyEx(renderer_, tex, nullptr, &item.dst, item.angle, nullptr, item.flip);
    if (damage_) {
      // Turned about its middle: the square that holds it at any angle.
      const int side = static_cast<int>(std::ceil(std::hypot(item.dst.w, item.dst.h))) + 2;
      damage_->Add({item.dst.x + item.dst.w / 2 - side / 2, item.dst.y + item.dst.h / 2 - side / 2, side, side});
    }
  } else {
    if (damage_) damage_->Add(item.dst);
    SDL_RenderCopy(renderer_, tex, nullptr, &item.dst);
  }
  ++drawnSprites_;
}

// Creates the texture on first use, trying ARGB8888 if the canvas format is refused. A failure
// isn't remembered, so the next frame tries again.
bool SceneRenderer::EnsureCache() {
  if (cache_) return true;
  cache_ = SDL_CreateTexture(renderer_, cacheFormat_, SDL_TEXTUREACCESS_TARGET, canvas_.width, canvas_.height);
  if (!cache_) {
    cache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, canvas_.width,
                               canvas_.height);
  }
  if (!cache_) return false;
  // Opaque: it replaces the clear of the canvas, so a plain copy is enough.
  SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
  // A new texture has no defined content and must be drawn before it is copied.
  cacheValid_ = false;
  return true;
}

void SceneRenderer::Draw(const engine::Scene& scene, const CameraView& camera) {
  Prepare(scene, camera);
  DrawPrepared();
}

// Combines the static signature with the overlay flag, the background and the moving items. The
// items are already sorted, so a change in drawing order changes the result too. Background alpha
// is left out because the clear uses 255.
std::uint64_t SceneRenderer::Prepare(const engine::Scene& scene, const CameraView& camera) {
  Collect(scene, camera);
  preparedStatic_ = StaticSignature(camera);
  FrameHash h;
  h.Add(preparedStatic_);
  h.Add(std::uint64_t{overlay_ ? 1u : 0u});
  h.Add(background_.r);
  h.Add(background_.g);
  h.Add(background_.b);
  for (const Item& item : items_) {
    h.Add(item.layer, item.order);
    h.Add(item.src.x, item.src.y);
    h.Add(item.src.w, item.src.h);
    h.Add(item.dst.x, item.dst.y);
    h.Add(item.dst.w, item.dst.h);
    h.Add(static_cast<int>(item.angle * 1024.0), item.flip);
    h.Add((std::uint64_t{item.r} << 24) | (std::uint64_t{item.g} << 16) | (std::uint64_t{item.b} << 8) | item.a);
  }
  return h.value();
}

// Draws the gathered items into the current target. The order matters: refresh the cache, put the
// background back, empty restore, then draw the moving sprites with damage noted again. The
// overlay path and the path without a cache append the static items to items_, so a second call
// without Prepare would draw them twice.
void SceneRenderer::DrawPrepared(CanvasDamage* restore) {
  drawnSprites_ = 0;
  if (!sprites_->atlasSurface()) return;
  // The static picture goes to the cache, never onto the canvas: it is no damage.
  CanvasDamage* const damage = damage_;
  damage_ = nullptr;

  if (overlay_) {
    // Over what is there already: no background, no cache, every layer drawn in order.
    items_.insert(items_.end(), staticItems_.begin(), staticItems_.end());
    Sort(items_);
    damage_ = damage;
    for (const Item& item : items_) DrawItem(item);
    return;
  }
  // Remembered because filling the cache switches the target; it is set back before anything is
  // copied to the canvas.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const bool haveCache = EnsureCache();
  if (haveCache) {
    const std::uint64_t signature = preparedStatic_;
    bool whole = restore == nullptr;
    if (!cacheValid_ || signature != cacheSignature_) {
      // The old static picture may still show anywhere on the canvas, so patching the damaged
      // parts isn't enough.
      whole = true;
      SDL_SetRenderTarget(renderer_, cache_);
      SDL_SetRenderDrawColor(renderer_, ToByte(background_.r), ToByte(background_.g), ToByte(background_.b), 255);
      SDL_RenderClear(renderer_);
      Sort(staticItems_);
      for (const Item& item : staticItems_) DrawItem(item);
      SDL_SetRenderTarget(renderer_, target);
      cacheSignature_ = signature;
      cacheValid_ = true;
      ++staticRedraws_;
      // The static sprites just counted went into the cache; the count is kept for what lands on
      // the canvas.
      drawnSprites_ = 0;
    }
    // parts is null exactly when the whole picture is needed, including when restore is null, so
    // the test below never follows a null restore.
    const std::vector<SDL_Rect>* parts = whole ? nullptr : &restore->Merged();
    if (!parts || restore->all()) {
      SDL_RenderCopy(renderer_, cache_, nullptr, nullptr);
    } else {
      // Cache and canvas have the same size, so one rectangle serves as source and destination.
      for (const SDL_Rect& r : *parts) SDL_RenderCopy(renderer_, cache_, &r, &r);
    }
  } else {
    SDL_SetRenderDrawColor(renderer_, ToByte(background_.r), ToByte(background_.g), ToByte(background_.b), 255);
    SDL_RenderClear(renderer_);
  }
  // The canvas holds the world alone now: what is drawn from here on is the next frame's to put back.
  if (restore) restore->Clear();
  if (!haveCache) {
    // No cache texture: everything is drawn every frame, in one order.
    items_.insert(items_.end(), staticItems_.begin(), staticItems_.end());
    Sort(items_);
  }
  damage_ = damage;
  for (const Item& item : items_) DrawItem(item);
}

}  // namespace sdl
