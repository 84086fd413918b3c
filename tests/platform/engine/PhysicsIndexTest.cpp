// The grid of the query layer must not change any answer: every query below runs with the grid and
// with the plain scan of every box, and the two must agree exactly (box, distance, point, normal, order).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

constexpr int kMask = LayerMaskOf(Layers::Default);
constexpr float kInf = std::numeric_limits<float>::infinity();

std::string Describe(const std::optional<RaycastHit2D>& h) {
  if (!h) return "none";
  std::ostringstream s;
  s << h->gameObject->name << " t=" << h->distance << " p=(" << h->point.x << "," << h->point.y << ") n=(" << h->normal.x
    << "," << h->normal.y << ")";
  return s.str();
}

bool Same(const std::optional<RaycastHit2D>& a, const std::optional<RaycastHit2D>& b) {
  if (!a || !b) return !a && !b;
  return a->collider == b->collider && a->distance == b->distance && a->point == b->point && a->normal == b->normal;
}

class PhysicsIndexTest : public ::testing::Test {
 protected:
  GameObject& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, GameObject* parent = nullptr, Vec2 offset = {}) {
    GameObject& go = e.scene().CreateGameObject(name, parent);
    go.transform().localPosition = Vec3(at);
    go.AddComponent<BoxCollider2D>(size, offset);
    return go;
  }

  // A walled room under a root off the origin, with scattered boxes of several kinds inside. The far
  // box widens the grid's cells past the room's; without it a cell is a room cell, whose lines are the
  // boxes' edges.
  void BuildRoom(Vec2 rootAt, unsigned seed, bool far = true) {
    GameObject& root = e.scene().CreateGameObject("room");
    root.transform().localPosition = Vec3(rootAt);
    room = &root;
    std::mt19937 rng(seed);
    for (int x = 0; x < 15; ++x) {
      for (int y = 0; y < 15; ++y) {
        const std::string cell = std::to_string(x) + "," + std::to_string(y);
        if (x == 0 || y == 0 || x == 14 || y == 14) {
          Box("wall " + cell, {float(x), float(y)}, {1, 1}, &root);
        } else if (rng() % 4 == 0) {
          GameObject& go = Box("thing " + cell, {float(x), float(y)}, {1, 1}, &root);
          switch (rng() % 6) {
            case 0: go.layer = Layers::Hidden; break;               // never seen
            case 1: go.GetComponent<BoxCollider2D>()->isTrigger = true; break;
            case 2: go.layer = 1; break;                            // another layer, outside the mask
            default: break;
          }
        }
      }
    }
    // A large box on the corner of its four cells, a box off the cell lines, a thin one, a child box
    // with an offset under a moving parent, a beam across the room too long for the cells (the grid's
    // side list when the cells are the room's), and one far outside the room.
    Box("large", {4.5f, 9.5f}, {2, 2}, &root);
    Box("offset", {10.25f, 3.6f}, {0.7f, 0.3f}, &root);
    Box("thin", {2, 12}, {0.05f, 1}, &root);
    GameObject& carrier = Box("carrier", {11, 11}, {1, 1}, &root);
    Box("rider", {0, 0}, {0.5f, 0.5f}, &carrier, {0.25f, -0.25f});
    Box("beam", {7, 5.3f}, {66, 0.4f}, &root);
    if (far) Box("far", {500, -300}, {3, 3});
    e.Frame();
  }

  // Every `stride`-th of the table's start points.
  std::vector<Vec2> Origins(int stride) const {
    std::vector<Vec2> all;
    std::vector<Vec2>& out = all;
    const Vec2 base = room->transform().position().xy();
    for (int x = -1; x <= 15; ++x) {
      for (int y = -1; y <= 15; ++y) {
        out.push_back(base + Vec2{float(x), float(y)});                // cell centres, some inside boxes
        if ((x + y) % 5 == 0) out.push_back(base + Vec2{x + 0.5f, y + 0.5f});  // cell corners
        if ((x * 3 + y) % 7 == 0) out.push_back(base + Vec2{x + 0.5f, y + 0.2f});  // on a vertical cell line
      }
    }
    out.push_back({500, -300});
    // Outside the grid, looking into it or past it.
    for (Vec2 v : {Vec2{-40, 7}, Vec2{7, 60}, Vec2{-40, -40}, Vec2{7.5f, -45}}) out.push_back(base + v);
    std::vector<Vec2> picked;
    for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(stride)) picked.push_back(all[i]);
    return picked;
  }

  // Runs the whole table with and without the grid; returns how many queries hit something.
  int CompareAll(int stride = 1) {
    // Lengths far from 1 along an axis, which are taken as unit directions too. Off the axes the short
    // sweeps go through the cells around their path and the long ones through every box: the hero's
    // diagonal probe, steep and shallow slopes that cross cell lines at once, and no direction at all.
    const Vec2 directions[] = {{1, 0},       {-1, 0},  {0, 1},     {0, -1}, {-2e-7f, 0}, {0, -5e6f},
                               {0.6f, 0.8f}, {-1, 1}, Vec2{1, 1}.Normalized(), {1, -1e-3f}, {0, 0}};
    const float radii[] = {0.0f, 0.1f, 0.5f, 0.7f};
    const float distances[] = {0.0f, 0.1f, 1.5f, 15.0f, kInf};
    const int masks[] = {kMask, PhysicsWorld::kAllLayers};
    int hits = 0;
    std::vector<RaycastHit2D> allGrid, allScan;
    PhysicsWorld& w = e.physics();
    for (Vec2 o : Origins(stride)) {
      for (Vec2 d : directions) {
        for (float r : radii) {
          for (float dist : distances) {
            for (int mask : masks) {
              auto query = [&](bool grid) {
                w.SetSpatialIndex(grid);
                return r == 0.0f ? w.Raycast(o, d, dist, mask) : w.CircleCast(o, r, d, dist, mask);
              };
              const auto withGrid = query(true);
              const auto withScan = query(false);
              if (!Same(withGrid, withScan)) {
                ADD_FAILURE() << "from (" << o.x << "," << o.y << ") dir (" << d.x << "," << d.y << ") r=" << r
                              << " dist=" << dist << " mask=" << mask << ": grid " << Describe(withGrid) << ", scan "
                              << Describe(withScan);
                return hits;
              }
              hits += withGrid.has_value();
              if (dist < 1.5f) continue;
              w.SetSpatialIndex(true);
              w.CircleCastAll(o, r, d, dist, mask, allGrid);
              w.SetSpatialIndex(false);
              w.CircleCastAll(o, r, d, dist, mask, allScan);
              bool same = allGrid.size() == allScan.size();
              for (std::size_t i = 0; same && i < allGrid.size(); ++i) same = Same(allGrid[i], allScan[i]);
              if (!same) {
                ADD_FAILURE() << "all hits from (" << o.x << "," << o.y << ") dir (" << d.x << "," << d.y << ") r=" << r
                              << ": grid " << allGrid.size() << " hits, scan " << allScan.size();
                return hits;
              }
            }
          }
        }
      }
      for (Vec2 size : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{1, 1}, Vec2{3, 1}}) {
        w.SetSpatialIndex(true);
        BoxCollider2D* point = w.OverlapPoint(o, kMask);
        BoxCollider2D* box = w.OverlapBox(o, size, kMask);
        w.SetSpatialIndex(false);
        EXPECT_EQ(point, w.OverlapPoint(o, kMask)) << o.x << "," << o.y;
        EXPECT_EQ(box, w.OverlapBox(o, size, kMask)) << o.x << "," << o.y;
      }
    }
    w.SetSpatialIndex(true);
    return hits;
  }

  Engine e;
  GameObject* room = nullptr;
};

}  // namespace

TEST_F(PhysicsIndexTest, GridAnswersEqualTheScanInRoomsOffTheOrigin) {
  const struct {
    Vec2 rootAt;
    unsigned seed;
    bool far;
    int stride;
  } rooms[] = {{{0, 0}, 1, true, 3}, {{-6.5f, 3.25f}, 3, true, 3}, {{1000.5f, -2000}, 4, true, 3}, {{-20.5f, 7}, 6, false, 4}};
  for (const auto& r : rooms) {
    SCOPED_TRACE("room at " + std::to_string(r.rootAt.x) + "," + std::to_string(r.rootAt.y) + (r.far ? "" : ", no far box"));
    e.scene().Clear();
    BuildRoom(r.rootAt, r.seed, r.far);
    EXPECT_GT(CompareAll(r.stride), 1000) << "the table must hit boxes to prove anything";
  }
}

TEST_F(PhysicsIndexTest, MovedBoxesAreSeenWhateverMovedThem) {
  // Without the far box the cells are the room's; the table is thinned there to keep the test short.
  for (const auto& [far, stride] : {std::pair{true, 6}, std::pair{false, 12}}) {
    SCOPED_TRACE(far ? "with the far box" : "without the far box");
    e.scene().Clear();
    BuildRoom({-7, 4}, 5, far);
    GameObject* large = e.scene().Find("large");
    GameObject* carrier = e.scene().Find("carrier");
    GameObject* thin = e.scene().Find("thin");
    GameObject* offset = e.scene().Find("offset");
    ASSERT_TRUE(large && carrier && thin && offset);
    const Vec2 probe = room->transform().position().xy() + Vec2{7, 7};

    large->transform().localPosition = {7.5f, 8.5f, 0};  // whole assignment
    EXPECT_GT(CompareAll(stride), 0);
    auto hit = e.physics().Raycast(probe, {0, 1}, 15, kMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, large);
    EXPECT_EQ(hit->distance, 0.5f);

    large->transform().localPosition += Vec3{-3, 0, 0};  // compound
    carrier->transform().SetPosition(Vec3(probe + Vec2{2, 0}));  // the rider goes with it
    room->transform().localPosition = {-6, 4, 0};  // the whole room
    thin->SetParent(carrier, false);  // now at the carrier's position plus its old local place
    thin->transform().localScale = {2, 2, 1};
    offset->transform().localPosition += Vec3{0.1f, 0, 0};  // within the cells it was in
    // What the queries see changes without a move too: a wall hidden, another made a trigger.
    e.scene().Find("wall 14,7")->layer = Layers::Hidden;
    e.scene().Find("wall 7,14")->GetComponent<BoxCollider2D>()->isTrigger = true;
    EXPECT_GT(CompareAll(stride), 0);
    // The carrier was put two cells right of the probe, then went along with the room.
    hit = e.physics().Raycast(room->transform().position().xy() + Vec2{7, 7}, {1, 0}, 15, kMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, carrier);
    EXPECT_EQ(hit->distance, 1.5f);

    // Boxes leaving for far away and coming back, and boxes switched off and on.
    for (int i = 0; i < 12; ++i) {
      GameObject& go = Box("wanderer " + std::to_string(i), {float(i), 0});
      go.transform().localPosition = {-900.0f + static_cast<float>(i), 900, 0};
    }
    carrier->SetActive(false);
    EXPECT_GT(CompareAll(stride), 0);
    carrier->SetActive(true);
    EXPECT_GT(CompareAll(stride), 0);
  }
}

// A box moving a cell or part of one changes only the cells it leaves and enters. Boxes spanning several
// cells walk through the room; after every step each query near them must agree with the scan, and once
// they are destroyed no cell may still list them (the sanitizer build would trip on the freed box).
TEST_F(PhysicsIndexTest, BoxesSteppingThroughTheCellsAreListedWhereTheyAre) {
  BuildRoom({0, 0}, 2, false);
  GameObject& hero = Box("walker", {7, 7}, {1.5f, 1.5f});
  GameObject& large = Box("large walker", {3.5f, 3.5f}, {2, 2});
  e.Frame();
  const Vec2 steps[] = {{1, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, -1}, {0.5f, 0}, {0, 0.25f}, {-2, 0}, {0, -3}};
  PhysicsWorld& w = e.physics();
  int found = 0;
  for (int round = 0; round < 2; ++round) {
    for (Vec2 s : steps) {
      for (GameObject* go : {&hero, &large}) go->transform().localPosition += Vec3(s);
      for (GameObject* go : {&hero, &large}) {
        const Vec2 at = go->transform().position().xy();
        for (float dx = -1.5f; dx <= 1.5f; dx += 0.5f) {
          for (float dy = -1.5f; dy <= 1.5f; dy += 0.5f) {
            const Vec2 p = at + Vec2{dx, dy};
            w.SetSpatialIndex(true);
            BoxCollider2D* withGrid = w.OverlapPoint(p, kMask);
            const auto ray = w.Raycast(p, {1, 0}, 3, kMask);
            w.SetSpatialIndex(false);
            EXPECT_EQ(withGrid, w.OverlapPoint(p, kMask)) << p.x << "," << p.y;
            EXPECT_TRUE(Same(ray, w.Raycast(p, {1, 0}, 3, kMask))) << p.x << "," << p.y;
            found += withGrid == go->GetComponent<BoxCollider2D>();
          }
        }
      }
    }
  }
  w.SetSpatialIndex(true);
  EXPECT_GT(found, 100) << "the walkers must be found to prove anything";
  e.scene().Destroy(&hero);
  e.scene().Destroy(&large);
  e.Frame();
  EXPECT_GT(CompareAll(12), 100);
}

// Trigger contacts found through the grid are the ones a check of every pair finds, in the same order.
TEST(PhysicsIndexContacts, EntersMatchTheScanOfEveryPair) {
  struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(BoxCollider2D& other) override { log->push_back(gameObject().name + ">" + other.gameObject().name); }
  };
  auto run = [](bool grid) {
    Engine e;
    e.physics().SetSpatialIndex(grid);
    std::vector<std::string> log;
    std::vector<GameObject*> walkers;
    GameObject& root = e.scene().CreateGameObject("room");
    root.transform().localPosition = {-6.5f, 2, 0};
    for (int i = 0; i < 30; ++i) {
      GameObject& go = e.scene().CreateGameObject("box" + std::to_string(i), &root);
      go.transform().localPosition = {float(i % 6) * 2, float(i / 6) * 2, 0};
      go.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, i % 5 == 0);
      go.AddComponent<Recorder>().log = &log;
    }
    for (int i = 0; i < 4; ++i) {
      GameObject& go = e.scene().CreateGameObject("walker" + std::to_string(i), &root);
      go.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f + 0.4f * float(i % 2)}, Vec2{}, i != 3);
      go.AddComponent<Recorder>().log = &log;
      walkers.push_back(&go);
    }
    std::mt19937 rng(11);
    for (int step = 0; step < 300; ++step) {
      for (GameObject* w : walkers) {
        // Walks on half cells, so boxes meet edge to edge (no contact) as well as overlapping.
        w->transform().localPosition = {float(rng() % 24) * 0.5f, float(rng() % 20) * 0.5f, 0};
      }
      if (step % 37 == 0) walkers[step % 4]->SetActive(step % 2 == 0);
      e.physics().Step(e.scene());
      log.push_back("|");
    }
    return log;
  };
  const std::vector<std::string> withGrid = run(true);
  const std::vector<std::string> withScan = run(false);
  EXPECT_GT(withScan.size() - std::count(withScan.begin(), withScan.end(), "|"), 100u)
      << "the walk must make contacts to prove anything";
  EXPECT_EQ(withGrid, withScan);
}
