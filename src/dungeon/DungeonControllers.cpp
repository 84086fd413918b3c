/*
 * Describes each controller as JSON, which is written out as text and parsed into a shared,
 * constant object. FacingState lays out a state's clips by facing, and the public functions add
 * lengths, follow-up states and events on top. Apart from Fire, which keeps one controller per
 * sprite prefix and thread, they build on the first call and return the same object afterwards.
 * States are found by their spelling, so code that plays "Hit" or "Idle" must use exactly the
 * names given here.
 */
#include "dungeon/DungeonControllers.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "dungeon/MonsterLooks.h"
#include "platform/engine/AnimatorController.h"

using nlohmann::json;

namespace {

// Four facings, as the sprite sheets name them.
const std::pair<const char*, std::array<float, 2>> kFacings[] = {
    {"up", {0, 1}}, {"down", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};

// Numbers count from zero: base "trap_fire" with count 5 gives "trap_fire_0" to "trap_fire_4".
json Frames(const std::string& base, int count) {
  json frames = json::array();
  for (int i = 0; i < count; ++i) frames.push_back(base + "_" + std::to_string(i));
  return frames;
}

// A state drawn in four facings chosen by "FaceX"/"FaceY".
json FacingState(const std::string& sprite, const std::string& name, double length, bool loop, int frames) {
  json st = {{"name", name}, {"length", length}, {"loop", loop}};
  json variants = json::array();
  // For sprite "hero_move" with 4 frames, the "left" variant sits at (-1, 0) and lists
  // "hero_move_left_0" to "hero_move_left_3".
  for (const auto& [facing, at] : kFacings) {
    variants.push_back({{"at", {at[0], at[1]}}, {"frames", Frames(sprite + "_" + facing, frames)}});
  }
  st["variants"] = variants;
  return st;
}

std::shared_ptr<const engine::AnimatorController> Build(const json& data, const char* name) {
  return engine::AnimatorController::Parse(data.dump(), name);
}

// The defaults (0, -1) match the "down" entry of kFacings, so an object whose facing was not set
// yet looks down.
json FacingParameters() { return {{"FaceX", 0}, {"FaceY", -1}}; }

}  // namespace

namespace DungeonControllers {

std::shared_ptr<const engine::AnimatorController> Hero() {
  static const auto controller = [] {
    json states = json::array();
    const char* kinds[] = {"Empty", "Sword", "Bow", "Shield", "Glove"};
    // The idles are the targets of every "next" below, and "Empty Idle" is also the default state,
    // so a kind renamed here must be renamed in the blows too.
    for (const char* kind : kinds) {
      const std::string k = kind;
      states.push_back(FacingState("hero_" + k + "_idle", k + " Idle", 0.8, true, 2));
    }
    // A select clip plays once and leads to the idle of the same kind, for example "Select Bow" to
    // "Bow Idle".
    for (const char* kind : kinds) {
      const std::string k = kind;
      json st = FacingState("hero_" + k + "_select", "Select " + k, 0.25, false, 2);
      st["next"] = k + " Idle";
      states.push_back(st);
    }
    states.push_back(FacingState("hero_move", "Move", 0.4, true, 4));
    states.push_back(FacingState("hero_dash", "Dash", 0.2, true, 2));
    // The impact moment of each blow: the hero waits for it before anything is hit, pushed or pulled.
    struct Blow {
      const char* state;
      const char* sprite;
      double length;
      double impact;
      const char* next;
    };
    // Shoot ends in "Empty Idle" rather than "Bow Idle", while the other three blows end in the
    // idle of their own item.
    const Blow blows[] = {{"Attack", "hero_attack", 0.3, 0.5, "Sword Idle"},
                          {"Shoot", "hero_shoot", 0.3, 0.5, "Empty Idle"},
                          {"Push", "hero_push", 0.25, 0.4, "Shield Idle"},
                          {"Pull", "hero_pull", 0.25, 0.4, "Glove Idle"}};
    for (const Blow& b : blows) {
      json st = FacingState(b.sprite, b.state, b.length, false, 3);
      st["next"] = b.next;
      st["events"] = json::array({{{"time", b.impact}, {"function", "TriggerAnimationEvent"}}});
      states.push_back(st);
    }
    // Victory has no facings and no "next", so it names no state to go on to when its clip is
    // over.
    states.push_back({{"name", "Victory"}, {"length", 1.0}, {"loop", false}, {"frames", Frames("hero_victory", 4)}});
    return Build({{"parameters", FacingParameters()}, {"defaultState", "Empty Idle"}, {"states", states}},
                 "dungeon/hero");
  }();
  return controller;
}

namespace {
std::shared_ptr<const engine::AnimatorController> MonsterKind(const std::string& sprite, const char* name) {
  json states = json::array();
  states.push_back(FacingState(sprite + "_idle", "Idle", 0.8, true, 2));
  json hit = FacingState(sprite + "_hit", "Hit", 0.3, false, 3);
  // The way back to "Idle" is needed for more than looks: Monster's death coroutine waits until
  // the animator has left "Hit", so without it a killed monster would not finish dying.
  hit["next"] = "Idle";
  states.push_back(hit);
  return Build({{"parameters", FacingParameters()}, {"defaultState", "Idle"}, {"states", states}}, name);
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> Monster() {
  // One state holds every look in every facing, so each monster picks its look with one parameter.
  static const auto controller = [] {
    // Unlike FacingState, this keys variants by three values, so the order in "variantsBy" (look,
    // FaceX, FaceY) must match the order of the numbers in "at".
    auto state = [](const std::string& action, const std::string& name, double length, bool loop, int frames) {
      json st = {{"name", name},
                 {"length", length},
                 {"loop", loop},
                 {"variantsBy", {MonsterLooks::kParameter, "FaceX", "FaceY"}}};
      json variants = json::array();
      // Each look gets all four facings; look 2 facing right, for example, is found at {2, 1, 0}.
      // The look number is the index into MonsterLooks::Names(), so reordering that list changes
      // which sprites a number selects.
      for (int look = 0; look < MonsterLooks::kCount; ++look) {
        const std::string sprite =
            "monster_" + std::string(MonsterLooks::Names()[static_cast<std::size_t>(look)]) + "_" + action;
        for (const auto& [facing, at] : kFacings) {
          variants.push_back({{"at", {look, at[0], at[1]}}, {"frames", Frames(sprite + "_" + facing, frames)}});
        }
      }
      st["variants"] = variants;
      return st;
    };
    json hit = state("hit", "Hit", 0.3, false, 3);
    // As in MonsterKind, a dying monster waits for this return to "Idle".
    hit["next"] = "Idle";
    json parameters = FacingParameters();
    // Look 0 applies until a monster sets the parameter.
    parameters[std::string(MonsterLooks::kParameter)] = 0;
    return Build(
        {{"parameters", parameters}, {"defaultState", "Idle"}, {"states", {state("idle", "Idle", 0.8, true, 2), hit}}},
        "dungeon/monster");
  }();
  return controller;
}

std::shared_ptr<const engine::AnimatorController> LargeMonster() {
  static const auto controller = MonsterKind("large_monster", "dungeon/large_monster");
  return controller;
}

std::shared_ptr<const engine::AnimatorController> Trap() {
  static const auto controller = Build(
      {{"defaultState", "Idle"},
       {"states",
        {{{"name", "Idle"}, {"length", 1.0}, {"loop", true}, {"frames", Frames("trap_idle", 1)}},
         {{"name", "Fire"}, {"length", 0.5}, {"loop", false}, {"next", "Idle"}, {"frames", Frames("trap_fire", 5)}}}}},
      "dungeon/trap");
  return controller;
}

std::shared_ptr<const engine::AnimatorController> Fire(const char* spritePrefix) {
  static thread_local std::map<std::string, std::shared_ptr<const engine::AnimatorController>> cache;
  // A new prefix gets an empty slot, which is filled below; later calls with the same text return
  // the same controller. The key is a string and not the pointer, so equal prefixes from different
  // places share one entry.
  auto& slot = cache[spritePrefix];
  if (!slot) {
    const std::string p = spritePrefix;
    // Both states loop and neither names a "next", so lighting and putting out the glow is left to
    // whoever plays the states. The prefix "stairs" needs the frames "stairs_still_0" and
    // "stairs_fire_0" to "stairs_fire_3".
    slot = Build({{"defaultState", "Still"},
                  {"states",
                   {{{"name", "Still"}, {"length", 1.0}, {"loop", true}, {"frames", Frames(p + "_still", 1)}},
                    {{"name", "Fire"}, {"length", 0.6}, {"loop", true}, {"frames", Frames(p + "_fire", 4)}}}}},
                 ("dungeon/" + p).c_str());
  }
  return slot;
}

std::shared_ptr<const engine::AnimatorController> Arrow() {
  static const auto controller = [] {
    json states = json::array();
    states.push_back(FacingState("arrow_float", "Float", 0.6, true, 2));
    return Build({{"parameters", FacingParameters()}, {"defaultState", "Float"}, {"states", states}}, "dungeon/arrow");
  }();
  return controller;
}

}  // namespace DungeonControllers
