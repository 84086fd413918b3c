// The hero's lifecycle, its shared grid queries and the direction input up to the dispatch by equipment.
#include <limits>
#include <vector>

#include "core/TagStrings.h"
#include "dungeon/TutorialGate.h"
#include "dungeon/RuleEvents.h"
#include "dungeon/AnimUtil.h"
#include "dungeon/History.h"
#include "dungeon/LevelContext.h"
#include "dungeon/Monster.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/Player.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

Player::Player() { tags = {"", ""}; }

void Player::Awake() {
  animator = gameObject().GetComponent<engine::Animator>();
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  // An effect assigned before Awake is kept; the search only fills a gap.
  if (!dustPS) dustPS = gameObject().GetComponentInChildren<ParticleEffect>(true);
  layerMask = engine::LayerMaskOf(engine::Layers::Default);
}

void Player::OnEnable() {
  History::ReserveSnapshots(playerData);
  recordToken_ = History::SubscribeRecord([this] { RecordData(); });
  undoToken_ = History::SubscribeUndo([this] { UndoData(); });
  hideHintToken_ = OnEquipSwitched.Subscribe([this](EquipType e) { TryToHideLevel1Hinter(e); });
}

// The subscribed lambdas hold this, and OnEquipSwitched is static and can outlive the hero. A
// subscription left behind would call into an object that may be gone.
void Player::OnDisable() {
  History::UnsubscribeRecord(recordToken_);
  History::UnsubscribeUndo(undoToken_);
  OnEquipSwitched.Unsubscribe(hideHintToken_);
}

void Player::Start() {
  CreateArrowIfBowExist();
  currentEquipArrayInfo[static_cast<int>(EquipType::Empty)] = true;
  // The empty hand is the one usable kind at first, in step with the slot set above and with
  // UpdateEquipInfo, which counts it too.
  currentEquipCounts = 1;
  SetFaceDirection({0, -1});
}

Vec2 Player::ConvertDirectionEnumToVector2(Direction direction) { return ::ConvertDirectionEnumToVector2(direction); }

Vec2 Player::Position2D() const { return transform().position().xy(); }

void Player::SetFaceDirection(Vec2 v) {
  face_ = v;
  AnimUtil::SetFace(animator, v);
}

Vec2 Player::FaceDirection() const { return AnimUtil::Face(animator, face_); }

// hitDistance is written only on a hit, so a caller that reads it regardless has to set it
// beforehand.
GameObject* Player::RayFromHero(Vec2 direction, float distance, float* hitDistance) const {
  auto hit = engine().physics().Raycast(Position2D(), direction, distance, layerMask);
  if (!hit) return nullptr;
  if (hitDistance) *hitDistance = hit->distance;
  return hit->gameObject;
}

void Player::GetRayHitObject(float rayDistance, Vec2 direction) {
  // The origin probe hides what the hero stands on (stairs, a chair) for the length of the query.
  GameObject* under = RayFromHero(direction, 0.1f);
  // Awake limits layerMask to the Default layer, so an object on Hidden is passed over by the
  // second ray.
  if (under) under->layer = engine::Layers::Hidden;
  float distance = 0.0f;
  GameObject* hit = RayFromHero(direction, rayDistance, &distance);
  rayHitObject = hit;
  // Without a hit the old distance stays, so rayHitDistance means something only while
  // rayHitObject is set.
  if (hit) rayHitDistance = distance;
  // Default is the layer the object came from, since the probe finds no other. A return before
  // this line would leave it out of later ray queries.
  if (under) under->layer = engine::Layers::Default;
}

bool Player::IsPlayerPositionEqualToTarget(Vec3 targetPosition) const {
  const Vec3 d = transform().position() - targetPosition;
  // The distance is squared and z is ignored: 0.3 units off gives 0.09 and counts as equal, 0.4
  // gives 0.16 and does not.
  return std::abs(d.x * d.x + d.y * d.y) <= 0.1f;
}

// Returns null when nothing suitable carries the tag.
GameObject* Player::GetClosestGameObjectWithTag(const std::string& tag) const {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const Vec3 here = transform().position();
  // Kept between calls: the stairs ask on every use, and steady play allocates nothing.
  static thread_local std::vector<GameObject*> found;
  scene().FindGameObjectsWithTag(tag, found);
  for (GameObject* go : found) {
    const float d = Vec3::Distance(go->transform().position(), here);
    // An object closer than 0.01 is the one at the hero's own place and is skipped, so from one of
    // a pair of stairs the other is found. On a tie the first one found wins.
    if (d < bestDistance && d >= 0.01f) {
      bestDistance = d;
      best = go;
    }
  }
  return best;
}

bool Player::IsObejectAreMonster(const GameObject* go) {
  return go && (go->tag == TagStrings::LargeMonster || go->tag == TagStrings::Monster);
}

// Checks the hint gate, stores and shows the direction, then hands over to the action of the
// equipment in hand. Each path that refuses the input raises OnIdle, so the turn still ends.
void Player::DoActionWhenGetDirectionInput(Direction direction) {
  const int hintStep = TutorialGate::currentIndex;
  if (hintStep == TutorialGate::kNoDirectionStep) {
    OnIdle();
    return;
  }
  if (hintStep == TutorialGate::kOnlyLeftStep) {
    // Any other direction is refused while the hint stays up; Left takes the hint down and goes on
    // as a normal action.
    if (direction != Direction::Left) {
      OnIdle();
      return;
    }
    TutorialGate::HideAction();
  }
  RuleEvents::HideEquipPopUp();

  // Cleared so that an action cannot work on the object hit in an earlier turn.
  rayHitObject = nullptr;
  const Vec2 v = ConvertDirectionEnumToVector2(direction);
  // Tested before the fields below are set, so they keep the last real direction.
  if (v == Vec2{}) {  // not a direction: nothing to do
    OnIdle();
    return;
  }
  inputDirection = direction;
  inputDirectionV2 = v;

  // Holding the glove the hero faces what it will pull.
  const Vec2 face = currentEquip == EquipType::Glove ? -inputDirectionV2 : inputDirectionV2;
  // With the glove, input Left (-1, 0) gives the facing (1, 0), while inputDirectionV2 keeps the
  // direction that was entered.
  SetFaceDirection(face);
  UpdateLastOneFaceDirectionRecord(face);

  switch (currentEquip) {
    case EquipType::Empty: DoEmptyAction(); break;
    case EquipType::Sword: DoSwordAction(); break;
    case EquipType::Bow: DoBowAction(); break;
    case EquipType::Shield: DoShieldAction(); break;
    case EquipType::Glove: DoGloveAction(); break;
    default: OnIdle(); break;
  }
}

void Player::TriggerAnimationEvent() { isAnimationEventTriggered = true; }

void Player::OnAnimationEvent(std::string_view functionName) {
  if (functionName == "TriggerAnimationEvent") TriggerAnimationEvent();
}

// Turns a monster the hero touches towards the hero, along the longer axis of the offset between
// them. With the hero at (3, 2) and the monster at (1, 1) the offset is (2, 1), so it faces (1,
// 0). Equal parts go to the vertical axis, and no offset at all gives down.
void Player::OnTriggerEnter2D(engine::BoxCollider2D& other) {
  // While the hero is being rewound, touching a monster does not turn it.
  if (isOnRewind) return;
  GameObject& go = other.gameObject();
  if (!IsObejectAreMonster(&go)) return;
  const Vec2 d = Position2D() - go.transform().position().xy();
  Vec2 facing;
  if (std::abs(d.x) > std::abs(d.y)) {
    facing = d.x > 0 ? Vec2{1, 0} : Vec2{-1, 0};
  } else {
    facing = d.y > 0 ? Vec2{0, 1} : Vec2{0, -1};
  }
  Monster::SetFaceDirectionAction(&go, facing);
}

void Player::RaiseEquipSwitched(EquipType equip) { OnEquipSwitched(equip); }

// The hand is emptied before the event, so subscribers that look at currentEquip see the new
// state. Unlike SwitchEquip it plays no sound, pop-up or select animation, and it leaves the
// equipment in the newest snapshot as it was.
void Player::PutAwayAndWalk() {
  currentEquip = EquipType::Empty;
  RaiseEquipSwitched(EquipType::Empty);
  DoEmptyAction();
}
