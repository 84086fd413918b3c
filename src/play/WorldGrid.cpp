/*
 * Draws the level as rows of characters by laying the scene's active objects over the ground of
 * the level file. Ground goes in first at the weakest priority; objects with a known tag are then
 * turned into a cell from their position relative to the root and put on the canvas. The canvas
 * settles shared cells by priority, so scene order matters only between things of equal priority.
 */
#include "play/WorldGrid.h"

#include <cmath>

#include "core/TagStrings.h"
#include "dungeon/Arrow.h"
#include "dungeon/Door.h"
#include "dungeon/Monster.h"
#include "dungeon/Player.h"
#include "dungeon/Weapon.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/LevelFile.h"

namespace {

// Lower draws over higher.
enum Priority : int { kHero = 0, kMonster, kBlock, kChair, kItem, kDoor, kFixture, kGround };

// Both tables have the same shape, and a cell's two entries change together.
struct Canvas {
  std::vector<std::string> rows;
  std::vector<std::vector<int>> priority;
  void Put(int x, int y, char c, int p) {
    if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[y].size())) return;
    // A tie keeps what is already there, so of two items on one cell the first in scene order
    // stays.
    if (p >= priority[y][x]) return;
    rows[y][x] = c;
    priority[y][x] = p;
  }
};

// Gives 0 for other tags, which the caller's condition reads as not a pickup and goes on to the
// next tag.
char PickupChar(const std::string& tag) {
  if (tag == TagStrings::Sword) return 'w';
  if (tag == TagStrings::BowArrow) return 'a';
  if (tag == TagStrings::Shield) return 's';
  if (tag == TagStrings::Glove) return 'g';
  return 0;
}

bool HeroShown(const engine::GameObject& go) {
  const Player* p = go.GetComponent<Player>();
  const engine::SpriteRenderer* r = p && p->spriteRenderer ? p->spriteRenderer : go.GetComponent<engine::SpriteRenderer>();
  return r && r->visible && r->enabled();
}

}  // namespace

std::vector<std::string> DrawLevelGrid(const engine::Scene& scene, const engine::GameObject& root, const LevelFile& level) {
  Canvas canvas;
  for (int y = 0; y < level.Height(); ++y) {
    std::string row(static_cast<std::size_t>(level.Width()), '.');
    for (int x = 0; x < level.Width(); ++x) {
      if (level.Cell(x, y) == '#') row[x] = '#';
    }
    canvas.rows.push_back(std::move(row));
    canvas.priority.emplace_back(static_cast<std::size_t>(level.Width()), static_cast<int>(kGround));
  }

  const engine::Vec3 origin = root.transform().position();
  for (const auto& obj : scene.objects()) {
    const engine::GameObject& go = *obj;
    if (!go.activeInHierarchy()) continue;
    const engine::Vec3 p = go.transform().position() - origin;
    const int x = static_cast<int>(std::lround(p.x));
    // World y grows upward while rows count downward, hence the minus: an object 3 below the root
    // lands in row 3.
    const int y = static_cast<int>(std::lround(-p.y));
    const std::string& tag = go.tag;
    if (tag == TagStrings::Player) {
      if (HeroShown(go)) canvas.Put(x, y, '@', kHero);
    } else if (tag == TagStrings::Monster || tag == TagStrings::LargeMonster) {
      const Monster* m = go.GetComponent<Monster>();
      if (!m || !m->isAlive) continue;
      if (tag == TagStrings::Monster) {
        canvas.Put(x, y, 'm', kMonster);
      } else {
        // Standing on the shared corner of its four cells.
        const int x0 = static_cast<int>(std::lround(p.x - 0.5f));
        // At an offset of (2.5, -3.5) x0 is 2 and y0 is 3, so the monster fills columns 2 and 3 of
        // rows 3 and 4.
        const int y0 = static_cast<int>(std::lround(-p.y - 0.5f));
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) canvas.Put(x0 + dx, y0 + dy, 'L', kMonster);
      }
    } else if (tag == TagStrings::Pushable) {
      canvas.Put(x, y, 'B', kBlock);
    } else if (tag == TagStrings::Chair) {
      canvas.Put(x, y, 'h', kChair);
    } else if (char c = PickupChar(tag)) {
      const Weapon* w = go.GetComponent<Weapon>();
      if (w && w->isOnTheGround) canvas.Put(x, y, c, kItem);
    } else if (tag == TagStrings::Arrow) {
      const Arrow* a = go.GetComponent<Arrow>();
      if (a && a->isOnTheGround) canvas.Put(x, y, 'A', kItem);
    } else if (tag == TagStrings::Door) {
      const Door* d = go.GetComponent<Door>();
      canvas.Put(x, y, d && d->isUnlocked ? '_' : 'D', kDoor);
    } else if (tag == TagStrings::Trap) {
      canvas.Put(x, y, 'T', kFixture);
    } else if (tag == TagStrings::Stairs) {
      canvas.Put(x, y, 'S', kFixture);
    } else if (tag == TagStrings::Goal) {
      canvas.Put(x, y, 'G', kFixture);
    }
  }
  // A member of a local is not moved by a plain return, so without std::move the rows would be
  // copied.
  return std::move(canvas.rows);
}
