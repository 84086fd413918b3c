#pragma once
// Presses and releases of the mouse or a finger on the level map's cells: the cell under a press hears
// it, and the release tells it whether the pointer is still over it. Where a canvas point lies on the map
// is the front end's to say, since only it knows how the map is drawn.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class LevelCell;

class LevelMapPointer : public engine::Component {
 public:
  // Canvas pixels to map world units; unset, the pointer reaches no cell.
  static inline thread_local std::function<engine::Vec2(engine::Vec2)> CanvasToWorld;
  // Half the side of a cell's pointer area, in world units.
  static constexpr float kCellReach = 0.9f;

  // The cell whose pointer area holds the world point, or null.
  LevelCell* CellAt(engine::Vec2 world) const;

 protected:
  void Update() override;

 private:
  void Press(engine::Vec2 canvas);
  void Release(engine::Vec2 canvas);

  LevelCell* pressed_ = nullptr;
  int finger_ = -1;
  bool mouseDown_ = false;
};
