#pragma once
// The 2D query service: rays, circle sweeps and overlaps against axis-aligned boxes, and the trigger
// contacts of each physics step.
//
// Queries see a box when its object is active, its collider enabled, it is not a trigger, its object's
// layer is in the mask and that layer is not the hidden layer. A query starting inside a box reports it
// at distance 0. Equal distances keep the order in which the boxes were registered.
// For integer cell centres and boxes that fill whole cells the distances are exact (k - 0.5 for a box
// k cells away), because every step of the arithmetic stays on representable values.
//
// Box bounds are cached and refreshed only for boxes whose transforms were written. Sweeps along an
// axis look only at the grid cells along their way (BoxGrid), as do short sweeps in other directions;
// long ones test every box. Every way gives the same hits, distances and order.
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/BoxGrid.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;
class Scene;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  float distance = 0.0f;  // along the direction, of the ray's start or the circle's centre
  Vec2 point;             // where the box is first touched; the start point when starting inside
  Vec2 normal;            // of the face touched; minus the direction when starting inside
};

class PhysicsWorld {
 public:
  // Every layer; the hidden layer is left out of queries whatever the mask.
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The direction need not be unit length; distances are in world units.
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                      int layerMask = kAllLayers) const;
  std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                         int layerMask = kAllLayers) const;
  // Clears `hits`, then fills it nearest first. Reuse the vector to keep steady frames free of allocation.
  void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask,
                     std::vector<RaycastHit2D>& hits) const;
  // First box, in registration order, containing the point (edges included).
  BoxCollider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers) const;
  // First box, in registration order, overlapping the area by more than the contact slack.
  BoxCollider2D* OverlapBox(Vec2 centre, Vec2 size, int layerMask = kAllLayers) const;

  // The physics step: delivers OnTriggerEnter2D for pairs that started to overlap.
  void Step(Scene& scene);

  std::size_t ColliderCount() const { return colliders_.size(); }
  // Off: every query tests every box, as a reference for tests of the grid.
  void SetSpatialIndex(bool on) { useGrid_ = on; }
  std::size_t ContactCount() const { return contacts_.size(); }

 private:
  friend class BoxCollider2D;

  struct Contact {
    BoxCollider2D* a;
    BoxCollider2D* b;
  };
  struct Enter {
    std::size_t ia;  // registration indices at detection, for a deterministic delivery order
    std::size_t ib;
    BoxCollider2D* a;  // null once unregistered during delivery
    BoxCollider2D* b;
  };

  void Register(BoxCollider2D& c);
  // Brings the cached bounds of moved boxes, and the grid, up to date. Inline, as most queries find
  // nothing to do; debug builds always look, to check every cached box.
  void Refresh() const {
    if (kCheckCachedBounds || !stale_.empty() || grid_.WantsRebuild() || (grid_.Empty() && !colliders_.empty())) RefreshNow();
  }
  void RefreshNow() const;
#ifdef NDEBUG
  static constexpr bool kCheckCachedBounds = false;
#else
  static constexpr bool kCheckCachedBounds = true;
#endif
  void MarkStale(BoxCollider2D& c);
  // Queues a box whose cached bounds were set for the next step's look at what moved.
  void MarkPending(BoxCollider2D& c) const;
  // The queries' exact test of one box; false when it is not hit within maxT.
  bool Test(const BoxCollider2D& c, Vec2 origin, Vec2 d, float r, float maxT, int layerMask, RaycastHit2D& hit) const;
  // Test without building the hit, for the search of the nearest.
  bool Touches(const BoxCollider2D& c, Vec2 origin, Vec2 d, float r, float maxT, int layerMask, float& t, Vec2& normal,
               bool& startInside) const;
  // Grid cells, both ends included.
  struct CellSpan {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  // The cells of the world rectangle, clipped to the grid; false when it misses the grid.
  bool CellsNear(Vec2 lo, Vec2 hi, CellSpan& span) const;
  // Calls f(box) once for each box the grid lists in the cells.
  template <class F>
  void ForEachIn(const CellSpan& span, F&& f) const;
  // Calls f(box) once for each box the grid lists in the world rectangle, and for each off the grid.
  template <class F>
  void ForEachNear(Vec2 lo, Vec2 hi, F&& f) const;
  // A sweep in any direction over a bounded length, through the cells around its path. False, with
  // nothing found, when the scan of every box is the way to answer it.
  bool ShortSweep(Vec2 origin, float r, Vec2 d, float maxT, int layerMask, std::vector<RaycastHit2D>* all,
                  std::optional<RaycastHit2D>& result) const;
  static constexpr std::size_t kShortSweepCells = 16;
  std::uint32_t NextStamp() const;
  static bool Before(const RaycastHit2D& a, const RaycastHit2D& b);
  std::optional<RaycastHit2D> GridSweep(Vec2 origin, float r, Vec2 d, float maxT, int layerMask,
                                        std::vector<RaycastHit2D>* all) const;
  // GridSweep's nearest hit for a ray along axis A.
  template <int A>
  std::optional<RaycastHit2D> GridRay(Vec2 origin, Vec2 d, float maxT, int layerMask) const;
  void Unregister(BoxCollider2D& c);
  bool Visible(const BoxCollider2D& c, int layerMask) const;
  // Nearest hit, or every hit into `all` when it is given.
  std::optional<RaycastHit2D> Sweep(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask,
                                    std::vector<RaycastHit2D>* all) const;
  void CheckPair(std::size_t i, std::size_t j);
  bool InContact(const BoxCollider2D& a, const BoxCollider2D& b) const;
  void RemoveContact(BoxCollider2D& a, BoxCollider2D& b);
  void Deliver(std::size_t enterIndex, bool toFirst);

  std::vector<BoxCollider2D*> colliders_;  // registration order
  std::uint64_t nextOrder_ = 1;
  bool useGrid_ = true;
  mutable BoxGrid grid_;
  mutable std::vector<BoxCollider2D*> stale_;  // boxes whose transforms were written since the last refresh
  // Boxes registered or refreshed since the last step: only these can have moved.
  mutable std::vector<BoxCollider2D*> pending_;
  bool indicesStale_ = true;  // colliders_ changed since the boxes' stepIndex_ were set
  mutable std::uint32_t stamp_ = 0;
  std::vector<Contact> contacts_;
  // Scratch of the step, kept to avoid allocating every frame.
  std::vector<std::size_t> movers_;
  std::vector<BoxCollider2D*> partners_;
  std::vector<Enter> enters_;
  bool stepping_ = false;
};

}  // namespace engine
