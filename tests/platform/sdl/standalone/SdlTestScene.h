#pragma once
// A level-sized scene for the drawing budget: a floor of 48x28 cells with a wall around it (static layers)
// and moving sprites on top, as many as the caller asks for.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

namespace sdltest {

struct LevelScene {
  std::vector<engine::GameObject*> movers;

  LevelScene(engine::Engine& e, int moving) {
    for (int y = -14; y < 14; ++y) {
      for (int x = -24; x < 24; ++x) {
        const bool wall = y == -14 || y == 13 || x == -24 || x == 23;
        Add(e, wall ? "Wall" : "Floor", {static_cast<float>(x), static_cast<float>(y), 0}, wall ? "Wall" : "Floor");
      }
    }
    const char* kinds[] = {"Monster_Idle_0", "Block", "Torch_0", "Trap_Idle", "Arrow_Right", "Hero_Down"};
    for (int i = 0; i < moving; ++i) {
      const float x = static_cast<float>(i % 20 - 10);
      const float y = static_cast<float>(i / 20 - 5);
      engine::SpriteRenderer& sr = Add(e, kinds[i % 6], {x, y, 0}, "Object");
      // Some fade and some flash, as hits and transitions make them.
      if (i % 5 == 0) sr.color.a = 0.5f;
      if (i % 7 == 0) sr.color = {1, 0.3f, 0.3f, 1};
      movers.push_back(&sr.gameObject());
    }
  }

  // Moves every mover by a fraction of a cell, as walking sprites do between cells.
  void Step(int frame) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      engine::Vec3 p = movers[i]->transform().localPosition;
      p.x += ((frame + static_cast<int>(i)) % 2 == 0) ? 0.125f : -0.125f;
      movers[i]->transform().localPosition = p;
    }
  }

 private:
  static engine::SpriteRenderer& Add(engine::Engine& e, const std::string& sprite, engine::Vec3 pos,
                                     const std::string& layer) {
    engine::GameObject& go = e.scene().CreateGameObject(sprite);
    go.transform().localPosition = pos;
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingLayer = layer;
    return sr;
  }
};

}  // namespace sdltest
