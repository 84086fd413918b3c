/*
 * Turns a parsed level into scene objects under one root and hands them to the game manager. The
 * old level is taken down first, then cells, large monsters and the hero are placed, and the
 * history is reset. The starting snapshot waits for the next frame, and only after it is the
 * caller's onReady run. A missing template adds a problem and building goes on, so the caller has
 * to check the problems even though a root is returned.
 */
#include "play/LevelBuilder.h"

#include "core/TagStrings.h"
#include "dungeon/Legend.h"
#include "dungeon/MonsterLooks.h"
#include "dungeon/Player.h"
#include "dungeon/TutorialGate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"

namespace {


// onReady is taken by value so that the coroutine owns it across the wait, after Build() has
// returned.
engine::Routine StartingSnapshotCoroutine(std::function<void()> onReady) {
  // The hero creates its arrow on its first frame; the snapshot must include it.
  co_await engine::NextFrame{};
  HistoryManager::RecordData.Invoke();
  if (onReady) onReady();
}

engine::GameObject* Place(engine::Scene& scene, std::string_view templateName, engine::GameObject& root, engine::Vec2 at,
                          const LevelFile& level, std::vector<std::string>& problems) {
  engine::GameObject* go = scene.Instantiate(std::string(templateName), &root);
  if (!go) {
    problems.push_back(level.sourceName + ": no object template \"" + std::string(templateName) + "\"");
    return nullptr;
  }
  go->transform().localPosition = engine::Vec3(at);
  return go;
}

int CountMonsters(const engine::Scene& scene) {
  std::vector<engine::GameObject*> found;
  scene.FindGameObjectsWithTag(TagStrings::Monster, found);
  int n = static_cast<int>(found.size());
  scene.FindGameObjectsWithTag(TagStrings::LargeMonster, found);
  return n + static_cast<int>(found.size());
}

}  // namespace

namespace LevelBuilder {

void TakeDown(GameManager& gm) { gm.DestoryCurrentLevelObject(); }

engine::GameObject* Build(GameManager& gm, const LevelFile& level, std::function<void()> onReady,
                          std::vector<std::string>& problems) {
  TakeDown(gm);
  engine::Scene& scene = gm.scene();
  engine::GameObject& root = scene.CreateGameObject("Level " + level.name);

  engine::GameObject* marker = nullptr;
  std::size_t monsters = 0;  // 'm' cells so far, in reading order
  for (int y = 0; y < level.Height(); ++y) {
    for (int x = 0; x < level.Width(); ++x) {
      const char c = level.Cell(x, y);
      const engine::Vec2 at = LevelFile::CellPosition(x, y);
      if (c != Legend::kWall) Place(scene, "Floor", root, at, level, problems);
      if (c == Legend::kHero) {
        marker = &scene.CreateGameObject(TagStrings::DummyPlayer, &root);
        marker->tag = TagStrings::DummyPlayer;
        marker->transform().localPosition = engine::Vec3(at);
      } else if (const std::string_view t = Legend::TemplateFor(c); !t.empty()) {
        engine::GameObject* go = Place(scene, t, root, at, level, problems);
        if (c == Legend::kMonster) {
          // Counted even when placing fails, so later monsters keep their own looks. With two
          // looks listed, the third 'm' cell gets k = 2 and falls back to the default for its
          // position.
          const std::size_t k = monsters++;
          const int look = k < level.monsterLooks.size() ? level.monsterLooks[k] : MonsterLooks::DefaultFor(x, y);
          if (go) MonsterLooks::Apply(*go, look);
        }
      }
    }
  }
  // A large monster stands on the shared corner of its four cells.
  for (const GridCell& cell : level.largeMonsters) {
    // Half a cell along x and half a cell back along y from the listed cell's centre.
    const engine::Vec2 at = LevelFile::CellPosition(cell.x, cell.y) + engine::Vec2{0.5f, -0.5f};
    Place(scene, Legend::kLargeMonsterTemplate, root, at, level, problems);
  }

  gm.SetLevelIdentity(level.name, level.type, level.exit);
  engine::GameObject* hero = nullptr;
  if (marker) {
    // The hero is placed after everything else, at the spot its marker kept. Without a marker,
    // hero stays null and is handed on as such.
    hero = Place(scene, Legend::kHeroTemplate, root, marker->transform().localPosition.xy(), level, problems);
    marker->SetActive(false);
    scene.Destroy(marker);
  }
  gm.HoldLevel(&root, hero, CountMonsters(scene));
  TutorialGate::HideAction();
  // The count and record are cleared before the starting snapshot is scheduled, so that snapshot
  // belongs to action count 0.
  HistoryManager::Reset.Invoke();
  gm.StartCoroutine(StartingSnapshotCoroutine(std::move(onReady)));
  return &root;
}

}  // namespace LevelBuilder
