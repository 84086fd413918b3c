#pragma once
// Where a widget sits, in reference pixels (origin top-left, y down).
// The anchors pick a point (or, when they differ, a span) of the parent's rectangle; the pivot is the
// point of this rectangle placed there, offset by the anchored position. The anchored position is the
// object's transform().localPosition (x, y) and the scale its localScale, so move and scale tweens
// act on widgets too. A rectangle without a rectangle parent sits in the canvas: the reference
// resolution of the nearest CanvasScaler above it, or else the UI view service's.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

struct Rect {
  Vec2 min{};
  Vec2 size{};
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // Half-open, so neighbouring rectangles never both contain a pixel.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{};  // the size, less the anchors' span of the parent

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  void SetAnchors(Vec2 both) { anchorMin = anchorMax = both; }
  // Anchors spread over the whole parent: the rectangle is the parent's, grown by sizeDelta.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
  }

  // Size before any scale.
  Vec2 Size() const;
  // The rectangle on the canvas, with the scales of this object and its rectangle parents applied.
  Rect WorldRect() const;
  Vec2 WorldCenter() const { return WorldRect().center(); }

 private:
  struct Frame {
    Rect local;    // this rectangle around its pivot, unscaled
    Vec2 offset;   // canvas point of the local origin
    Vec2 scale;    // canvas pixels per local pixel
  };
  Frame Resolve() const;
  Vec2 CanvasSize() const;
};

}  // namespace engine
