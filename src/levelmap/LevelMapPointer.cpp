/*
 * Polls touch and mouse input and turns it into presses and releases on the level map's cells.
 * Press remembers the cell it hit in pressed_, and Release reports to that same cell wherever the
 * pointer has gone. One finger is followed at a time, and the mouse is read only when no finger is
 * held.
 */
#include "levelmap/LevelMapPointer.h"

#include <cmath>

#include "core/Platform.h"
#include "core/PlatformManager.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapManager.h"
#include "levelmap/LevelMapUIManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

LevelCell* LevelMapPointer::CellAt(engine::Vec2 world) const {
  const LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!map) return nullptr;
  for (LevelCell* cell : map->levelCells) {
    if (!cell || !cell->isShow) continue;
    const engine::Vec3 p = cell->gameObject().transform().position();
    // The area is a square 1.8 units wide. Default points lie 4 units apart, so their areas never
    // overlap; where closer points do overlap, the lower slot wins.
    if (std::fabs(world.x - p.x) <= kCellReach && std::fabs(world.y - p.y) <= kCellReach) return cell;
  }
  return nullptr;
}

void LevelMapPointer::Press(engine::Vec2 canvas) {
  pressed_ = CanvasToWorld ? CellAt(CanvasToWorld(canvas)) : nullptr;
  if (pressed_) pressed_->OnPointerDown();
}

void LevelMapPointer::Release(engine::Vec2 canvas) {
  LevelCell* cell = pressed_;
  pressed_ = nullptr;
  if (!cell || !CanvasToWorld) return;
  // False tells the cell that the pointer slid off it before letting go.
  cell->OnPointerUp(CellAt(CanvasToWorld(canvas)) == cell);
}

void LevelMapPointer::Update() {
  const Platform platform = PlatformManager::GetPlatform();
  if (platform == Platform::SWITCH) return;
  // While another screen is up the air wall keeps the pointer off the map.
  const LevelMapManager* map = LevelMapManager::Instance(&scene());
  const LevelMapUIManager* ui = map ? map->levelMapUIManager : nullptr;
  if (ui && ui->airWallImage && ui->airWallImage->enabled()) {
    // Forgotten without a release, so the cell gets no OnPointerUp for this press.
    pressed_ = nullptr;
    return;
  }
  const engine::InputService& in = engine().input();
  for (int i = 0; i < in.TouchCount(); ++i) {
    const engine::Touch t = in.GetTouch(i);
    // Further fingers are ignored until the first one ends or is cancelled.
    if (finger_ < 0 && t.phase == engine::TouchPhase::Began) {
      finger_ = t.fingerId;
      Press(t.position);
      continue;
    }
    if (t.fingerId != finger_) continue;
    if (t.phase == engine::TouchPhase::Ended) {
      Release(t.position);
      finger_ = -1;
    } else if (t.phase == engine::TouchPhase::Canceled) {
      pressed_ = nullptr;
      finger_ = -1;
    }
  }
  if (finger_ >= 0 || platform == Platform::IOS || platform == Platform::ANDROID) return;
  const bool down = in.GetMouseButton(0);
  // Comparing with the last frame's state makes a held button count as one press.
  if (down && !mouseDown_) Press(in.MousePosition());
  if (!down && mouseDown_) Release(in.MousePosition());
  mouseDown_ = down;
}
