/*
 * Walks the object trees of the visible views and draws their images and texts in canvas pixels,
 * parents before children. DrawView works out a view's mapping and opacity, then DrawObject
 * multiplies group alpha down the tree and hands graphics to DrawImage or DrawText. A view scaled
 * below 1 is drawn into an off-screen layer first and copied from there shrunk. Signature makes
 * the same walk but hashes what would be drawn, so a new input that changes the picture has to be
 * added to both walks. Sprites and solid rectangles come from frames_ as textures, and covered
 * areas are noted in damage_ when it is set.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CanvasGroupChain.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/LineBreak.h"
#include "platform/engine/ShownTexts.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace sdl {
namespace {

constexpr std::string_view kSpriteSuffix = "_SPRITE";
constexpr std::string_view kFrameSuffix = "_corner";
// The plain corner brackets drawn when a frame's corner sprite is missing: arm length and thickness.
constexpr int kBracketLength = 6;
constexpr int kBracketThickness = 2;
// How far a frame stands outside its rectangle, in reference pixels.
constexpr int kFrameOutset = 2;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Halves go up on both sides of zero, so -0.5 gives 0 and 0.5 gives 1. Edges therefore round alike
// when a rectangle reaches past the left or top of the canvas.
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

bool IsSpriteToken(std::string_view name) {
  // The name must be longer than the suffix, so a bare "_SPRITE" counts as ordinary text.
  return name.size() > kSpriteSuffix.size() && name.ends_with(kSpriteSuffix);
}

constexpr std::string_view kMarkupOpen = "<sprite=";

// Calls onText for runs of plain text and onToken for every {[NAME]} token and <sprite=N> markup (the
// form token values take), in order: onToken(whole, name) with name "NAME" or "INLINE_N_SPRITE".
template <class OnText, class OnToken>
void ForEachSegment(std::string_view line, OnText&& onText, OnToken&& onToken, std::string& scratch) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t token = line.find("{[", pos);
    const std::size_t markup = line.find(kMarkupOpen, pos);
    // A missing opener is npos, the largest value, so this picks whichever comes first and is
    // false when neither is found.
    const bool isMarkup = markup < token;
    const std::size_t open = isMarkup ? markup : token;
    const std::size_t close = open == std::string_view::npos ? open : line.find(isMarkup ? ">" : "]}", open + 2);
    // Covers both no opener and an opener without its close: the rest of the line is then passed
    // on as plain text.
    if (close == std::string_view::npos) {
      onText(line.substr(pos));
      return;
    }
    if (open > pos) onText(line.substr(pos, open - pos));
    if (isMarkup) {
      const std::string_view number = line.substr(open + kMarkupOpen.size(), close - open - kMarkupOpen.size());
      scratch.assign("INLINE_");
      scratch.append(number);
      scratch.append(kSpriteSuffix);
      // For "<sprite=12>" the name is "INLINE_12_SPRITE". It is a view into scratch and lasts only
      // until the next markup. TokenSprite builds its own name in a different buffer, so it can
      // read this one meanwhile.
      onToken(line.substr(open, close + 1 - open), std::string_view(scratch));
      pos = close + 1;
    } else {
      onToken(line.substr(open, close + 2 - open), line.substr(open + 2, close - open - 2));
      pos = close + 2;
    }
  }
}

}  // namespace

// Keeps pointers to the sprite library and the text renderer, so both must outlive this object.
UiRenderer::UiRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextRenderer& text, PixelSize canvas)
    : renderer_(renderer), sprites_(&sprites), text_(&text), canvas_(canvas), frames_(renderer, sprites) {
  tokenName_.reserve(64);
  markupName_.reserve(64);
  lines_.reserve(16);
}

UiRenderer::~UiRenderer() {
  if (layer_) SDL_DestroyTexture(layer_);
}

UiCanvasMapping UiRenderer::MappingFor(const engine::UIView& view, const engine::UIViewService& ui) const {
  engine::Vec2 ref = ui.ReferenceResolution();
  const engine::CanvasScaler* scaler = view.root() ? view.root()->GetComponentInParent<engine::CanvasScaler>() : nullptr;
  if (scaler) ref = scaler->referenceResolution;
  // Guards the divisions below.
  if (ref.x <= 0.0f || ref.y <= 0.0f) return {};
  const float fitWidth = static_cast<float>(canvas_.width) / ref.x;
  const float fitHeight = static_cast<float>(canvas_.height) / ref.y;
  // The smaller fit shows the whole reference area. A 320 x 180 reference on a 1280 x 800 canvas
  // fits 4 and 4.44 times, so the scale is 4 and the offset (0, 40) centres it.
  float scale = std::min(fitWidth, fitHeight);
  if (scaler) {
    const float match = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mix: fits of 2 and 4 with a match of 0.5 give 2^1.5,
    // about 2.83, where a linear mix would give 3. A match of 0 follows the width and 1 the
    // height.
    scale = std::exp2(engine::Lerp(std::log2(fitWidth), std::log2(fitHeight), match));
  }
  return {scale, {(canvas_.width - ref.x * scale) * 0.5f, (canvas_.height - ref.y * scale) * 0.5f}};
}

SDL_Rect UiRenderer::ToCanvas(const engine::Rect& r, const UiCanvasMapping& m) const {
  // Rounds the edges rather than the size, so rectangles that touch in reference units touch on
  // the canvas. At scale 1.5 with no offset, spans 0..3 and 3..6 become 0..5 and 5..9: widths 5
  // and 4, without gap or overlap.
  const int x0 = Round(m.offset.x + r.min.x * m.scale);
  const int y0 = Round(m.offset.y + r.min.y * m.scale);
  const int x1 = Round(m.offset.x + r.max().x * m.scale);
  const int y1 = Round(m.offset.y + r.max().y * m.scale);
  return {x0, y0, x1 - x0, y1 - y0};
}

void UiRenderer::Draw(const engine::UIViewService& ui) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto& view : ui.views()) DrawView(*view, ui);
  ReleaseUnusedLayer();
}

void UiRenderer::Draw(const engine::UIViewService& ui, int fromOrder, int toOrder) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto& view : ui.views()) {
    const int order = view->settings().sortOrder;
    // The range excludes its end, so calls for 0..10 and 10..20 draw a view of order 10 once.
    if (order >= fromOrder && order < toOrder) DrawView(*view, ui);
  }
  ReleaseUnusedLayer();
}

void UiRenderer::ReleaseUnusedLayer() {
  // A frame draws in up to a few calls; a dozen without a scaled view means the animation is over.
  constexpr int kDrawsKept = 12;
  // The count restarts in EnsureLayer, and the draw that used the layer already brings it to 1
  // here. The twelfth draw in a row without a scaled view makes it 13 and frees the texture.
  if (!layer_ || ++drawsWithoutLayer_ <= kDrawsKept) return;
  SDL_DestroyTexture(layer_);
  layer_ = nullptr;
}

std::uint64_t UiRenderer::Signature(const engine::UIViewService& ui, int fromOrder, int toOrder) {
  FrameHash h;
  for (const auto& view : ui.views()) {
    const int order = view->settings().sortOrder;
    if (order < fromOrder || order >= toOrder) continue;
    const engine::GameObject* root = view->root();
    // These skips must match those of DrawView, or views that draw nothing would change the
    // signature.
    if (!root || !root->activeInHierarchy() || view->state() == engine::UIViewState::Hidden) continue;
    const ViewPass pass{MappingFor(*view, ui), view->Opacity()};
    const float scale = view->Scale();
    if (pass.opacity <= 0.0f || scale <= 0.0f) continue;
    // The address, cut to an int, tells apart views of equal order. It makes the value meaningful
    // only within one run of the program.
    h.Add(order, static_cast<int>(reinterpret_cast<std::uintptr_t>(view.get())));
    h.Add(pass.mapping.scale);
    h.Add(pass.mapping.offset.x);
    h.Add(pass.mapping.offset.y);
    h.Add(pass.opacity);
    h.Add(scale);
    const engine::GameObject* parent = root->transform().parent();
    // Groups above the view's root are not visited by the walk, so their combined alpha is passed
    // in as the starting value.
    HashObject(*root, parent ? engine::EffectiveAlpha(*parent) : 1.0f, pass, h);
  }
  return h.value();
}

// The same walk as DrawObject, noting what would be drawn instead of drawing it.
void UiRenderer::HashObject(const engine::GameObject& go, float groupAlpha, const ViewPass& pass, FrameHash& h) {
  if (!go.activeInHierarchy() || go.IsDestroyed()) return;
  for (const auto& c : go.components()) {
    if (auto* g = groupKind_.Cast(c.get()); g && g->enabled() && !g->IsDestroyed()) groupAlpha *= g->alpha;
  }
  if (groupAlpha <= 0.0f) return;
  const engine::RectTransform* rt = nullptr;
  for (const auto& c : go.components()) {
    if ((rt = rectKind_.Cast(c.get())) && !c->IsDestroyed()) break;
    rt = nullptr;
  }
  if (rt) {
    bool placed = false;
    for (const auto& c : go.components()) {
      const auto* graphic = graphicKind_.Cast(c.get());
      if (!graphic || !graphic->enabled() || graphic->IsDestroyed()) continue;
      const float alpha = graphic->color.a * groupAlpha * pass.opacity;
      if (alpha <= 0.0f) continue;
      // The rectangle is worked out and hashed once, at the first visible graphic. An object with
      // nothing visible adds nothing, so moving it leaves the signature alone.
      if (!placed) {
        const SDL_Rect rect = ToCanvas(rt->WorldRect(), pass.mapping);
        h.Add(rect.x, rect.y);
        h.Add(rect.w, rect.h);
        placed = true;
      }
      h.Add(alpha);
      h.Add(graphic->color.r);
      h.Add(graphic->color.g);
      h.Add(graphic->color.b);
      if (const auto* image = imageKind_.Cast(graphic)) {
        // The leading 1 or 2 keeps an image and a text with otherwise similar values from hashing
        // alike.
        h.Add(1, 0);
        h.Add(std::string_view(image->sprite));
        h.Add(image->fillAmount());
      } else if (const auto* text = textKind_.Cast(graphic)) {
        h.Add(2, static_cast<int>(text->alignment));
        h.Add(text->visibleCharacters, 0);
        // Hashes the string DrawText would show, so a change in what shown_ supplies counts even
        // if the component's own text is unchanged.
        h.Add(shown_ ? std::string_view(shown_->Of(*text)) : std::string_view(text->text));
      }
    }
  }
  for (const engine::GameObject* child : go.transform().children()) HashObject(*child, groupAlpha, pass, h);
}

void UiRenderer::DrawView(const engine::UIView& view, const engine::UIViewService& ui) {
  const engine::GameObject* root = view.root();
  if (!root || !root->activeInHierarchy() || view.state() == engine::UIViewState::Hidden) return;
  ViewPass pass{MappingFor(view, ui), view.Opacity()};
  // Whole canvas pixels per reference pixel, used by DrawFrame for its line thickness: a scale of
  // 2.6 gives 3, and 0.4 is raised to 1 so that lines do not vanish.
  unit_ = std::max(1, Round(pass.mapping.scale));
  const float scale = view.Scale();
  if (pass.opacity <= 0.0f || scale <= 0.0f) return;
  const engine::GameObject* parent = root->transform().parent();
  const float groupAlpha = parent ? engine::EffectiveAlpha(*parent) : 1.0f;
  // Without a layer the view is still drawn, at its normal size, rather than left out.
  if (scale >= 1.0f || !EnsureLayer()) {
    DrawObject(*root, groupAlpha, pass);
    return;
  }
  // The caller may itself be drawing into a texture, so its target is remembered and put back
  // before the shrunk copy.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, layer_);
  // Cleared to fully transparent, so the copy carries only this view and leaves the rest of the
  // target showing.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  DrawObject(*root, groupAlpha, pass);
  SDL_SetRenderTarget(renderer_, target);

  engine::Vec2 centre{canvas_.width * 0.5f, canvas_.height * 0.5f};
  if (const auto* rt = root->GetComponent<engine::RectTransform>()) {
    const SDL_Rect r = ToCanvas(rt->WorldRect(), pass.mapping);
    centre = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }
  // Shrinks the whole canvas around the root's centre, which stays in place. With a canvas 320
  // wide, centre 100 and scale 0.5, the layer lands on 50..210, and its column 100 falls on 50 +
  // 100 * 0.5 = 100.
  const int x0 = Round(centre.x * (1.0f - scale));
  const int y0 = Round(centre.y * (1.0f - scale));
  const int x1 = Round(centre.x + (canvas_.width - centre.x) * scale);
  const int y1 = Round(centre.y + (canvas_.height - centre.y) * scale);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderCopy(renderer_, layer_, nullptr, &dst);
  if (damage_) damage_->Add(dst);
}

// The group alpha is passed by value, so a group dims its own object and descendants but not its
// siblings. Children come after the object's own graphics and so lie on top of them.
void UiRenderer::DrawObject(const engine::GameObject& go, float groupAlpha, const ViewPass& pass) {
  if (!go.activeInHierarchy() || go.IsDestroyed()) return;
  for (const auto& c : go.components()) {
    if (auto* g = groupKind_.Cast(c.get()); g && g->enabled() && !g->IsDestroyed()) {
      groupAlpha *= g->alpha;
    }
  }
  // A group at zero hides its whole subtree: the product below can only stay zero.
  if (groupAlpha <= 0.0f) return;
  const engine::RectTransform* rt = nullptr;
  for (const auto& c : go.components()) {
    // Takes the first RectTransform that is not destroyed. The reset below keeps a destroyed one
    // from being left in rt when the loop ends. Without one, the object's graphics are skipped but
    // its children are still visited.
    if ((rt = rectKind_.Cast(c.get())) && !c->IsDestroyed()) break;
    rt = nullptr;
  }
  if (rt) {
    bool placed = false;
    SDL_Rect rect{};
    for (const auto& c : go.components()) {
      const auto* graphic = graphicKind_.Cast(c.get());
      if (!graphic || !graphic->enabled() || graphic->IsDestroyed()) continue;
      const float alpha = graphic->color.a * groupAlpha * pass.opacity;
      if (alpha <= 0.0f) continue;
      if (!placed) {
        rect = ToCanvas(rt->WorldRect(), pass.mapping);
        placed = true;
      }
      if (const auto* image = imageKind_.Cast(graphic)) {
        DrawImage(*image, rect, alpha);
      } else if (const auto* text = textKind_.Cast(graphic)) {
        DrawText(*text, rect, alpha);
      }
    }
  }
  for (const engine::GameObject* child : go.transform().children()) DrawObject(*child, groupAlpha, pass);
}

void UiRenderer::DrawImage(const engine::Image& image, const SDL_Rect& rect, float alpha) {
  const float fill = image.fillAmount();
  if (fill <= 0.0f || rect.w <= 0 || rect.h <= 0) return;
  SDL_Rect dst = rect;
  // A partial fill keeps the left part: width 50 at 0.3 draws 15 pixels. A fill that rounds to no
  // pixels draws nothing.
  if (fill < 1.0f) dst.w = Round(rect.w * fill);
  if (dst.w <= 0) return;
  // A frame goes around the whole rectangle, not just the filled part.
  if (image.sprite.ends_with(kFrameSuffix)) {
    DrawFrame(image, rect, alpha);
    return;
  }
  if (image.sprite.empty()) {
    // Clipped before the request is built, so the texture is never wider than the visible part.
    const int x0 = std::max(dst.x, 0), y0 = std::max(dst.y, 0);
    const int x1 = std::min(dst.x + dst.w, canvas_.width), y1 = std::min(dst.y + dst.h, canvas_.height);
    if (x0 >= x1 || y0 >= y1) return;
    // A rectangle of the colour, kept like a sprite's frame: its blended copy is far cheaper than a fill.
    // A tall one is copied in strips of one shared texture (every pixel is blended alike), so a dimmed
    // screen keeps a band of pixels rather than a whole canvas of them.
    constexpr int kSolidStripRows = 64;
    SpriteFrames::Request request;
    request.solid = true;
    request.width = x1 - x0;
    request.height = std::min(y1 - y0, kSolidStripRows);
    request.r = ToByte(image.color.r);
    request.g = ToByte(image.color.g);
    request.b = ToByte(image.color.b);
    request.a = ToByte(alpha);
    const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
    if (damage_) damage_->Add(to);
    // Opaque ones too: the renderer's fill writes past the cache, which makes the copies after it slower.
    if (SDL_Texture* t = frames_.Get(request)) {
      if (request.a != 255) SDL_SetTextureAlphaMod(t, request.a);
      // A rectangle 150 rows high is copied in strips of 64, 64 and 22. The step is at least 1,
      // because an empty rectangle has already returned above.
      for (int y = y0; y < y1; y += request.height) {
        const SDL_Rect strip{x0, y, to.w, std::min(request.height, y1 - y)};
        const SDL_Rect src{0, 0, strip.w, strip.h};
        SDL_RenderCopy(renderer_, t, &src, &strip);
      }
    } else {
      // With no texture to copy, the same area is filled directly.
      SDL_SetRenderDrawColor(renderer_, request.r, request.g, request.b, request.a);
      SDL_RenderFillRect(renderer_, &to);
    }
    return;
  }
  const SpriteRegion& region = sprites_->FindOrMissing(image.sprite);
  int srcWidth = region.rect.width;
  // Cuts the source by the same share as the destination, so the sprite is cropped and not
  // squeezed. A sprite 20 wide drawn 50 wide at fill 0.3 copies 6 columns onto 15 pixels, still
  // 2.5 times. One column is kept at least.
  if (fill < 1.0f) srcWidth = std::max(1, Round(srcWidth * fill));
  DrawRegion(region, srcWidth, dst, image.color, alpha);
}

void UiRenderer::FillRect(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  // DrawFrame relies on this test: sides between corners that meet have no length left. Blending
  // follows the mode that Draw has set on the renderer.
  if (w <= 0 || h <= 0 || a == 0) return;
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  const SDL_Rect dst{x, y, w, h};
  SDL_RenderFillRect(renderer_, &dst);
  if (damage_) damage_->Add(dst);
}

void UiRenderer::DrawFrame(const engine::Image& image, const SDL_Rect& inner, float alpha) {
  const Uint8 r = ToByte(image.color.r), g = ToByte(image.color.g), b = ToByte(image.color.b), a = ToByte(alpha);
  // From here on the outset, line thickness and corner pixels are multiples of u. With u = 3, an
  // inner rectangle of 100 x 40 gets a frame of 112 x 52.
  const int u = unit_;
  const SDL_Rect rect{inner.x - kFrameOutset * u, inner.y - kFrameOutset * u, inner.w + 2 * kFrameOutset * u,
                      inner.h + 2 * kFrameOutset * u};
  // Null when the sprite has no pixels to offer; the plain brackets are then drawn instead.
  const SpriteImage* corner = sprites_->Pixels(image.sprite);
  // One note for the whole frame rather than one for each of its corners' pixels.
  if (damage_) damage_->Add(rect);
  // FillRect notes damage itself, so the pointer is cleared while the frame is drawn. Restore puts
  // it back however the function is left.
  CanvasDamage* const damage = damage_;
  damage_ = nullptr;
  struct Restore {
    CanvasDamage*& to;
    CanvasDamage* value;
    ~Restore() { to = value; }
  } restore{damage_, damage};
  // Corners meet in the middle of a rectangle too small for two of them.
  const int cw = std::min(corner ? corner->width : kBracketLength, rect.w / (2 * u));
  // Both sizes count sprite pixels, not canvas pixels. With u = 2 and a frame 20 high the limit is
  // 20 / 4 = 5, so two corners of 5 * 2 canvas pixels just fill the height.
  const int ch = std::min(corner ? corner->height : kBracketLength, rect.h / (2 * u));
  // The sides run between the corners, so no pixel is blended twice while the frame is see-through.
  FillRect(rect.x + cw * u, rect.y, rect.w - 2 * cw * u, u, r, g, b, a);
  FillRect(rect.x + cw * u, rect.y + rect.h - u, rect.w - 2 * cw * u, u, r, g, b, a);
  FillRect(rect.x, rect.y + ch * u, u, rect.h - 2 * ch * u, r, g, b, a);
  FillRect(rect.x + rect.w - u, rect.y + ch * u, u, rect.h - 2 * ch * u, r, g, b, a);
  for (int c = 0; c < 4; ++c) {
    // Bit 0 of c selects the right side and bit 1 the bottom, giving top left, top right, bottom
    // left, bottom right.
    const bool right = (c & 1) != 0, bottom = (c & 2) != 0;
    // Canvas position of the corner's pixel (px, py), mirrored into this corner.
    auto at = [&](int px, int py) {
      return SDL_Point{right ? rect.x + rect.w - (px + 1) * u : rect.x + px * u,
                       bottom ? rect.y + rect.h - (py + 1) * u : rect.y + py * u};
    };
    if (!corner) {
      // An L of two arms that share no pixel.
      const int t = std::min({kBracketThickness, cw, ch}) * u;
      const int x = right ? rect.x + rect.w - cw * u : rect.x;
      const int y = bottom ? rect.y + rect.h - ch * u : rect.y;
      FillRect(x, bottom ? rect.y + rect.h - t : rect.y, cw * u, t, r, g, b, a);
      // The upright arm leaves out the rows of the flat one. With u = 1, a corner of 6 and
      // thickness 2, the arms are 6 x 2 and 2 x 4, so a see-through bracket has no darker spot
      // where they join.
      FillRect(right ? rect.x + rect.w - t : rect.x, bottom ? y : y + t, t, ch * u - t, r, g, b, a);
      continue;
    }
    for (int py = 0; py < ch; ++py) {
      for (int px = 0; px < cw; ++px) {
        const std::uint8_t* s = corner->Pixel(px, py);
        if (s[3] == 0) continue;
        const SDL_Point p = at(px, py);
        // Corner pixels keep the sprite's own colours; the image's colour tints only the sides and
        // the plain brackets. The sprite's alpha is multiplied by the frame's.
        FillRect(p.x, p.y, u, u, s[0], s[1], s[2], ToByte(alpha * (s[3] / 255.0f)));
      }
    }
  }
}

void UiRenderer::DrawRegion(const SpriteRegion& region, int srcWidth, SDL_Rect dst, engine::Color tint, float alpha) {
  const Uint8 r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(alpha);
  if (a == 0 || srcWidth <= 0 || region.rect.height <= 0) return;
  SpriteFrames::Request request;
  request.src = {region.rect.x, region.rect.y, srcWidth, region.rect.height};
  // The request holds the full drawn size, not the clipped one, so a sprite sliding off the canvas
  // keeps asking for the same frame.
  request.width = dst.w;
  request.height = dst.h;
  request.r = r;
  request.g = g;
  request.b = b;
  // The request says only whether the copy is see-through. The alpha itself is set on the texture
  // before the copy, so a fade does not need a new request at every step.
  request.seeThrough = a != 255;
  request.opaque = false;
  const int x0 = std::max(dst.x, 0), y0 = std::max(dst.y, 0);
  const int x1 = std::min(dst.x + dst.w, canvas_.width), y1 = std::min(dst.y + dst.h, canvas_.height);
  // A frame is made at full size even if little of it shows, so the size limit bounds its memory:
  // on a canvas 320 wide, anything over 1280 wide is not drawn.
  if (x0 >= x1 || y0 >= y1 || dst.w > 4 * canvas_.width || dst.h > 4 * canvas_.height) return;
  SDL_Texture* texture = frames_.Get(request);
  if (!texture) return;
  // The frame is made at its drawn size, so clipping it to the canvas is a plain cut.
  const SDL_Rect src{x0 - dst.x, y0 - dst.y, x1 - x0, y1 - y0};
  // With dst.x = -10 and a width of 30, columns 10..29 of the frame land on canvas columns 0..19.
  const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
  if (request.seeThrough) SDL_SetTextureAlphaMod(texture, a);
  SDL_RenderCopy(renderer_, texture, &src, &to);
  if (damage_) damage_->Add(to);
}

const SpriteRegion* UiRenderer::TokenSprite(std::string_view token) {
  if (!IsSpriteToken(token)) return nullptr;
  // "POTION_SPRITE" is looked up as "ui_potion". The buffer is a member so its storage is reused
  // between calls. A name without a sprite yields null, which callers must check.
  tokenName_.assign("ui_");
  for (char c : token.substr(0, token.size() - kSpriteSuffix.size())) {
    tokenName_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return sprites_->Find(tokenName_);
}

// Has to measure segments just as DrawText advances over them, or breaking and alignment would
// drift from what is drawn. A sprite counts its own width, an unknown sprite nothing, and other
// tokens their literal text.
int UiRenderer::LineWidth(std::string_view line) {
  int width = 0;
  ForEachSegment(
      line, [&](std::string_view run) { width += text_->MeasureWidth(run); },
      [&](std::string_view whole, std::string_view name) {
        if (IsSpriteToken(name)) {
          if (const SpriteRegion* s = TokenSprite(name)) width += s->rect.width;
        } else {
          width += text_->MeasureWidth(whole);
        }
      },
      markupName_);
  return width;
}

void UiRenderer::DrawText(const engine::Text& text, const SDL_Rect& rect, float alpha) {
  const std::string_view all = shown_ ? std::string_view(shown_->Of(text)) : std::string_view(text.text);
  if (all.empty() || !text_->IsOpen()) return;
  const int lineHeight = text_->LineHeight();
  LaidOut& laid = laidOut_[&text];
  // The cache is keyed by the component's address, so the width and the whole string are compared
  // too. A different Text at the same address is then laid out afresh unless both match.
  if (laid.width != rect.w || laid.text != all) {
    // A paragraph wider than the rectangle flows into lines that fit (engine/LineBreak.h).
    engine::BreakLines(all, rect.w, [this](std::string_view line) { return LineWidth(line); }, lines_);
    laid.text.assign(all);
    laid.width = rect.w;
    laid.lines.clear();
    laid.widths.clear();
    for (std::string_view line : lines_) {
      // Stores offsets rather than views, because the string may sit at another address on the
      // next draw while its content is equal.
      laid.lines.emplace_back(static_cast<std::size_t>(line.data() - all.data()), line.size());
      laid.widths.push_back(LineWidth(line));
    }
  }
  // The typewriter's characters: the lines are those of the whole text, so no word jumps as it types.
  const char* visibleEnd = all.data() + (text.visibleCharacters < 0 ? all.size()
                                             : engine::TextUnitOffset(all, static_cast<std::size_t>(text.visibleCharacters)));
  // Centres the block of lines. Three lines of 16 in a height of 40 start at 20 - 24 = -4, so text
  // that is too tall sticks out evenly above and below.
  int y = Round(rect.y + rect.h * 0.5f - static_cast<float>(laid.lines.size()) * lineHeight * 0.5f);
  const engine::Color color{text.color.r, text.color.g, text.color.b, alpha};

  for (std::size_t i = 0; i < laid.lines.size(); ++i) {
    const std::string_view full = all.substr(laid.lines[i].first, laid.lines[i].second);
    const int width = laid.widths[i];
    std::string_view line = full;
    // Lines follow the order of the text, so once one starts at or past the visible end, the later
    // ones are hidden too.
    if (line.data() >= visibleEnd) break;
    if (line.data() + line.size() > visibleEnd) line = line.substr(0, static_cast<std::size_t>(visibleEnd - line.data()));
    int x = rect.x;
    if (text.alignment == engine::TextAlignment::Center) x += Round((rect.w - width) * 0.5f);
    if (text.alignment == engine::TextAlignment::Right) x += rect.w - width;
    ForEachSegment(
        line, [&](std::string_view run) { x += text_->Draw(run, x, y, color); },
        [&](std::string_view whole, std::string_view name) {
          if (!IsSpriteToken(name)) {
            x += text_->Draw(whole, x, y, color);
          } else if (const SpriteRegion* s = TokenSprite(name)) {
            // Centres the sprite on the line: 10 high in a line of 16 sits 3 pixels down, while a
            // taller one reaches above and below.
            const SDL_Rect dst{x, y + (lineHeight - s->rect.height) / 2, s->rect.width, s->rect.height};
            // White leaves the sprite's colours as they are; only the text's combined alpha
            // applies.
            DrawRegion(*s, s->rect.width, dst, engine::Color::White(), alpha);
            x += s->rect.width;
          }
        },
        markupName_);
    y += lineHeight;
  }
}

bool UiRenderer::EnsureLayer() {
  // Restarts the idle count on every request, which keeps the layer alive through an animation.
  drawsWithoutLayer_ = 0;
  if (layer_) return true;
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, canvas_.width,
                             canvas_.height);
  if (!layer_) return false;
  // Blending lets the layer's cleared pixels leave what is already on the target unchanged.
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
  return true;
}

}  // namespace sdl
