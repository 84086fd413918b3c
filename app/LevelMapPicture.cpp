#include "LevelMapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "levelmap/CameraMovementController.h"
#include "levelmap/Level.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapHinterManager.h"
#include "levelmap/LevelMapManager.h"
#include "levelmap/RoadTileManager.h"
#include "levelmap/ZoneTileManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TileLayer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace dungeon_app {
namespace {
constexpr float kMapWidthUnits = 23.0f;  // six columns of cells with their markers
constexpr float kColumnSpan = 20.0f;     // from the first column's centre to the last one's
constexpr float kSqueezeMargin = 30.0f;  // canvas pixels kept for the outer cells and their markers
constexpr float kBottomMargin = 1.5f;    // world units below the last shown row's centre
constexpr float kParTextDrop = 1.05f;    // the par number's plate starts below the selection frame
constexpr float kRowUnits = 4.0f;
// The crown hint's bubble, in art pixels from its middle: its tail's tip, and the middle of its face beside
// the crown.
constexpr int kBubbleTailFromCentre = 11;
constexpr int kBubbleTextFromCentre = 6;
constexpr engine::Color kNameColour{0.95f, 0.93f, 0.86f, 1.0f};
constexpr engine::Color kHintColour{0.98f, 0.94f, 0.75f, 1.0f};

Uint8 Alpha(float a) { return static_cast<Uint8>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

const engine::GameObject* FindTagged(const engine::Scene& scene, const char* tag) {
  return const_cast<engine::Scene&>(scene).FindWithTag(tag);
}

// The narrow digit of a label's character; null for one they lack.
const sdl::SpriteRegion* Glyph(const sdl::SpriteLibrary& sprites, char c) {
  std::string name = "map_glyph_";  // short enough to need no allocation
  if (c == '+') {
    name += "plus";
  } else if (c == '-') {
    name += "minus";
  } else if ((c >= '0' && c <= '9') || c == 'S' || c == 'x') {
    name += c;
  } else {
    return nullptr;
  }
  return sprites.Find(name);
}

bool HasGlyphs(const sdl::SpriteLibrary& sprites, std::string_view label) {
  for (const char c : label) {
    if (!Glyph(sprites, c)) return false;
  }
  return !label.empty();
}
}  // namespace

LevelMapPicture::LevelMapPicture(SDL_Renderer* renderer, sdl::SpriteLibrary& sprites, sdl::TextRenderer& text,
                                 sdl::PixelSize canvas, Uint32 canvasFormat, Framing framing)
    : renderer_(renderer),
      sprites_(&sprites),
      text_(&text),
      canvas_(canvas),
      frames_(renderer, sprites),
      framing_(framing) {
  (void)canvasFormat;
  items_.reserve(1024);
  // The largest whole zoom at which the six columns fit across and two rows fit between the screen's lines.
  const float byWidth = static_cast<float>(canvas.width) / (kMapWidthUnits * 16.0f);
  const float byHeight = static_cast<float>(canvas.height - framing.header - framing.footer) / (2.5f * kRowUnits * 16.0f);
  zoom_ = framing.zoom > 0 ? framing.zoom : std::clamp(static_cast<int>(std::min(byWidth, byHeight)), 1, kMaxZoom);
  ppu_ = 16.0f * static_cast<float>(zoom_);
  // A narrow (upright) canvas brings the columns closer instead of shrinking the pictures.
  cellSqueeze_ = std::min(1.0f, (static_cast<float>(canvas.width) - kSqueezeMargin) / (kColumnSpan * ppu_));
  squeeze_ = cellSqueeze_;
}

LevelMapPicture::~LevelMapPicture() = default;

int LevelMapPicture::ViewLine() const {
  return framing_.header + static_cast<int>(std::lround(framing_.topMargin * 16.0f * zoom_));
}

engine::Vec2 LevelMapPicture::WorldToCanvas(engine::Vec2 world) const {
  return {canvas_.width * 0.5f + (world.x - view_.x) * ppu_ * squeeze_, canvas_.height * 0.5f - (world.y - view_.y) * ppu_};
}

engine::Vec2 LevelMapPicture::CanvasToWorld(engine::Vec2 canvas) const {
  return {view_.x + (canvas.x - canvas_.width * 0.5f) / (ppu_ * squeeze_), view_.y - (canvas.y - canvas_.height * 0.5f) / ppu_};
}

void LevelMapPicture::Blit(const sdl::SpriteRegion& region, const SDL_Rect& dst, engine::Color tint, Uint8 alpha) {
  if (alpha == 0 || dst.w <= 0 || dst.h <= 0) return;
  sdl::SpriteFrames::Request request;
  request.src = region.rect;
  request.width = dst.w;
  request.height = dst.h;
  request.r = Alpha(tint.r);
  request.g = Alpha(tint.g);
  request.b = Alpha(tint.b);
  request.seeThrough = alpha != 255;
  SDL_Texture* t = frames_.Get(request);
  if (!t) return;
  if (request.seeThrough) SDL_SetTextureAlphaMod(t, alpha);
  SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

void LevelMapPicture::DrawSprite(const char* name, engine::Vec2 c, Uint8 alpha, int zoom) {
  if (alpha == 0) return;
  const sdl::SpriteRegion& r = sprites_->FindOrMissing(name);
  const int w = r.rect.width * zoom;
  const int h = r.rect.height * zoom;
  const SDL_Rect dst{static_cast<int>(std::lround(c.x)) - w / 2, static_cast<int>(std::lround(c.y)) - h / 2, w, h};
  Blit(r, dst, engine::Color::White(), alpha);
}

void LevelMapPicture::DrawLayer(const engine::TileLayer& layer, float alpha) {
  const Uint8 a = Alpha(layer.color.a * alpha);
  if (a == 0) return;
  const float ppu = ppu_;
  for (const auto& [p, tile] : layer) {
    const engine::Vec2 c = WorldToCanvas({static_cast<float>(p.x), static_cast<float>(p.y)});
    if (c.y < -ppu || c.y > canvas_.height + ppu) continue;
    DrawSprite(tile.c_str(), c, a, zoom_);
  }
}

// Neighbouring shown cells of one zone are joined by a thin link, so a zone reads as a path.
void LevelMapPicture::DrawLinks(const LevelMapManager& map, float alpha) {
  const Uint8 a = Alpha(alpha);
  const float ppu = ppu_;
  for (const LevelCell* cell : map.levelCells) {
    if (!cell || !cell->isShow || !map.levelList.Contains(cell->index)) continue;
    for (int n : map.levelList[static_cast<std::size_t>(cell->index)].neighbor) {
      const LevelCell* other = map.Cell(n);
      if (n <= cell->index || !other || !other->isShow) continue;
      const engine::Vec3 pa = cell->gameObject().transform().position();
      const engine::Vec3 pb = other->gameObject().transform().position();
      const bool across = std::fabs(pa.y - pb.y) < 0.01f;
      const int steps = static_cast<int>(std::lround(std::max(std::fabs(pb.x - pa.x), std::fabs(pb.y - pa.y))));
      for (int s = 1; s < steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        const engine::Vec2 c = WorldToCanvas({pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t});
        if (c.y < -ppu || c.y > canvas_.height + ppu) continue;
        DrawSprite(across ? "map_link_h" : "map_link_v", c, a, zoom_);
      }
    }
  }
}

SDL_Rect LevelMapPicture::LabelBox(std::string_view label, int centreX, int centreY) const {
  if (HasGlyphs(*sprites_, label)) {
    // Whole art pixels either side of the centre, so the digits stand on the cells' pixel grid.
    const int n = static_cast<int>(label.size());
    const int w = n * kGlyphWidth + (n - 1) * kGlyphGap;
    return {centreX - w / 2 * zoom_, centreY - kGlyphHeight / 2 * zoom_, w * zoom_, kGlyphHeight * zoom_};
  }
  const int w = text_->MeasureWidth(label);
  return {centreX - w / 2, centreY - text_->LineHeight() / 2, w, text_->LineHeight()};
}

void LevelMapPicture::DrawLabel(std::string_view label, const SDL_Rect& box, engine::Color colour) {
  if (record_) {
    SDL_Rect shown{};
    if (SDL_IntersectRect(&box, &clip_, &shown)) record_->push_back({std::string(label), {shown.x, shown.y, shown.w, shown.h}});
  }
  if (!HasGlyphs(*sprites_, label)) {
    text_->Draw(label, box.x, box.y, colour, sdl::TextAlign::Left);
    return;
  }
  const Uint8 a = Alpha(colour.a);
  const int advance = (kGlyphWidth + kGlyphGap) * zoom_;
  int x = box.x;
  for (const char c : label) {
    const sdl::SpriteRegion* glyph = Glyph(*sprites_, c);
    Blit(*glyph, {x, box.y, kGlyphWidth * zoom_, kGlyphHeight * zoom_}, colour, a);
    x += advance;
  }
}

void LevelMapPicture::DrawTexts(const LevelMapManager& map, float alpha) {
  const float ppu = ppu_;
  for (const LevelCell* cell : map.levelCells) {
    if (!cell || !cell->isShow) continue;
    const engine::GameObject& go = cell->gameObject();
    const float size = go.transform().lossyScale().x;
    if (size < 0.5f) continue;  // still growing in: the name comes with the full cell
    const engine::Vec3 p = go.transform().position();
    const engine::Vec2 c = WorldToCanvas({p.x, p.y});
    if (c.y < -ppu || c.y > canvas_.height + ppu) continue;
    const int x = static_cast<int>(std::lround(c.x));
    if (!cell->nameText.empty()) {
      engine::Color colour = kNameColour;
      colour.a = alpha * cell->nameTextAlpha;
      DrawLabel(cell->nameText, LabelBox(cell->nameText, x, static_cast<int>(std::lround(c.y))), colour);
    }
    if (cell->parTextShown) {
      engine::Color colour = cell->parTextColor;
      colour.a *= alpha;
      // A dark plate one art pixel round the number keeps it readable where a road or a wall runs under it.
      const int plateTop = static_cast<int>(std::lround(c.y + kParTextDrop * ppu)) + 1;
      const SDL_Rect box = LabelBox(cell->parText, x, 0);
      const int margin = HasGlyphs(*sprites_, cell->parText) ? zoom_ : 2;
      const SDL_Rect label{box.x, plateTop + margin, box.w, box.h};
      const SDL_Rect plate{label.x - margin, plateTop, label.w + 2 * margin, label.h + 2 * margin};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, 9, 8, 13, Alpha(0.8f * alpha));
      SDL_RenderFillRect(renderer_, &plate);
      DrawLabel(cell->parText, label, colour);
    }
  }
}

void LevelMapPicture::DrawHint(const engine::Scene& scene, float alpha) {
  const LevelMapHinterManager* hinter = LevelMapHinterManager::Instance(const_cast<engine::Scene*>(&scene));
  const engine::GameObject* hint = hinter ? hinter->crownRequireHinter.get() : nullptr;
  hintBubble_ = {};
  if (!hint) return;
  const float size = hint->transform().lossyScale().x;
  if (size <= 0.05f) return;
  const engine::Vec3 p = hint->transform().position();
  const engine::Vec2 c = WorldToCanvas({p.x, p.y});
  const int zoom = std::max(1, static_cast<int>(std::lround(zoom_ * size)));
  const sdl::SpriteRegion& bubble = sprites_->FindOrMissing("map_hint_bubble");
  const int w = bubble.rect.width * zoom;
  const int h = bubble.rect.height * zoom;
  int x = static_cast<int>(std::lround(c.x));
  // The tail points at the cell from the bubble's lower left; where the bubble would run off the right
  // edge (a cell of the last column on a narrow canvas) it turns round and stands left of the same point.
  const bool turned = x + w / 2 > canvas_.width;
  if (turned) x -= 2 * kBubbleTailFromCentre * zoom;
  if (canvas_.width >= w) x = std::clamp(x, w / 2, canvas_.width - w / 2);
  sdl::SpriteRegion shown = bubble;
  if (turned) shown.rect = bubble.mirrored;
  // Over the cell but under the heading's lines: on a cell of the top row the bubble would reach them.
  const int y = std::max(static_cast<int>(std::lround(c.y)) - h / 2, framing_.header);
  hintBubble_ = {x - w / 2, y, w, h};
  Blit(shown, {hintBubble_.x, hintBubble_.y, w, h}, engine::Color::White(), Alpha(alpha));
  if (size > 0.9f) {
    engine::Color colour = kHintColour;
    colour.a = alpha;
    // In the bubble's face beside its crown, on the face's middle row.
    const int textX = x + (turned ? -kBubbleTextFromCentre : kBubbleTextFromCentre) * zoom_;
    const int textY = y + h / 2 - 2 * zoom_;
    DrawLabel(hinter->crownRequireHinterText, LabelBox(hinter->crownRequireHinterText, textX, textY), colour);
  }
}

void LevelMapPicture::DrawArrows(const engine::Scene& scene, float alpha) {
  const engine::GameObject* cam = FindTagged(scene, "LevelMapCamera");
  const CameraMovementController* controller = cam ? cam->GetComponent<CameraMovementController>() : nullptr;
  if (!controller) return;
  const float cx = canvas_.width * 0.5f;
  DrawSprite("map_arrow_up", {cx, static_cast<float>(framing_.header) + 4.0f}, Alpha(alpha * controller->levelMapUpArrowAlpha), 1);
  DrawSprite("map_arrow_down", {cx, static_cast<float>(canvas_.height - framing_.footer) - 6.0f},
             Alpha(alpha * controller->levelMapDownArrowAlpha), 1);
}

namespace {
// Every active sprite of the map's own layer under root, with its world place and size.
template <class F>
void ForEachSprite(const engine::GameObject& go, F&& f) {
  if (!go.activeSelf() || go.IsDestroyed()) return;
  if (const auto* r = go.GetComponent<engine::SpriteRenderer>(); r && r->visible && r->sortingLayer == kLevelMapSortingLayer) {
    f(go, *r);
  }
  for (const engine::GameObject* child : go.transform().children()) ForEachSprite(*child, f);
}

template <class F>
void ForEachParticles(const engine::GameObject& go, F&& f) {
  if (!go.activeSelf() || go.IsDestroyed()) return;
  if (const auto* ps = go.GetComponent<engine::ParticleSystem>(); ps && ps->AliveCount() > 0) f(*ps);
  for (const engine::GameObject* child : go.transform().children()) ForEachParticles(*child, f);
}
}  // namespace

// The cells, their markers, locks and flags, the frame and its feather: sprites at whole-pixel sizes in
// sorting order, then the sparks over them.
void LevelMapPicture::DrawSprites(const LevelMapManager& map) {
  items_.clear();
  std::size_t sequence = 0;
  ForEachSprite(map.gameObject(), [&](const engine::GameObject& go, const engine::SpriteRenderer& r) {
    const float scale = go.transform().lossyScale().x;
    if (scale <= 0.0f || r.sprite.empty()) return;
    const engine::Vec3 p = go.transform().position();
    items_.push_back({r.sortingOrder, sequence++, r.sprite.c_str(), WorldToCanvas({p.x, p.y}), scale, r.color});
  });
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  for (const Item& item : items_) {
    if (item.centre.y < -ppu_ || item.centre.y > canvas_.height + ppu_) continue;
    const sdl::SpriteRegion& region = sprites_->FindOrMissing(item.sprite);
    const int w = static_cast<int>(std::lround(region.rect.width * zoom_ * item.scale));
    const int h = static_cast<int>(std::lround(region.rect.height * zoom_ * item.scale));
    if (w <= 0 || h <= 0) continue;
    const SDL_Rect dst{static_cast<int>(std::lround(item.centre.x - w * 0.5f)), static_cast<int>(std::lround(item.centre.y - h * 0.5f)), w, h};
    Blit(region, dst, item.color, Alpha(item.color.a));
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const float pixel = ppu_ / 16.0f;
  ForEachParticles(map.gameObject(), [&](const engine::ParticleSystem& ps) {
    for (const engine::Particle& particle : ps.particles()) {
      const engine::Color c = ps.ColorOf(particle);
      const int side = std::max(1, static_cast<int>(std::lround(particle.size * pixel)));
      const engine::Vec2 at = WorldToCanvas(particle.position);
      const SDL_Rect r{static_cast<int>(std::lround(at.x - side * 0.5f)), static_cast<int>(std::lround(at.y - side * 0.5f)), side, side};
      SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * 255.0f), static_cast<Uint8>(c.g * 255.0f),
                             static_cast<Uint8>(c.b * 255.0f), Alpha(c.a));
      SDL_RenderFillRect(renderer_, &r);
    }
  });
}

void LevelMapPicture::Draw(const engine::Scene& scene, const LevelMapManager& map, float alpha) {
  if (!sprites_->atlasSurface() || alpha <= 0.0f) return;
  // The camera's height is drawn at the view line near the top: at the upper bound row 0 sits just under
  // the heading, and further down the rows fill the screen below it.
  float height = 0.0f;
  if (const engine::GameObject* cam = FindTagged(scene, "LevelMapCamera")) height = cam->transform().position().y;
  // Where the shown rows end above the bottom of the screen, the picture stops there instead of leaving the
  // rows at the top unseen: a map of a few rows is seen whole wherever the camera rests.
  const float area = static_cast<float>(canvas_.height - framing_.header - framing_.footer) / ppu_;
  const float shownBottom = map.cameraMinBoundaryY - kBottomMargin;
  const float top = map.coordinatePoints.empty() ? 0.0f : map.coordinatePoints.front().y;
  // The zone frames reach further out than the cells: the columns come closer still where they would run
  // off the sides (a tile keeps its size, so its half stays outside its centre).
  const ZoneTileManager* zones = ZoneTileManager::Instance(const_cast<engine::Scene*>(&scene));
  const RoadTileManager* roads = RoadTileManager::Instance(const_cast<engine::Scene*>(&scene));
  int reach = 0;
  for (const engine::TileLayer* layer : {zones ? &zones->tileMap : nullptr, roads ? &roads->tileMap : nullptr}) {
    if (!layer) continue;
    for (const auto& [p, tile] : *layer) reach = std::max(reach, std::abs(p.x));
  }
  squeeze_ = cellSqueeze_;
  if (reach > 0) {
    const float room = canvas_.width * 0.5f - 8.0f * zoom_ - 1.0f;
    squeeze_ = std::min(squeeze_, room / (static_cast<float>(reach) * ppu_));
  }
  if (framing_.keepShownRowsInView) height = std::min(std::max(height, shownBottom - framing_.topMargin + area), std::max(height, top));
  view_ = {0.0f, height - (canvas_.height * 0.5f - static_cast<float>(ViewLine())) / ppu_};
  // The map stays between the heading and the input hint.
  clip_ = {0, framing_.header, canvas_.width, canvas_.height - framing_.header - framing_.footer};
  SDL_RenderSetClipRect(renderer_, &clip_);
  if (zones) DrawLayer(zones->tileMap, alpha);
  if (roads) DrawLayer(roads->tileMap, alpha);
  DrawLinks(map, alpha);
  DrawSprites(map);
  DrawTexts(map, alpha);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = {0, 0, canvas_.width, canvas_.height};
  DrawHint(scene, alpha);  // over the input hint if need be: it belongs to the cell it points at
  if (framing_.arrows) DrawArrows(scene, alpha);
}

}  // namespace dungeon_app
