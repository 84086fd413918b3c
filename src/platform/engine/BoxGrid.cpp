#include "platform/engine/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Finite(const Bounds2D& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}
}  // namespace

void BoxGrid::Clear() {
  width_ = height_ = 0;
  heads_.clear();
  nodes_.clear();
  freeNodes_ = -1;
  outside_.clear();
}

void BoxGrid::Rebuild(const std::vector<BoxCollider2D*>& boxes) {
  for (BoxCollider2D* b : boxes) {
    b->cellX0_ = b->cellY0_ = 0;
    b->cellX1_ = b->cellY1_ = -1;
    b->outsideGrid_ = false;
  }
  Clear();
  bool any = false;
  Vec2 lo{}, hi{};
  for (const BoxCollider2D* b : boxes) {
    const Bounds2D& r = b->cachedBounds_;
    if (!Finite(r)) continue;
    if (!any) {
      lo = r.min;
      hi = r.max;
      any = true;
    } else {
      lo = {std::min(lo.x, r.min.x), std::min(lo.y, r.min.y)};
      hi = {std::max(hi.x, r.max.x), std::max(hi.y, r.max.y)};
    }
  }
  if (any) {
    // Cell lines through the lowest box edge: boxes of whole cells on the grid then fill whole cells.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    cellSize_ = 1.0f;
    while (cellSize_ < 1e30f && extent / cellSize_ > static_cast<float>(kMaxCellsPerAxis - 2 * kMargin)) cellSize_ *= 2.0f;
    inverseCell_ = 1.0f / cellSize_;
    origin_ = {lo.x - kMargin * cellSize_, lo.y - kMargin * cellSize_};
    auto cells = [&](float span) {
      const float n = std::ceil(span * inverseCell_) + 2.0f * kMargin;
      return static_cast<int>(std::clamp(n, 1.0f, static_cast<float>(kMaxCellsPerAxis)));
    };
    width_ = cells(hi.x - lo.x);
    height_ = cells(hi.y - lo.y);
    heads_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), -1);
  }
  for (BoxCollider2D* b : boxes) Insert(*b);
  outsideAtRebuild_ = outside_.size();
}

bool BoxGrid::CellsOf(const Bounds2D& b, int& x0, int& y0, int& x1, int& y1) const {
  if (width_ == 0 || !Finite(b)) return false;
  const float lx = CellCoord(b.min.x, 0), ly = CellCoord(b.min.y, 1);
  const float hx = CellCoord(b.max.x, 0), hy = CellCoord(b.max.y, 1);
  if (!(lx >= 0.0f && ly >= 0.0f && hx <= static_cast<float>(width_) && hy <= static_cast<float>(height_))) return false;
  // The coordinates lie in [0, cells] here, so truncation is the floor, and one more the ceiling when
  // it fell short: without SSE4.1 std::floor and std::ceil take several times as many steps.
  auto ceilOf = [](float v) {
    const int t = static_cast<int>(v);
    return static_cast<float>(t) < v ? t + 1 : t;
  };
  x0 = std::min(static_cast<int>(lx), width_ - 1);
  y0 = std::min(static_cast<int>(ly), height_ - 1);
  // An edge exactly on a cell line stays out of the cell beyond it.
  x1 = std::clamp(ceilOf(hx) - 1, x0, width_ - 1);
  y1 = std::clamp(ceilOf(hy) - 1, y0, height_ - 1);
  return (x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCellsPerBox;
}

void BoxGrid::Link(BoxCollider2D& b, int cx, int cy) {
  std::int32_t n = freeNodes_;
  if (n >= 0) {
    freeNodes_ = nodes_[static_cast<std::size_t>(n)].next;
  } else {
    n = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back({});
  }
  std::int32_t& head = heads_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cx)];
  nodes_[static_cast<std::size_t>(n)] = {&b, head};
  head = n;
}

void BoxGrid::Unlink(BoxCollider2D& b, int cx, int cy) {
  std::int32_t* at = &heads_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cx)];
  while (*at >= 0) {
    Node& node = nodes_[static_cast<std::size_t>(*at)];
    if (node.box == &b) {
      const std::int32_t freed = *at;
      *at = node.next;
      node = {nullptr, freeNodes_};
      freeNodes_ = freed;
      return;
    }
    at = &node.next;
  }
}

void BoxGrid::Insert(BoxCollider2D& b) {
  int x0, y0, x1, y1;
  if (CellsOf(b.cachedBounds_, x0, y0, x1, y1)) {
    b.cellX0_ = x0;
    b.cellY0_ = y0;
    b.cellX1_ = x1;
    b.cellY1_ = y1;
    b.outsideGrid_ = false;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) Link(b, x, y);
    }
    return;
  }
  b.cellX0_ = b.cellY0_ = 0;
  b.cellX1_ = b.cellY1_ = -1;
  // A box without finite bounds is never hit and is listed nowhere.
  b.outsideGrid_ = Finite(b.cachedBounds_);
  if (b.outsideGrid_) outside_.push_back(&b);
}

void BoxGrid::Remove(BoxCollider2D& b) {
  if (b.outsideGrid_) {
    std::erase(outside_, &b);
    b.outsideGrid_ = false;
  }
  for (int y = b.cellY0_; y <= b.cellY1_; ++y) {
    for (int x = b.cellX0_; x <= b.cellX1_; ++x) Unlink(b, x, y);
  }
  b.cellX0_ = b.cellY0_ = 0;
  b.cellX1_ = b.cellY1_ = -1;
}

void BoxGrid::Update(BoxCollider2D& b) {
  int x0, y0, x1, y1;
  if (b.outsideGrid_ || b.cellX0_ > b.cellX1_ || !CellsOf(b.cachedBounds_, x0, y0, x1, y1)) {
    Remove(b);
    Insert(b);
    return;
  }
  const int ox0 = b.cellX0_, oy0 = b.cellY0_, ox1 = b.cellX1_, oy1 = b.cellY1_;
  if (x0 == ox0 && y0 == oy0 && x1 == ox1 && y1 == oy1) return;
  // Only the cells it leaves and the cells it enters change: a box stepping to the next cell keeps the
  // rest of its cells. The order within a cell's list is not part of any answer.
  auto inOld = [&](int x, int y) { return ox0 <= x && x <= ox1 && oy0 <= y && y <= oy1; };
  auto inNew = [&](int x, int y) { return x0 <= x && x <= x1 && y0 <= y && y <= y1; };
  for (int y = oy0; y <= oy1; ++y) {
    for (int x = ox0; x <= ox1; ++x) {
      if (!inNew(x, y)) Unlink(b, x, y);
    }
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!inOld(x, y)) Link(b, x, y);
    }
  }
  b.cellX0_ = x0;
  b.cellY0_ = y0;
  b.cellX1_ = x1;
  b.cellY1_ = y1;
}

}  // namespace engine
