#pragma once
// Draws the UI views onto the renderer's current target: views bottom first, each object's graphics
// before its children's. Images are solid colours or sprites (fill amount cuts them from the left); texts
// are lines of the pixel font, aligned in their rectangle and centred in its height, with {[NAME_SPRITE]}
// tokens drawn as the inline sprite "ui_name" and <sprite=N> markup as "ui_inline_N" (left out when there
// is no such sprite).
//
// A view's reference pixels (its CanvasScaler's reference resolution, else the service's) are fitted to the
// canvas at one uniform scale and centred: the scaler's match blends the width and height fits (in log
// space), a view without a scaler fits whole. When the reference resolution is the canvas size, one
// reference pixel is one canvas pixel. A view scaling in or out is drawn into a layer first and the layer
// scaled about the centre of the view's root rectangle.
//
// An image whose sprite name ends in "_corner" is a frame around its rectangle, two reference pixels
// outside it (a menu's highlight around a button): a line of the image's colour one reference pixel
// thick along each side, and the sprite, the frame's top-left corner, mirrored into the other three
// corners. Without that sprite the corners are plain brackets of the image's colour.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/CanvasDamage.h"
#include "platform/sdl/ComponentKind.h"
#include "platform/sdl/FrameHash.h"
#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SpriteFrames.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class ShownTexts;
class Image;
class Text;
class UIView;
class UIViewService;
struct Rect;
}  // namespace engine

namespace sdl {

class SpriteLibrary;
class TextRenderer;
struct SpriteRegion;

// Reference pixels to canvas pixels: canvas = offset + reference * scale.
struct UiCanvasMapping {
  float scale = 1.0f;
  engine::Vec2 offset{};
};

class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextRenderer& text, PixelSize canvas);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void Draw(const engine::UIViewService& ui);
  // Where everything lands on the canvas is noted there; null: nowhere.
  void SetDamage(CanvasDamage* damage) { damage_ = damage; }
  // Only the views whose sort order lies in [fromOrder, toOrder).
  void Draw(const engine::UIViewService& ui, int fromOrder, int toOrder);
  // What Draw with the same arguments would draw, as a signature (equal signatures, equal pictures).
  std::uint64_t Signature(const engine::UIViewService& ui, int fromOrder, int toOrder);
  // Texts show what this gives (their phrase with the tokens filled in); without it, their own words.
  void SetShownTexts(engine::ShownTexts* shown) { shown_ = shown; }

  UiCanvasMapping MappingFor(const engine::UIView& view, const engine::UIViewService& ui) const;

 private:
  struct ViewPass {
    UiCanvasMapping mapping;
    float opacity = 1.0f;
  };
  void DrawView(const engine::UIView& view, const engine::UIViewService& ui);
  void DrawObject(const engine::GameObject& go, float groupAlpha, const ViewPass& pass);
  void HashObject(const engine::GameObject& go, float groupAlpha, const ViewPass& pass, FrameHash& h);
  void DrawImage(const engine::Image& image, const SDL_Rect& rect, float alpha);
  void DrawFrame(const engine::Image& image, const SDL_Rect& rect, float alpha);
  void FillRect(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
  void DrawText(const engine::Text& text, const SDL_Rect& rect, float alpha);
  int LineWidth(std::string_view line);
  void DrawRegion(const SpriteRegion& region, int srcWidth, SDL_Rect dst, engine::Color tint, float alpha);
  // The inline sprite a token names, or null (not a sprite token, or no such sprite).
  const SpriteRegion* TokenSprite(std::string_view token);
  SDL_Rect ToCanvas(const engine::Rect& r, const UiCanvasMapping& m) const;
  bool EnsureLayer();

  SDL_Renderer* renderer_;
  SpriteLibrary* sprites_;
  TextRenderer* text_;
  PixelSize canvas_;
  // Each frame at its drawn size and tint, so a draw is a plain copy.
  SpriteFrames frames_;
  ComponentKind<engine::CanvasGroup> groupKind_;
  ComponentKind<engine::Graphic> graphicKind_;
  ComponentKind<engine::Image> imageKind_;
  ComponentKind<engine::Text> textKind_;
  ComponentKind<engine::RectTransform> rectKind_;
  // A scaled view (opening or closing) is drawn here first. It is the size of the canvas and needed only
  // while such a view is on screen, so it goes after a few draws without one.
  SDL_Texture* layer_ = nullptr;
  int drawsWithoutLayer_ = 0;
  void ReleaseUnusedLayer();
  std::string tokenName_;   // reused for the inline sprites' names
  std::string markupName_;  // reused for the token names of <sprite=N> markup
  std::vector<std::string_view> lines_;  // reused for each text's lines
  // Each text's lines as last broken, with their widths: breaking and measuring again is needed only when
  // its words or its box's width change.
  struct LaidOut {
    std::string text;
    int width = -1;
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // offset and length in text
    std::vector<int> widths;
  };
  std::unordered_map<const engine::Text*, LaidOut> laidOut_;
  engine::ShownTexts* shown_ = nullptr;
  CanvasDamage* damage_ = nullptr;
  int unit_ = 1;  // canvas pixels of one reference pixel in the view being drawn, at least 1
};

}  // namespace sdl
