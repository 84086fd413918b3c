// Our ray query and circle sweep beside a general 2D physics library's (Box2D 2.4) on the same room:
// 15 by 15 cells, 100 boxes (the rim's 56 walls and 44 objects inside), queries from the centre cell
// in the four directions, 15 cells long.
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"

namespace {

using engine::Vec2;

constexpr int kRoomSize = 15;
// The rim's centres lie 7 cells from the start, so a query of this length meets a box in each
// direction.
constexpr float kLength = 15.0f;
constexpr float kRadius = 0.1f;
constexpr int kMask = engine::LayerMaskOf(engine::Layers::Default);
const Vec2 kDirections[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
const Vec2 kStart{7, 7};

// Both rooms are built from this one list, so a difference in timing or answers can't come from a
// different layout.
std::vector<Vec2> RoomCells() {
  std::vector<Vec2> cells;
  for (int x = 0; x < kRoomSize; ++x) {
    for (int y = 0; y < kRoomSize; ++y) {
      if (x == 0 || y == 0 || x == kRoomSize - 1 || y == kRoomSize - 1) cells.push_back({float(x), float(y)});
    }
  }
  for (int x = 1; x < kRoomSize - 1 && cells.size() < 100; ++x) {
    for (int y = 1; y < kRoomSize - 1 && cells.size() < 100; ++y) {
      // x and y must leave the same remainder by 3. The size limit cuts the scatter off at (11,
      // 2), the 44th cell inside. The centre is left out because the queries start there and would
      // otherwise begin inside a box.
      if ((x + 2 * y) % 3 == 0 && !(x == 7 && y == 7)) cells.push_back({float(x), float(y)});
    }
  }
  return cells;
}

struct OurRoom {
  engine::Engine e;
  OurRoom() {
    engine::GameObject& root = e.scene().CreateGameObject("room");
    for (Vec2 c : RoomCells()) {
      engine::GameObject& go = e.scene().CreateGameObject("box", &root);
      go.transform().localPosition = {c.x, c.y, 0};
      go.AddComponent<engine::BoxCollider2D>();
    }
    // Run before any query, and outside the timed loops.
    e.Frame();
  }
};

// The same cells as Box2D bodies. A default b2BodyDef is static, so neither the step below nor the
// zero gravity moves them.
struct Box2DRoom {
  b2World world{b2Vec2(0.0f, 0.0f)};
  Box2DRoom() {
    b2PolygonShape box;
    // SetAsBox takes half extents: 0.5 and 0.5 make a box of 1 by 1.
    box.SetAsBox(0.5f, 0.5f);
    for (Vec2 c : RoomCells()) {
      b2BodyDef def;
      def.position.Set(c.x, c.y);
      // CreateFixture clones the shape, so the one local box can serve all the bodies and go out
      // of scope afterwards.
      world.CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    world.Step(1.0f / 60.0f, 1, 1);  // settles the broad phase
  }
};

// The nearest hit: each report shortens the ray to it.
struct ClosestRay : b2RayCastCallback {
  b2Fixture* fixture = nullptr;
  // Stays 1 when nothing is hit, which reads as the full length. A box face 2.5 cells away gives
  // 2.5 / 15, about 0.167.
  float fraction = 1.0f;
  // Box2D reports fixtures in no fixed order. Returning fr clips the ray there, so a later report
  // can only be nearer and may overwrite the earlier one.
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
    fixture = f;
    fraction = fr;
    return fr;
  }
};

// The library has no swept query of the world: the swept area's query, then a shape cast per fixture.
struct SweptArea : b2QueryCallback {
  // Borrowed, not owned: it must be set before the query runs and outlive it.
  std::vector<b2Fixture*>* found;
  bool ReportFixture(b2Fixture* f) override {
    found->push_back(f);
    // Returning false would end the query at the first fixture and could lose the nearest one.
    return true;
  }
};

// Distance the circle travels from the start along d before it touches a box, or kLength if it
// touches none. The caller supplies the scratch vector, so repeated sweeps can reuse its storage.
float Box2DSweep(const Box2DRoom& room, Vec2 d, std::vector<b2Fixture*>& found) {
  const b2Vec2 from(kStart.x, kStart.y);
  const b2Vec2 to(kStart.x + d.x * kLength, kStart.y + d.y * kLength);
  b2AABB area;
  // Minimum and maximum are needed because a sweep left or down ends below its start. For d = (-1,
  // 0) the end is (-8, 7), and the area runs from (-8.1, 6.9) to (7.1, 7.1).
  area.lowerBound.Set(std::min(from.x, to.x) - kRadius, std::min(from.y, to.y) - kRadius);
  area.upperBound.Set(std::max(from.x, to.x) + kRadius, std::max(from.y, to.y) + kRadius);
  found.clear();
  SweptArea query;
  query.found = &found;
  // This gathers candidates by bounding box only; the shape cast below decides whether and where
  // the circle touches them.
  room.world.QueryAABB(&query, area);

  b2CircleShape circle;
  circle.m_radius = kRadius;
  b2ShapeCastInput input;
  // The proxy points into the circle instead of copying it, so the circle must live as long as the
  // input. B is the moving shape, and each fixture in turn becomes the fixed A.
  input.proxyB.Set(&circle, 0);
  input.transformB.Set(from, 0.0f);
  input.translationB = to - from;
  float best = 1.0f;
  for (b2Fixture* f : found) {
    input.proxyA.Set(f->GetShape(), 0);
    input.transformA = f->GetBody()->GetTransform();
    b2ShapeCastOutput out;
    // The cast returns false when there is no contact, and only then is lambda left unread. Lambda
    // is a fraction of the translation: a face 2.5 cells away stops a circle of radius 0.1 after
    // 2.4, so 2.4 / 15 = 0.16. Keeping the minimum makes the candidates' order irrelevant.
    if (b2ShapeCast(&out, &input) && out.lambda < best) best = out.lambda;
  }
  return best * kLength;
}

void BM_RayOurs(benchmark::State& state) {
  OurRoom room;
  std::size_t i = 0;
  for (auto _ : state) {
    auto hit = room.e.physics().Raycast(kStart, kDirections[i++ & 3], kLength, kMask);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RayOurs);

void BM_RayBox2D(benchmark::State& state) {
  Box2DRoom room;
  std::size_t i = 0;
  for (auto _ : state) {
    const Vec2 d = kDirections[i++ & 3];
    // Built anew for each query, so a miss would report 1 and not the previous ray's fraction.
    ClosestRay ray;
    room.world.RayCast(&ray, b2Vec2(kStart.x, kStart.y), b2Vec2(kStart.x + d.x * kLength, kStart.y + d.y * kLength));
    benchmark::DoNotOptimize(ray.fraction);
  }
}
BENCHMARK(BM_RayBox2D);

void BM_SweepOurs(benchmark::State& state) {
  OurRoom room;
  std::size_t i = 0;
  for (auto _ : state) {
    auto hit = room.e.physics().CircleCast(kStart, kRadius, kDirections[i++ & 3], kLength, kMask);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_SweepOurs);

void BM_SweepBox2D(benchmark::State& state) {
  Box2DRoom room;
  std::vector<b2Fixture*> found;
  // More than the room's 100 fixtures, so the vector doesn't reallocate during the timed loop.
  found.reserve(128);
  std::size_t i = 0;
  for (auto _ : state) {
    float t = Box2DSweep(room, kDirections[i++ & 3], found);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_SweepBox2D);

// Both find the same first hits: a benchmark of different answers would mean nothing.
void BM_SameAnswers(benchmark::State& state) {
  OurRoom ours;
  Box2DRoom theirs;
  std::vector<b2Fixture*> found;
  for (auto _ : state) {
    for (Vec2 d : kDirections) {
      auto hit = ours.e.physics().Raycast(kStart, d, kLength, kMask);
      ClosestRay ray;
      theirs.world.RayCast(&ray, b2Vec2(kStart.x, kStart.y), b2Vec2(kStart.x + d.x * kLength, kStart.y + d.y * kLength));
      // The library gives a fraction of the ray; multiplying by its length makes it comparable
      // with our distance.
      const float box2dRay = ray.fraction * kLength;
      auto sweep = ours.e.physics().CircleCast(kStart, kRadius, d, kLength, kMask);
      const float box2dSweep = Box2DSweep(theirs, d, found);
      // The library keeps a small skin around polygons, so its distances differ by a hair.
      if (!hit || !sweep || std::abs(hit->distance - box2dRay) > 0.02f || std::abs(sweep->distance - box2dSweep) > 0.05f) {
        state.SkipWithError("the two libraries disagree on the room");
        return;
      }
    }
  }
}
BENCHMARK(BM_SameAnswers)->Iterations(1);

}  // namespace
