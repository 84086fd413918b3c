/*
 * Checks the queries of the 2D physics world against box colliders: rays, swept circles, and point
 * and box overlaps. Boxes are created through the fixture, and queries go straight to the engine's
 * physics without running a frame, so a moved, hidden or disabled box must show its new state in
 * the very next query. Many distances are compared exactly, because the positions used are
 * multiples of a half that floats hold without rounding. The later tests cover which boxes are
 * left out, broken numbers and a world with no usable box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// Masks hold one bit per layer, so layers are combined with a bitwise or.
constexpr int kDefaultMask = LayerMaskOf(Layers::Default);
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class PhysicsQueryTest : public ::testing::Test {
 protected:
  GameObject& Box(const std::string& name, Vec2 position, Vec2 size = {1, 1}, bool trigger = false,
                  GameObject* parent = nullptr) {
    GameObject& go = e.scene().CreateGameObject(name, parent);
    // Sets the world position, so the box stands at the given place whatever parent it has.
    // Writing localPosition instead would shift boxes under a moved parent.
    go.transform().SetPosition(Vec3(position));
    go.AddComponent<BoxCollider2D>(size, Vec2{}, trigger);
    return go;
  }
  PhysicsWorld& physics() { return e.physics(); }
  // Null stands for a miss. The returned object belongs to the scene.
  GameObject* RayHit(Vec2 origin, Vec2 dir, float distance = 15, int mask = kDefaultMask) {
    auto hit = physics().Raycast(origin, dir, distance, mask);
    return hit ? hit->gameObject : nullptr;
  }

  Engine e;
};

const Vec2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

TEST_F(PhysicsQueryTest, RayFromCellCentreMeetsBoxesKCellsAwayAtExactlyKMinusHalf) {
  // Boxes live under a room root placed off the origin, as a level's objects do.
  GameObject& room = e.scene().CreateGameObject("room");
  // The offset makes local and world positions differ, so a query that mixed them up would miss.
  room.transform().localPosition = {-7, 4, 0};
  GameObject& small = Box("small", {0, 0}, {1, 1}, false, &room);
  GameObject& large = Box("large", {0, 0}, {2, 2}, false, &room);
  const Vec2 origin{3, -2};
  for (Vec2 dir : kDirections) {
    // The direction turned a quarter to the left: (1, 0) gives (0, 1).
    const Vec2 side{-dir.y, dir.x};
    for (int k = 1; k <= 14; ++k) {
      // A large box stands on the shared corner of its four cells; its near cells are k cells away.
      small.transform().SetPosition(Vec3(origin + dir * static_cast<float>(k)));
      // The large box reaches 1 from its centre, so a centre at k + 0.5 puts its near face at k -
      // 0.5, the same as for the small box. The half step sideways puts the ray through the middle
      // of one of its two rows and not along their shared line.
      large.transform().SetPosition(Vec3(origin + dir * (k + 0.5f) + side * 0.5f));
      for (GameObject* target : {&small, &large}) {
        SCOPED_TRACE(target->name + " dir (" + std::to_string(dir.x) + "," + std::to_string(dir.y) +
                     ") k=" + std::to_string(k));
        // Both boxes have their near face at the same distance, so the other one has to be out of
        // the way for the hit to be certain.
        small.SetActive(target == &small);
        large.SetActive(target == &large);
        const float expected = k - 0.5f;
        auto hit = physics().Raycast(origin, dir, 15, kDefaultMask);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject, target);
        EXPECT_EQ(hit->collider, target->GetComponent<BoxCollider2D>());
        EXPECT_EQ(hit->distance, expected);
        EXPECT_EQ(hit->point, origin + dir * expected);
        EXPECT_EQ(hit->normal, -dir);
        EXPECT_EQ(RayHit(origin, dir, expected), target) << "a hit at exactly the distance counts";
        // nextafter gives the largest float below the distance, for k = 3 the one just under 2.5,
        // so the limit is tested to the last bit.
        EXPECT_EQ(RayHit(origin, dir, std::nextafter(expected, 0.0f)), nullptr) << "hits beyond it do not";
      }
    }
  }
}

TEST_F(PhysicsQueryTest, BoxFollowsItsObjectThroughParentsAndIgnoresScale) {
  struct Case {
    const char* name;
    Vec3 rootScale;
    float rootRotation;
  };
  const Case cases[] = {
      {"plain", {1, 1, 1}, 0},
      {"scaled parents", {2, 0.5f, 1}, 0},
      {"rotated parents", {1, 1, 1}, 30},
      {"both", {-1.5f, 3, 1}, 90},
  };
  GameObject& root = e.scene().CreateGameObject("root");
  GameObject& middle = e.scene().CreateGameObject("middle", &root);
  GameObject& box = e.scene().CreateGameObject("box", &middle);
  // Size and offset are in world units. Neither the scales and rotations of the parents nor the
  // box's own scale of 3 and turn of 45 degrees may change them.
  auto& collider = box.AddComponent<BoxCollider2D>(Vec2{2, 1}, Vec2{0.5f, -0.25f});
  root.transform().localPosition = {-7.25f, 3.5f, 0};
  middle.transform().localPosition = {0.3f, -1.7f, 0};
  middle.transform().localScale = {1.5f, 0.75f, 1};
  box.transform().localPosition = {1.5f, 3.1f, 0};
  box.transform().localScale = {3, 3, 1};
  box.transform().localEulerAngles = {0, 0, 45};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same collider is used for all cases, and changing the root alone must move its bounds.
    root.transform().localScale = c.rootScale;
    root.transform().localEulerAngles = {0, 0, c.rootRotation};
    // The centre is taken from the transform's own world position with the offset added unturned
    // and unscaled. The half extents of a 2x1 box are 1 and 0.5.
    const Vec2 centre = box.transform().position().xy() + Vec2{0.5f, -0.25f};
    EXPECT_EQ(collider.bounds(), (Bounds2D{centre - Vec2{1, 0.5f}, centre + Vec2{1, 0.5f}}));
  }
}

TEST_F(PhysicsQueryTest, CircleSweepFromCellCentreMeetsBoxWhereTheCircleFirstTouches) {
  GameObject& box = Box("box", {0, 0});
  const Vec2 origin{-4, 6};
  for (Vec2 dir : kDirections) {
    for (int k = 1; k <= 14; ++k) {
      SCOPED_TRACE("k=" + std::to_string(k));
      box.transform().SetPosition(Vec3(origin + dir * static_cast<float>(k)));
      auto hit = physics().CircleCast(origin, 0.1f, dir, 15, kDefaultMask);
      ASSERT_TRUE(hit.has_value());
      // The circle touches one radius before its centre would reach the face: for k = 1 that is
      // 0.4. The radius 0.1 has no exact float, hence the tolerant comparison.
      EXPECT_FLOAT_EQ(hit->distance, k - 0.5f - 0.1f);
      EXPECT_EQ(hit->normal, -dir);
    }
  }
}

TEST_F(PhysicsQueryTest, CircleSweepTouchesFacesAndRoundedCorners) {
  // A circle of radius 0.5 sweeps right along y = 0 towards a 1x1 box whose left face is at x = 2.
  struct Case {
    float boxBottom;  // y of the box's lower edge
    bool hits;
    float distance;
  };
  // In the corner case the radius 0.5 is the long side of a triangle with height 0.3, so its base
  // is 0.4 and the centre stops at 2 - 0.4 = 1.6. With the lower edge at -0.2 the line y = 0 runs
  // into the face, and the stop is at 2 - 0.5 = 1.5.
  const Case cases[] = {
      {-0.2f, true, 1.5f},  // the face is met first
      {0.3f, true, 1.6f},   // the corner (2, 0.3) is met when the centre is 0.4 short of it
      {0.5f, false, 0},     // tangent to the corner: grazing is not a hit
      {0.6f, false, 0},     // passes below
  };
  GameObject& box = Box("box", {0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE("bottom " + std::to_string(c.boxBottom));
    // The centre lies half a box above the lower edge, and 2.5 across puts the left face at 2.
    box.transform().SetPosition({2.5f, c.boxBottom + 0.5f, 0});
    auto hit = physics().CircleCast({0, 0}, 0.5f, {1, 0}, 10, kDefaultMask);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-5f);
    const Vec2 centre{hit->distance, 0};
    EXPECT_NEAR((hit->point - centre).Magnitude(), 0.5f, 1e-5f) << "the point lies on the circle";
    EXPECT_GE(hit->point.y, c.boxBottom - 1e-5f) << "and on the box";
  }
  // Back to a face hit at 1.5: a sweep of just that length counts, and one of 1.49 stops before
  // the box.
  box.transform().SetPosition({2.5f, 0.3f, 0});
  EXPECT_TRUE(physics().CircleCast({0, 0}, 0.5f, {1, 0}, 1.5f, kDefaultMask).has_value());
  EXPECT_FALSE(physics().CircleCast({0, 0}, 0.5f, {1, 0}, 1.49f, kDefaultMask).has_value()) << "too short";
}

TEST_F(PhysicsQueryTest, CircleCastAllListsHitsByDistanceWithTiesInRegistrationOrder) {
  // Sweeping along the line between two rows touches boxes of both rows, as a 2x2 box's push check does.
  GameObject& a = Box("a", {4, 1});
  GameObject& b = Box("b", {2, 0});
  GameObject& c = Box("c", {2, 1});
  GameObject& d = Box("d", {4, 0});
  Box("far", {9, 0});
  GameObject& under = Box("under", {0, 0});  // the start circle overlaps it
  std::vector<RaycastHit2D> hits(3);  // stale content must go
  // The line y = 0.5 is the edge between the rows, so the radius of 0.1 reaches into both. The
  // near pair has its face at 1.5 and is met at 1.4, the next pair at 3.4, and "far" at 8.4 lies
  // beyond the length of 5.
  physics().CircleCastAll({0, 0.5f}, 0.1f, {1, 0}, 5, kDefaultMask, hits);
  std::vector<GameObject*> order;
  for (auto& h : hits) order.push_back(h.gameObject);
  EXPECT_EQ(order, (std::vector<GameObject*>{&under, &b, &c, &a, &d}));
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_FLOAT_EQ(hits[1].distance, 1.4f);
  EXPECT_EQ(hits[1].distance, hits[2].distance);
  EXPECT_FLOAT_EQ(hits[3].distance, 3.4f);

  // Starting at x = 1 the circle reaches back to 0.9, clear of "under", which ends at 0.5. That
  // leaves b and c tied in front.
  auto nearest = physics().CircleCast({1.0f, 0.5f}, 0.1f, {1, 0}, 5, kDefaultMask);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->gameObject, &b) << "the nearest of a tie is the first registered";

  // A miss must empty the vector as well, or the caller would read the hits of the previous sweep.
  physics().CircleCastAll({0, 10}, 0.1f, {1, 0}, 5, kDefaultMask, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueryTest, StartInsideBoxReportsItAtDistanceZero) {
  GameObject& under = Box("under", {0, 0});
  Box("beyond", {2, 0});
  struct Case {
    const char* name;
    Vec2 origin;
    float radius;
    Vec2 dir;
  };
  // The direction does not matter when the start already touches a box, not even when it leads
  // away. In the last case the centre is 0.05 outside the left face at -0.5, within the radius of
  // 0.1.
  const Case cases[] = {
      {"ray, short probe", {0, 0}, 0, {1, 0}},
      {"ray, non-unit diagonal", {0.2f, -0.3f}, 0, {1, 1}},
      {"ray heading out of the box", {0.4f, 0}, 0, {-1, 0}},
      {"circle with centre inside", {0, 0}, 0.1f, {0, 1}},
      {"circle overlapping from outside", {-0.55f, 0}, 0.1f, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Radius 0 makes the circle cast a ray, so one loop covers both kinds.
    auto hit = physics().CircleCast(c.origin, c.radius, c.dir, 0.1f, kDefaultMask);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &under);
    EXPECT_EQ(hit->distance, 0.0f);
    // There is no face to take a normal from at the start, so the reversed direction is reported,
    // brought to length 1 for input such as (1, 1).
    EXPECT_EQ(hit->normal, -c.dir.Normalized());
  }
  auto probe = physics().Raycast({0.2f, -0.3f}, {1, 0}, 15, kDefaultMask);
  ASSERT_TRUE(probe.has_value());
  EXPECT_EQ(probe->point, (Vec2{0.2f, -0.3f}));
}

TEST_F(PhysicsQueryTest, LayerMaskSelectsLayersAndTheHiddenLayerIsNeverSeen) {
  struct Case {
    int layer;
    int mask;
    bool seen;
  };
  // The hidden layer stays unseen even when the mask names it. Layers 40 and -1 have no bit in the
  // mask, and shifting by such a number is undefined in C++, so they must be ruled out before a
  // shift. Layer 31 is the last valid one.
  const Case cases[] = {
      {Layers::Default, kDefaultMask, true},
      {3, kDefaultMask, false},
      {3, LayerMaskOf(3) | kDefaultMask, true},
      {Layers::Default, LayerMaskOf(3), false},
      {Layers::Hidden, LayerMaskOf(Layers::Hidden), false},
      {Layers::Hidden, PhysicsWorld::kAllLayers, false},
      {31, PhysicsWorld::kAllLayers, true},
      {40, PhysicsWorld::kAllLayers, false},  // no such layer
      {-1, PhysicsWorld::kAllLayers, false},
  };
  GameObject& box = Box("box", {2, 0});
  std::vector<RaycastHit2D> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE("layer " + std::to_string(c.layer) + " mask " + std::to_string(c.mask));
    // A plain write to a field with nothing to announce it, so the layer has to be read at query
    // time and not remembered from registration.
    box.layer = c.layer;
    EXPECT_EQ(RayHit({0, 0}, {1, 0}, 15, c.mask) != nullptr, c.seen);
    EXPECT_EQ(physics().CircleCast({0, 0}, 0.1f, {1, 0}, 15, c.mask).has_value(), c.seen);
    physics().CircleCastAll({0, 0}, 0.1f, {1, 0}, 15, c.mask, hits);
    EXPECT_EQ(hits.size(), c.seen ? 1u : 0u);
    EXPECT_EQ(physics().OverlapPoint({2, 0}, c.mask) != nullptr, c.seen);
  }
}

TEST_F(PhysicsQueryTest, RayLooksPastAnObjectMovedToTheHiddenLayerUntilItComesBack) {
  GameObject& near = Box("near", {1, 0});
  GameObject& far = Box("far", {3, 0});
  // Hiding a box this way leaves its collider enabled and its object active, and setting the layer
  // back is enough to make it solid again.
  near.layer = Layers::Hidden;
  EXPECT_EQ(RayHit({0, 0}, {1, 0}), &far);
  near.layer = Layers::Default;
  EXPECT_EQ(RayHit({0, 0}, {1, 0}), &near);
}

TEST_F(PhysicsQueryTest, TriggersAreNeverQueryResults) {
  Box("contact", {0, 0}, {1, 1}, true);  // the query starts inside it
  Box("triggerInFront", {1, 0}, {1, 1}, true);
  GameObject& wall = Box("wall", {2, 0});
  auto hit = physics().Raycast({0, 0}, {1, 0}, 15, kDefaultMask);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject, &wall);
  // The wall's near face is at 2 - 0.5. The ray begins inside one trigger and crosses another, and
  // neither shortens it.
  EXPECT_EQ(hit->distance, 1.5f);
  std::vector<RaycastHit2D> hits;
  physics().CircleCastAll({0, 0}, 0.1f, {1, 0}, 15, kDefaultMask, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, &wall);
  EXPECT_EQ(physics().OverlapPoint({1, 0}, kDefaultMask), nullptr);
  // This area spans 0 to 1 across and so overlaps both triggers, while the wall begins at 1.5.
  EXPECT_EQ(physics().OverlapBox({0.5f, 0}, {1, 1}, kDefaultMask), nullptr);
}

TEST_F(PhysicsQueryTest, InactiveDisabledAndDestroyedBoxesAreNotSeen) {
  GameObject& parent = e.scene().CreateGameObject("parent");
  GameObject& box = Box("box", {2, 0}, {1, 1}, false, &parent);
  auto& collider = *box.GetComponent<BoxCollider2D>();
  ASSERT_EQ(RayHit({0, 0}, {1, 0}), &box);

  collider.SetEnabled(false);
  EXPECT_EQ(RayHit({0, 0}, {1, 0}), nullptr) << "collider disabled";
  collider.SetEnabled(true);
  box.SetActive(false);
  EXPECT_EQ(RayHit({0, 0}, {1, 0}), nullptr) << "object inactive";
  box.SetActive(true);
  parent.SetActive(false);
  EXPECT_EQ(RayHit({0, 0}, {1, 0}), nullptr) << "parent inactive";
  // With its parent inactive the box is no longer counted as a collider, and activating the parent
  // brings it back without any further call.
  EXPECT_EQ(physics().ColliderCount(), 0u);
  parent.SetActive(true);
  EXPECT_EQ(RayHit({0, 0}, {1, 0}), &box) << "seen again once active";

  // Destroy leaves the teardown to the end of the frame, yet queries must pass over the object
  // from this moment on. The count is checked after Frame has run.
  e.scene().Destroy(&box);
  EXPECT_EQ(RayHit({0, 0}, {1, 0}), nullptr) << "destroyed, torn down at the end of the frame";
  e.Frame();
  EXPECT_EQ(physics().ColliderCount(), 0u);
}

TEST_F(PhysicsQueryTest, BrokenInputGivesNoHitInsteadOfNonsense) {
  Box("under", {0, 0});
  GameObject& lost = Box("lost", {0, 0});
  // NaN compares false with every number, so a bounds test written as a rejection would let this
  // box through and report it as a hit.
  lost.transform().SetPosition({kNaN, kNaN, 0});
  struct Case {
    const char* name;
    Vec2 origin;
    Vec2 dir;
    float distance;
    bool hitsUnder;  // only the box the start lies in can be found
  };
  // A zero direction or negative distance leaves no path to sweep, so the box around the start is
  // all that can be found. An infinite distance is valid, but NaN anywhere in the query, or an
  // infinite origin, gives nothing.
  const Case cases[] = {
      {"NaN origin", {kNaN, 0}, {1, 0}, 5, false},
      {"infinite origin", {kInf, 0}, {1, 0}, 5, false},
      {"NaN direction", {0, 0}, {kNaN, 0}, 5, false},
      {"NaN distance", {0, 0}, {1, 0}, kNaN, false},
      {"zero direction", {0, 0}, {0, 0}, 5, true},
      {"negative distance", {0, 0}, {1, 0}, -3, true},
      {"infinite distance", {0, 0}, {1, 0}, kInf, true},
      {"diagonal through open floor", {5, 5}, {1, 1}, 5, false},  // must not find the box without a position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ray = physics().Raycast(c.origin, c.dir, c.distance, kDefaultMask);
    auto circle = physics().CircleCast(c.origin, 0.1f, c.dir, c.distance, kDefaultMask);
    EXPECT_EQ(ray.has_value(), c.hitsUnder);
    EXPECT_EQ(circle.has_value(), c.hitsUnder);
    // The name matters because the box without a position would satisfy the check for a hit just
    // as well.
    if (ray) {
      EXPECT_EQ(ray->gameObject->name, "under");
    }
    if (circle) {
      EXPECT_EQ(circle->gameObject->name, "under");
    }
  }
  EXPECT_FALSE(physics().CircleCast({0, 0}, kNaN, {1, 0}, 5, kDefaultMask).has_value());
  EXPECT_EQ(physics().OverlapPoint({kNaN, kNaN}, kDefaultMask), nullptr);
}

// With no box, or only a box without a position, the grid has no cells; queries near the world's origin,
// where its empty frame lies, find nothing and read no cell.
TEST_F(PhysicsQueryTest, QueriesWithoutCellsFindNothing) {
  // Both passes share one engine: the first has no box at all, and the second adds one whose
  // position is NaN.
  for (bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "a lost box" : "no box");
    if (lost) Box("lost", {0, 0}).transform().SetPosition({kNaN, kNaN, 0});
    // Points on the origin and slightly to either side of it, combined with the four directions
    // and an endless distance, so a walk through cells that do not exist would have to stop by
    // itself.
    for (Vec2 o : {Vec2{0, 0}, Vec2{1e-5f, -1e-5f}, Vec2{-0.5f, 0.5f}}) {
      for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
        EXPECT_FALSE(physics().Raycast(o, d, kInf, kDefaultMask).has_value());
        EXPECT_FALSE(physics().CircleCast(o, 0.3f, d, kInf, kDefaultMask).has_value());
      }
      EXPECT_EQ(physics().OverlapPoint(o, kDefaultMask), nullptr);
    }
  }
}

TEST_F(PhysicsQueryTest, OverlapQueriesFindTheFirstRegisteredBox) {
  GameObject& left = Box("left", {0, 0});
  GameObject& right = Box("right", {1, 0});
  EXPECT_EQ(&physics().OverlapPoint({1.2f, 0.3f}, kDefaultMask)->gameObject(), &right);
  // The point x = 0.5 lies on the edge of both boxes. Edges count for a point, so registration
  // order decides, and left came first.
  EXPECT_EQ(&physics().OverlapPoint({0.5f, 0}, kDefaultMask)->gameObject(), &left) << "a shared edge belongs to both";
  EXPECT_EQ(physics().OverlapPoint({3, 0}, kDefaultMask), nullptr);
  // The area spans 1 to 2 and shares 1 to 1.5 with the right box. Moved to 2 it begins at 1.5,
  // where the box ends, and unlike a point it then finds nothing.
  EXPECT_EQ(&physics().OverlapBox({1.5f, 0}, {1, 1}, kDefaultMask)->gameObject(), &right);
  EXPECT_EQ(physics().OverlapBox({2, 0}, {1, 1}, kDefaultMask), nullptr) << "sharing an edge is not overlapping";
  // The same rule upwards: the area begins at y = 0.5, the top edge of the left box.
  EXPECT_EQ(physics().OverlapBox({0, 1}, {1, 1}, kDefaultMask), nullptr);
}
