#pragma once
// A uniform grid of cells over the registered boxes, so a query looks only at the boxes along its way.
//
// A box is listed in every cell its bounds cover (an edge on a cell line does not reach the next cell).
// Boxes outside the grid, or too large for it, are kept in a side list that every query checks. The
// grid only narrows the candidates: the exact tests are the queries' own, so results do not depend on it.
#include <cstdint>
#include <vector>

#include "platform/engine/BoxCollider2D.h"

namespace engine {

class BoxGrid {
 public:
  // Lays the cells over the bounds of these boxes (with a margin) and lists every box.
  void Rebuild(const std::vector<BoxCollider2D*>& boxes);
  void Clear();
  // Lists the box by its cached bounds; outside the cells it goes to the side list.
  void Insert(BoxCollider2D& b);
  void Remove(BoxCollider2D& b);
  // Moves the box to the cells of its new cached bounds.
  void Update(BoxCollider2D& b);

  bool Empty() const { return width_ == 0; }
  // Too many boxes have left the cells for the side list to stay short.
  bool WantsRebuild() const { return outside_.size() > outsideAtRebuild_ + kOutsideLimit; }

  // Cell coordinate of a world coordinate, unclamped; `axis` 0 is x.
  float CellCoord(float v, int axis) const { return (v - (axis == 0 ? origin_.x : origin_.y)) * inverseCell_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  float CellSize() const { return cellSize_; }
  float Origin(int axis) const { return axis == 0 ? origin_.x : origin_.y; }

  // Calls f(box) for each box listed in the cell; the cell must lie in the grid.
  template <class F>
  void ForEachInCell(int cx, int cy, F&& f) const {
    ForEachInCell(static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cx), f);
  }
  // The same by the cell's index, y * Width() + x, for walks that step through the cells by index.
  template <class F>
  void ForEachInCell(std::size_t cell, F&& f) const {
    for (std::int32_t n = heads_[cell]; n >= 0; n = nodes_[static_cast<std::size_t>(n)].next) {
      f(*nodes_[static_cast<std::size_t>(n)].box);
    }
  }
  const std::vector<BoxCollider2D*>& Outside() const { return outside_; }

 private:
  static constexpr std::size_t kOutsideLimit = 8;
  static constexpr int kMargin = 4;          // free cells around the boxes, so moves stay inside
  static constexpr int kMaxCellsPerAxis = 256;
  static constexpr int kMaxCellsPerBox = 64;  // larger boxes go to the side list

  struct Node {
    BoxCollider2D* box;
    std::int32_t next;
  };

  void Link(BoxCollider2D& b, int cx, int cy);
  void Unlink(BoxCollider2D& b, int cx, int cy);
  // The cells the bounds cover; false when they are not all in the grid.
  bool CellsOf(const Bounds2D& b, int& x0, int& y0, int& x1, int& y1) const;

  Vec2 origin_{};
  float cellSize_ = 1.0f;
  float inverseCell_ = 1.0f;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::int32_t> heads_;  // first node of each cell, -1 for none
  std::vector<Node> nodes_;
  std::int32_t freeNodes_ = -1;
  std::vector<BoxCollider2D*> outside_;
  std::size_t outsideAtRebuild_ = 0;
};

}  // namespace engine
