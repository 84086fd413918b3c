/*
 * Puts one object of each dungeon template into a temporary engine and gathers the sprite names
 * found on renderers and in animator states. The check then looks each name up in a library loaded
 * from the given folder. Names come from live objects, so a sprite that only other code sets at
 * run time is not covered.
 */
#include "SpriteCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "dungeon/DungeonTemplates.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/SpriteLibrary.h"

namespace dungeon_app {

std::vector<std::string> DungeonSpriteNames() {
  // The set drops repeats and keeps the names sorted, which the returned vector inherits.
  std::set<std::string> names;
  engine::Engine engine;
  DungeonTemplates::RegisterDungeonTemplates(engine.templates());
  for (const auto& t : DungeonTemplates::Names()) engine.scene().Instantiate(t);
  for (const auto& obj : engine.scene().objects()) {
    if (const auto* r = obj->GetComponent<engine::SpriteRenderer>(); r && !r->sprite.empty()) names.insert(r->sprite);
    const auto* animator = obj->GetComponent<engine::Animator>();
    if (!animator || !animator->controller()) continue;
    for (const auto& state : animator->controller()->states()) {
      names.insert(state.frames.sprites.begin(), state.frames.sprites.end());
      // Variants hold frames of their own besides the state's, so both lists are gathered.
      for (const auto& v : state.variants) names.insert(v.frames.sprites.begin(), v.frames.sprites.end());
    }
  }
  return {names.begin(), names.end()};
}

int CheckDungeonSprites(const std::string& spriteFolder) {
  sdl::SpriteLibrary library;
  library.LoadDirectory(spriteFolder);
  for (const auto& e : library.errors()) std::fprintf(stderr, "dungeon: %s\n", e.c_str());
  const std::vector<std::string> wanted = DungeonSpriteNames();
  int missing = 0;
  for (const auto& name : wanted) {
    if (library.Pixels(name)) continue;
    std::fprintf(stderr, "dungeon: %s: no sprite \"%s\"\n", spriteFolder.c_str(), name.c_str());
    ++missing;
  }
  std::printf("%zu sprite names used, %d missing\n", wanted.size(), missing);
  // A load error alone also gives 1, even when no wanted name is missing.
  return missing == 0 && library.errors().empty() ? 0 : 1;
}

}  // namespace dungeon_app
