/*
 * Builds a small tile room from a character map and runs it: a title phase first, then a hero who
 * walks one cell at a time. BuildDemoRoom turns the map into sprites and hands DemoRoom pointers
 * to the ones it changes later, so it must finish before the first Update. From then on Update
 * ends the title, advances the animations, and either continues the current step or starts a new
 * one. The same map serves for drawing and for collision.
 */
#include "DemoRoom.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

namespace dungeon_app {
namespace {

// The room, one character a cell, top row first. '#' wall, '.' floor, others stand on floor.
constexpr std::array<const char*, 11> kLayout = {
    "###############",
    "#.....t...t...#",
    "#.m...........#",
    "#..........L..#",
    "#..b..........D",
    "#.....@.......#",
    "#..c....x.....#",
    "#.............#",
    "#.1.2.3.4.5.s.#",
    "#...........g.#",
    "###############",
};
// Must equal the length of every kLayout row. Both sizes are odd, so the middle cell (column 7,
// row 5) lies at world 0, 0.
constexpr int kWidth = 15;
constexpr int kHeight = static_cast<int>(kLayout.size());

}  // namespace

class DemoRoom : public engine::Component {
 public:
  bool showTitle = true;

 protected:
  void Start() override {
    engine().audio().PlayMusic("MapEarly", 1.0f);
  }

  void Update() override {
    engine::InputService& in = engine().input();
    const std::uint64_t frame = time().FrameCount();
    if (showTitle) {
      // The return below keeps the press that ends the title from also moving the hero.
      if (in.GetAnyButtonDown() || frame >= kTitleFrames) {
        showTitle = false;
        for (auto* go : hidden) go->SetActive(true);
        engine().audio().CrossFadeMusic("LevelNormal", 1.0f);
      }
      return;
    }
    Animate(frame);
    if (moving > 0) {
      --moving;
      // moving runs from 7 down to 0 here, so t goes from 0.125 to exactly 1 and the hero ends on
      // the target cell. Direction input is not read until then.
      const float t = 1.0f - static_cast<float>(moving) / kMoveFrames;
      hero->transform().localPosition = engine::Vec3::Lerp(from, to, t);
      if (moving == 0) engine().audio().StopSound("Footsteps", 0.1f);
      return;
    }
    int dx = 0;
    int dy = 0;
    if (in.GetButtonDown(0, "Horizontal")) dx = in.GetAxis(0, "Horizontal") < 0 ? -1 : 1;
    else if (in.GetButtonDown(0, "Vertical")) dy = in.GetAxis(0, "Vertical") < 0 ? -1 : 1;
    if (dx == 0 && dy == 0) return;
    // Set before the wall test, so the hero turns even when the way is blocked.
    heroSprite->sprite = dx > 0 ? "Hero_Right" : dx < 0 ? "Hero_Left" : dy > 0 ? "Hero_Up" : "Hero_Down";
    const engine::Vec3 here = hero->transform().localPosition;
    // World position back to map cell, plus the step: from (-1, 0), going right gives column -1 +
    // 7 + 1 = 7, row 5. dy is subtracted because rows count downwards.
    const int cx = static_cast<int>(std::lround(here.x)) + kWidth / 2 + dx;
    const int cy = kHeight / 2 - static_cast<int>(std::lround(here.y)) - dy;
    // Only walls block. The door sits in the last column, so the range test stops a step past it,
    // and it must come before the map lookup.
    if (cx < 0 || cy < 0 || cx >= kWidth || cy >= kHeight || kLayout[cy][cx] == '#') return;
    from = here;
    to = here + engine::Vec3(static_cast<float>(dx), static_cast<float>(dy), 0);
    moving = kMoveFrames;
    engine().audio().PlaySound("Footsteps");
  }

 private:
  friend DemoRoom& BuildDemoRoom(engine::Engine& engine);
  static constexpr std::uint64_t kTitleFrames = 180;
  static constexpr int kMoveFrames = 8;

  void Animate(std::uint64_t frame) {
    const bool odd = (frame / 12) % 2 == 1;
    for (auto* sr : torches) sr->sprite = odd ? "Torch_1" : "Torch_0";
    if (goal) goal->sprite = (frame / 20) % 2 ? "Goal_1" : "Goal_0";
    // Idle for 90 frames, then 90 frames of fire that swaps pictures every 6.
    if (trap) trap->sprite = (frame / 90) % 2 ? ((frame / 6) % 2 ? "Trap_Fire_1" : "Trap_Fire_0") : "Trap_Idle";
    if (monster) monster->sprite = (frame / 30) % 2 ? "Monster_Idle_1" : "Monster_Idle_0";
    if (large) large->sprite = (frame / 36) % 2 ? "LargeMonster_Idle_1" : "LargeMonster_Idle_0";
  }

  std::vector<engine::GameObject*> hidden;  // the room, shown when the title card goes
  std::vector<engine::SpriteRenderer*> torches;
  engine::SpriteRenderer* goal = nullptr;
  engine::SpriteRenderer* trap = nullptr;
  engine::SpriteRenderer* monster = nullptr;
  engine::SpriteRenderer* large = nullptr;
  // Update uses hero and heroSprite without a null check, so the map must contain an '@'.
  engine::GameObject* hero = nullptr;
  engine::SpriteRenderer* heroSprite = nullptr;
  engine::Vec3 from{};
  engine::Vec3 to{};
  int moving = 0;
};

DemoRoom& BuildDemoRoom(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::GameObject& root = scene.CreateGameObject("DemoRoom");
  DemoRoom& room = root.AddComponent<DemoRoom>();
  engine::GameObject& level = scene.CreateGameObject("Level");
  // The sprites hang under Level, not under the object that carries DemoRoom, so hiding them
  // leaves that object active to end the title.
  level.SetActive(false);
  room.hidden.push_back(&level);

  auto place = [&](const std::string& sprite, float x, float y, const std::string& layer) -> engine::SpriteRenderer& {
    engine::GameObject& go = scene.CreateGameObject(sprite, &level);
    go.transform().localPosition = {x, y, 0};
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingLayer = layer;
    return sr;
  };
  for (int row = 0; row < kHeight; ++row) {
    for (int col = 0; col < kWidth; ++col) {
      const char c = kLayout[row][col];
      const float x = static_cast<float>(col - kWidth / 2);
      const float y = static_cast<float>(kHeight / 2 - row);
      if (c == '#') {
        place("Wall", x, y, "Wall");
        continue;
      }
      place("Floor", x, y, "Floor");
      switch (c) {
        case 't': room.torches.push_back(&place("Torch_0", x, y + 1, "Object")); break;
        case 'm': room.monster = &place("Monster_Idle_0", x, y, "Object"); break;
        // Half a cell right and down puts its position on the corner shared by four cells.
        case 'L': room.large = &place("LargeMonster_Idle_0", x + 0.5f, y - 0.5f, "Object"); break;
        case 'b': place("Block", x, y, "Object"); break;
        case 'c': place("Chair", x, y, "Object"); break;
        case 'x': room.trap = &place("Trap_Idle", x, y, "Object"); break;
        case 'D': place("Door_Closed", x, y, "Object"); break;
        case 's': place("Stairs", x, y, "Object"); break;
        case 'g': room.goal = &place("Goal_0", x, y, "Object"); break;
        case '1': place("Sword", x, y, "Object"); break;
        case '2': place("Bow", x, y, "Object"); break;
        case '3': place("Shield", x, y, "Object"); break;
        case '4': place("Glove", x, y, "Object"); break;
        case '5': place("Arrow_Right", x, y, "Object"); break;
        case '@': {
          room.heroSprite = &place("Hero_Down", x, y, "Player");
          room.hero = &room.heroSprite->gameObject();
          break;
        }
        default: break;
      }
    }
  }
  // An open door beside the closed one, outside the wall, so both looks are on show.
  place("Door_Open", static_cast<float>(kWidth / 2 + 1), 1.0f, "Object");
  return room;
}

// The header only declares DemoRoom, so callers elsewhere need this to read the flag.
bool DemoShowsTitle(const DemoRoom& room) { return room.showTitle; }

}  // namespace dungeon_app
