/*
 * Registers, for each template name, a function that equips a GameObject with its tag, colliders,
 * sprites, animator and rule component. Small helpers build the parts that several templates
 * share. Order matters within a template: Door and Monster look up their collider, renderers or
 * first child in Awake, so they are added after the parts they look for. Where a component needs
 * one particular collider, animator or effect, as the trap, the stairs and the hero do, the
 * template hands it over by pointer.
 */
#include "dungeon/DungeonTemplates.h"

#include "core/TagStrings.h"
#include "dungeon/Arrow.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonControllers.h"
#include "dungeon/Monster.h"
#include "dungeon/MovableObject.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/ParticleLooks.h"
#include "dungeon/Player.h"
#include "dungeon/Portal.h"
#include "dungeon/Trap.h"
#include "dungeon/Weapon.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplates.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Drawing order of the layers of a cell.
constexpr int kFloorOrder = 0;
// The steps of ten leave room in between: the monsters' spatter uses kFixtureOrder + 1 = 11,
// between fixtures at 10 and items at 20.
constexpr int kFixtureOrder = 10;
constexpr int kItemOrder = 20;
constexpr int kActorOrder = 30;
constexpr int kHeroOrder = 40;

// The hero's contact box reaches a quarter cell into its neighbours, so that a monster the hero comes
// up to turns to look at it; a trap's contact box is small, so only standing on it counts.
constexpr float kHeroContactSize = 1.5f;
// Half sizes 0.75 and 0.2 touch at centre distances under 0.95, so a hero one cell (1.0) away from
// a trap does not reach it. Against a monster's one-cell box the reach is 0.75 + 0.5 = 1.25, which
// includes the neighbouring cell. Changing either size must keep the first sum below 1 and the
// second above it.
constexpr float kTrapContactSize = 0.4f;

// Returns the new renderer so that callers can go on to set its visibility or sorting layer.
engine::SpriteRenderer& Sprite(GameObject& go, const char* sprite, int order) {
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.sprite = sprite;
  r.sortingOrder = order;
  return r;
}

// Door and Monster take their first child as the sprite or spatter, so a template that gives them
// further children must create that one first.
GameObject& Child(GameObject& parent, const char* name) {
  return parent.scene().CreateGameObject(name, &parent);
}

// By default a solid box of one cell, centred on the object; a trigger has to be asked for.
void Box(GameObject& go, Vec2 size = {1, 1}, bool trigger = false) {
  go.AddComponent<engine::BoxCollider2D>(size, Vec2{}, trigger);
}

// For objects that carry their sprite themselves, with a solid one-cell box; doors, pickups and
// the arrow put it on a child instead.
void Plain(GameObject& go, const std::string& tag, const char* sprite, int order) {
  go.tag = tag;
  Box(go);
  Sprite(go, sprite, order);
}

void MonsterTemplate(GameObject& go, bool large) {
  go.tag = large ? TagStrings::LargeMonster : TagStrings::Monster;
  // The box is centred, so a large monster standing on the corner shared by four cells covers
  // exactly those four with 2 by 2.
  Box(go, large ? Vec2{2, 2} : Vec2{1, 1});
  Sprite(go, large ? "large_monster" : "monster", kActorOrder);
  go.AddComponent<engine::Animator>(large ? DungeonControllers::LargeMonster() : DungeonControllers::Monster());
  // The spatter shows while the monster is hit and after it has died.
  GameObject& spatter = Child(go, "Spatter");
  Sprite(spatter, large ? "large_spatter" : "spatter", kFixtureOrder + 1).visible = false;
  go.AddComponent<Monster>();
}

// The sprite name doubles as the prefix of the glow's frames: "bow" leads to "bow_still_0" and
// "bow_fire_0" to "bow_fire_3".
void PickupTemplate(GameObject& go, const std::string& tag, const char* sprite) {
  go.tag = tag;
  Box(go);
  GameObject& look = Child(go, "Sprite");
  Sprite(look, sprite, kItemOrder);
  look.AddComponent<engine::Animator>(DungeonControllers::Fire(sprite));
  go.AddComponent<Weapon>();
}

}  // namespace

namespace DungeonTemplates {

// Kept by hand: a template registered below is listed only if its name is added here as well.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = {"Wall",  "Floor",  "Goal",     "Monster", "LargeMonster", "Door",
                                                 "Trap",  "Stairs", "Pushable", "Chair",   "Sword",        "BowArrow",
                                                 "Shield", "Glove", "Player",   "Arrow"};
  return names;
}

void RegisterDungeonTemplates(engine::ObjectTemplates& templates) {
  // Walls and floors never move: the front end draws their layers once into a cached picture.
  templates.Register("Wall", [](GameObject& go) {
    Plain(go, TagStrings::Wall, "wall", kFixtureOrder);
    // Plain has just added the renderer, so this lookup finds it.
    go.GetComponent<engine::SpriteRenderer>()->sortingLayer = "Wall";
  });
  // The floor is drawn only: queries never see it.
  templates.Register("Floor", [](GameObject& go) { Sprite(go, "floor", kFloorOrder).sortingLayer = "Floor"; });
  templates.Register("Goal", [](GameObject& go) { Plain(go, TagStrings::Goal, "goal", kFixtureOrder); });
  templates.Register("Monster", [](GameObject& go) { MonsterTemplate(go, false); });
  templates.Register("LargeMonster", [](GameObject& go) { MonsterTemplate(go, true); });
  templates.Register("Door", [](GameObject& go) {
    go.tag = TagStrings::Door;
    Box(go);
    // The picture sits on a child so that the opening shake moves it alone and the door's collider
    // stays on its cell.
    GameObject& look = Child(go, "Sprite");
    Sprite(look, "door", kFixtureOrder);
    go.AddComponent<Door>();
  });
  templates.Register("Trap", [](GameObject& go) {
    go.tag = TagStrings::Trap;
    Box(go);
    // The trap now has two boxes, the solid one-cell box and this small trigger. The trigger is
    // passed to Trap directly, because a lookup by type would not tell which of the two it found.
    auto& contact = go.AddComponent<engine::BoxCollider2D>(Vec2{kTrapContactSize, kTrapContactSize}, Vec2{}, true);
    Sprite(go, "trap", kFixtureOrder);
    go.AddComponent<engine::Animator>(DungeonControllers::Trap());
    go.AddComponent<Trap>().trapTriggerCollider = &contact;
  });
  templates.Register("Stairs", [](GameObject& go) {
    Plain(go, TagStrings::Stairs, "stairs", kFixtureOrder);
    go.AddComponent<engine::Animator>(DungeonControllers::Fire("stairs"));
    GameObject& exit = Child(go, "ExitEffect");
    auto& effect = exit.AddComponent<ParticleEffect>();
    ParticleLooks::PortalExit(effect);
    auto& portal = go.AddComponent<Portal>();
    // Portal gets the animator of the stairs themselves, but its exit effect lives on the child.
    portal.PortalAnimator = go.GetComponent<engine::Animator>();
    portal.portalExitParticle = &effect;
  });
  templates.Register("Pushable", [](GameObject& go) {
    Plain(go, TagStrings::Pushable, "block", kActorOrder);
    go.AddComponent<MovableObject>();
  });
  // Chairs move by the same component as blocks; only the tag, the sprite and the lower drawing
  // order differ.
  templates.Register("Chair", [](GameObject& go) {
    Plain(go, TagStrings::Chair, "chair", kItemOrder);
    go.AddComponent<MovableObject>();
  });
  templates.Register("Sword", [](GameObject& go) { PickupTemplate(go, TagStrings::Sword, "sword"); });
  templates.Register("BowArrow", [](GameObject& go) { PickupTemplate(go, TagStrings::BowArrow, "bow"); });
  templates.Register("Shield", [](GameObject& go) { PickupTemplate(go, TagStrings::Shield, "shield"); });
  templates.Register("Glove", [](GameObject& go) { PickupTemplate(go, TagStrings::Glove, "glove"); });
  templates.Register("Player", [](GameObject& go) {
    go.tag = TagStrings::Player;
    // The only box given to the hero is a trigger, larger than its cell, and not a solid body.
    Box(go, {kHeroContactSize, kHeroContactSize}, true);
    Sprite(go, "hero", kHeroOrder);
    go.AddComponent<engine::Animator>(DungeonControllers::Hero());
    GameObject& dust = Child(go, "Dust");
    auto& dustEffect = dust.AddComponent<ParticleEffect>();
    ParticleLooks::HeroDust(dustEffect);
    go.AddComponent<Player>().dustPS = &dustEffect;
  });
  // Registered through the hero's own constant, so the name it creates the arrow by and the name
  // registered here stay the same.
  templates.Register(Player::arrowTemplateName, [](GameObject& go) {
    go.tag = TagStrings::Arrow;
    Box(go);
    GameObject& look = Child(go, "Sprite");
    Sprite(look, "arrow", kItemOrder);
    look.AddComponent<engine::Animator>(DungeonControllers::Arrow());
    go.AddComponent<Arrow>();
  });
}

}  // namespace DungeonTemplates
