/*
 * Turns anchors, pivot and sizeDelta into a rectangle on the canvas. Resolve climbs through the
 * rectangle parents, then works back down, each level placing its pivot in its parent's frame;
 * Size and WorldRect read the result. Nothing is cached, so each call walks the chain again.
 */
#include "platform/engine/RectTransform.h"

#include <cmath>

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UIViews.h"

namespace engine {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition.xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  transform().localPosition = {p.x, p.y, transform().localPosition.z};
}

Vec2 RectTransform::CanvasSize() const {
  if (auto* scaler = gameObject().GetComponentInParent<CanvasScaler>()) return scaler->referenceResolution;
  return engine().ui().ReferenceResolution();
}

RectTransform::Frame RectTransform::Resolve() const {
  Rect parentRect{};
  Vec2 parentOffset{0, 0};
  Vec2 parentScale{1, 1};
  const GameObject* parent = transform().parent();
  // A direct parent without a RectTransform ends the chain, even if one stands higher up.
  if (const auto* p = parent ? parent->GetComponent<RectTransform>() : nullptr) {
    const Frame pf = p->Resolve();
    parentRect = pf.local;
    parentOffset = pf.offset;
    parentScale = pf.scale;
  } else {
    // Only the outermost rectangle stands in the canvas itself; asked once, not at every level.
    parentRect = {{0, 0}, CanvasSize()};
  }
  // With anchors 0 to 1, a parent 100 wide and sizeDelta.x -20, the width is -20 + 1 * 100 = 80.
  const Vec2 size = sizeDelta + Mul(anchorMax - anchorMin, parentRect.size);
  const Vec2 anchorPoint{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  const Vec2 pivotInParent = parentRect.min + Mul(anchorPoint, parentRect.size) + anchoredPosition();
  const Vec3 s = transform().localScale;
  // The local origin is the pivot, so this object's own scale leaves the pivot's canvas point in
  // place; only the parent's scale moves it.
  return Frame{Rect{-Mul(pivot, size), size}, parentOffset + Mul(parentScale, pivotInParent), Mul(parentScale, {s.x, s.y})};
}

Vec2 RectTransform::Size() const { return Resolve().local.size; }

Rect RectTransform::WorldRect() const {
  const Frame f = Resolve();
  const Vec2 a = f.offset + Mul(f.scale, f.local.min);
  const Vec2 b = f.offset + Mul(f.scale, f.local.max());
  // A negative scale mirrors the rectangle; keep min at the top-left.
  const Vec2 lo{std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
  const Vec2 hi{std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
  return Rect{lo, hi - lo};
}

}  // namespace engine
