/*
 * Moves boxes about in a running engine and checks which objects hear that a trigger contact
 * began, in which frame and in what order. Listeners on the boxes append lines such as
 * "trap1<-block@18" to one log shared through the fixture. Boxes are placed by writing their
 * transforms, and a new contact shows up when the next frame runs, so a test sets positions, runs
 * frames, then compares the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// The log is borrowed and shared, so its lines stand in delivery order. onEnter runs after the
// line is written, so a handler that disables the other box still leaves its own entry.
struct ContactLog : Component {
  std::vector<std::string>* log;
  std::string id;
  std::function<void(BoxCollider2D&)> onEnter;
  ContactLog(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void OnTriggerEnter2D(BoxCollider2D& other) override {
    log->push_back(id + "<-" + other.gameObject().name + "@" + std::to_string(time().FrameCount()));
    if (onEnter) onEnter(other);
  }
};

class PhysicsContactTest : public ::testing::Test {
 protected:
  // Boxes are 1 by 1 around the position, so two of them at the same height meet edge to edge when
  // their centres are 1 apart.
  GameObject& Box(const std::string& name, Vec2 position, bool trigger) {
    GameObject& go = e.scene().CreateGameObject(name);
    go.transform().SetPosition(Vec3(position));
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, trigger);
    return go;
  }
  ContactLog& Listen(GameObject& go, const std::string& id) { return go.AddComponent<ContactLog>(&log, id); }
  // Moves the object by `step` along x each frame, `frames` times.
  void Slide(GameObject& go, float step, int frames) {
    for (int i = 0; i < frames; ++i) {
      Vec3 p = go.transform().position();
      p.x += step;
      go.transform().SetPosition(p);
      e.Frame();
    }
  }

  std::vector<std::string> log;  // outlives the engine
  Engine e;
};

}  // namespace

TEST_F(PhysicsContactTest, SlidingOntoATriggerEntersOnceAndAgainAfterLeaving) {
  GameObject& trap = Box("trap", {3, 0}, true);
  Listen(trap, "trap1");
  Listen(trap, "trap2");
  Listen(trap, "off").SetEnabled(false);  // disabled behaviours hear nothing
  GameObject& block = Box("block", {0, 0}, false);
  Listen(block, "block");
  e.Frame();
  ASSERT_TRUE(log.empty());

  // 0.125 is exact in binary, so the sums carry no rounding: 16 steps give exactly 2, and the
  // 17th, in frame 18, is the first to overlap. The slide ends on the trap at x = 3.
  Slide(block, 0.125f, 24);  // frames 2..25; the edges meet at x = 2, overlap begins at x = 2.125 (frame 18)
  EXPECT_EQ(log, (std::vector<std::string>{"trap1<-block@18", "trap2<-block@18", "block<-trap@18"}));
  EXPECT_TRUE(trap.GetComponent<BoxCollider2D>()->IsTouching(*block.GetComponent<BoxCollider2D>()));
  e.RunFrames(5);  // frames 26..30
  EXPECT_EQ(log.size(), 3u) << "resting on the trap is one continuous contact";

  Slide(block, 0.125f, 8);  // frames 31..38; only the edges touch at x = 4
  EXPECT_FALSE(block.GetComponent<BoxCollider2D>()->IsTouching(*trap.GetComponent<BoxCollider2D>()));
  EXPECT_EQ(e.physics().ContactCount(), 0u);
  log.clear();
  Slide(block, -0.125f, 8);  // overlapping again from frame 39
  EXPECT_EQ(log, (std::vector<std::string>{"trap1<-block@39", "trap2<-block@39", "block<-trap@39"}));
}

TEST_F(PhysicsContactTest, SharingAnEdgeOrACornerIsNotTouching) {
  struct Case {
    Vec2 position;  // of the solid box; the trigger stands at the origin
    bool touching;
  };
  const Case cases[] = {
      {{1, 0}, false},        // shared edge
      {{1, 1}, false},        // shared corner
      {{0.99995f, 0}, false},  // within the slack
      {{0.99f, 0}, true},
      {{0.5f, -0.5f}, true},
      {{0, 0}, true},
  };
  GameObject& trigger = Box("trigger", {0, 0}, true);
  GameObject& solid = Box("solid", {10, 0}, false);
  Listen(trigger, "trigger");
  const auto& a = *trigger.GetComponent<BoxCollider2D>();
  const auto& b = *solid.GetComponent<BoxCollider2D>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.y));
    // Moving away first ends the contact of the previous row. The last three rows all touch, and
    // without this the second and third of them would continue one contact and log nothing new.
    solid.transform().SetPosition({10, 0, 0});
    e.Frame();
    log.clear();
    solid.transform().SetPosition(Vec3(c.position));
    e.Frame();
    EXPECT_EQ(a.IsTouching(b), c.touching);
    EXPECT_EQ(b.IsTouching(a), c.touching);
    EXPECT_EQ(log.size(), c.touching ? 1u : 0u);
  }
}

TEST_F(PhysicsContactTest, OnlyPairsWithATriggerOnTwoObjectsMakeContact) {
  GameObject& solidA = Box("solidA", {0, 0}, false);
  Box("solidB", {0, 0}, false);
  Listen(solidA, "solidA");
  // Five units away from the solids, so the trigger here can meet just the other box of its own
  // object.
  GameObject& self = Box("self", {5, 0}, true);
  self.AddComponent<BoxCollider2D>();  // a second, solid box of the same object
  Listen(self, "self");
  e.RunFrames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.physics().ContactCount(), 0u);
}

TEST_F(PhysicsContactTest, AppearingOnATriggerEntersAndLayersDoNotMatter) {
  GameObject& trap = Box("trap", {0, 0}, true);
  Listen(trap, "trap");
  e.RunFrames(2);
  GameObject& hidden = Box("hidden", {0.5f, 0}, false);
  hidden.layer = Layers::Hidden;
  EXPECT_TRUE(log.empty()) << "contacts wait for the physics step";
  e.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"trap<-hidden@3"}));

  // Disabling a box ends its contacts; enabling it again where it stands enters again.
  auto& collider = *hidden.GetComponent<BoxCollider2D>();
  // Takes effect at once, with no frame in between: the count and IsTouching are read before the
  // next step.
  collider.SetEnabled(false);
  EXPECT_EQ(e.physics().ContactCount(), 0u);
  EXPECT_FALSE(collider.IsTouching(*trap.GetComponent<BoxCollider2D>()));
  e.Frame();
  collider.SetEnabled(true);
  // Frame 5 enters again; frame 6 continues that contact and adds no line.
  e.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"trap<-hidden@3", "trap<-hidden@5"}));
}

TEST_F(PhysicsContactTest, HandlerMayDisableTheOtherBoxDuringDelivery) {
  GameObject& trap = Box("trap", {0, 0}, true);
  GameObject& block = Box("block", {3, 0}, false);
  Listen(trap, "trap").onEnter = [](BoxCollider2D& other) { other.SetEnabled(false); };
  Listen(block, "block");
  e.Frame();
  block.transform().SetPosition({0, 0, 0});
  e.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"trap<-block@2"})) << "the disabled box's object hears nothing";
  EXPECT_EQ(e.physics().ContactCount(), 0u);
  block.GetComponent<BoxCollider2D>()->SetEnabled(true);
  e.Frame();
  // The handler is still set, so frame 3 logs the trap's line and disables the box again before
  // the block is told: one more entry, not two.
  EXPECT_EQ(log.size(), 2u);
}
