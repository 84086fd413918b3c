/*
 * Drives a real engine and scene frame by frame and compares the order of component callbacks with
 * an expected list. A recording component appends its id and the callback name to a vector owned
 * by the test, so order, repeats and omissions all show up in one comparison. Adding, activating
 * and disabling act at once, while starting, updating and the teardown of destroyed objects happen
 * within Frame. The remaining tests cover lookups, references to destroyed objects and creation
 * from templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// Writes through a pointer it does not own, and its callbacks still run while the engine is torn
// down, so the vector must be declared before the engine.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string id;
  Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void Awake() override { log->push_back(id + ":Awake"); }
  void OnEnable() override { log->push_back(id + ":OnEnable"); }
  void Start() override { log->push_back(id + ":Start"); }
  void Update() override { log->push_back(id + ":Update"); }
  void LateUpdate() override { log->push_back(id + ":LateUpdate"); }
  void OnDisable() override { log->push_back(id + ":OnDisable"); }
  void OnDestroy() override { log->push_back(id + ":OnDestroy"); }
};

}  // namespace

// Awake and OnEnable run inside AddComponent on an active object; Start waits for the next frame
// and comes just before the first Update. The frame that carries out a Destroy gives the object no
// further Update.
TEST(SceneLifecycle, FullLifecycleInOrder) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& go = e.scene().CreateGameObject("a");
  go.AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  e.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
  log.clear();
  e.scene().Destroy(&go);
  // The object is marked at once but stays in memory until the frame ends, so the reference is
  // valid here and must not be used after the next Frame.
  EXPECT_TRUE(go.IsDestroyed());
  EXPECT_TRUE(log.empty()) << "teardown waits for the end of the frame";
  e.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(e.scene().ObjectCount(), 0u);
}

// A component runs only if it is enabled and its object and parent are active. Callbacks follow
// changes of that combined state, so switching off a second condition logs nothing and OnEnable
// waits until both are on again.
TEST(SceneLifecycle, DisableAndDeactivateCallOnDisableOnceAndSkipUpdates) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& parent = e.scene().CreateGameObject("p");
  GameObject& child = e.scene().CreateGameObject("c", &parent);
  auto& r = child.AddComponent<Recorder>(&log, "c");
  e.Frame();
  log.clear();
  parent.SetActive(false);
  r.SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
  e.Frame();
  EXPECT_EQ(log.size(), 1u);
  r.SetEnabled(true);
  EXPECT_EQ(log.size(), 1u) << "still inactive through the parent";
  parent.SetActive(true);
  EXPECT_EQ(log.back(), "c:OnEnable");
}

// A component added to an inactive object gets no callback at all; the first activation then
// delivers Awake and OnEnable together, without waiting for a frame.
TEST(SceneLifecycle, AwakeWaitsForActivation) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& go = e.scene().CreateGameObject("a");
  go.SetActive(false);
  go.AddComponent<Recorder>(&log, "a");
  EXPECT_TRUE(log.empty());
  go.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST(SceneLifecycle, FindsByTagAndTypeAndSkipsDestroyed) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& a = e.scene().CreateGameObject("a");
  a.tag = "Monster";
  GameObject& b = e.scene().CreateGameObject("b");
  b.tag = "Monster";
  b.AddComponent<Recorder>(&log, "b");
  GameObject& c = e.scene().CreateGameObject("c");
  c.tag = "Wall";
  // With two matches the object created first is returned, which is why the same search gives b
  // once a is destroyed.
  EXPECT_EQ(e.scene().FindWithTag("Monster"), &a);
  EXPECT_EQ(e.scene().FindGameObjectsWithTag("Monster").size(), 2u);
  EXPECT_EQ(e.scene().FindGameObjectsWithTag("monster").size(), 0u) << "tags are case-sensitive";
  EXPECT_EQ(&e.scene().FindObjectOfType<Recorder>()->gameObject(), &b);
  ObjectRef ref(&a);
  e.scene().Destroy(&a);
  // The reference tests false as soon as Destroy is called, although the object is removed only by
  // the Frame below.
  EXPECT_FALSE(ref);
  EXPECT_EQ(e.scene().FindWithTag("Monster"), &b);
  e.Frame();
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(SceneLifecycle, DestroyingParentTearsDownChildrenFirst) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  GameObject& p = e.scene().CreateGameObject("p");
  p.AddComponent<Recorder>(&log, "p");
  GameObject& c = e.scene().CreateGameObject("c", &p);
  c.AddComponent<Recorder>(&log, "c");
  e.Frame();
  log.clear();
  e.scene().Destroy(&p);
  e.Frame();
  // Each object finishes both callbacks before the next one begins, so the parent is still enabled
  // while its child is torn down.
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
  EXPECT_EQ(e.scene().ObjectCount(), 0u);
}

TEST(SceneLifecycle, TemplatesCreateObjectsByName) {
  Engine e;
  e.templates().Register("Wall", [](GameObject& go) { go.tag = "Wall"; });
  GameObject& root = e.scene().CreateGameObject("root");
  root.transform().localPosition = {10, 0, 0};
  GameObject* w = e.scene().Instantiate("Wall", &root);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->tag, "Wall");
  w->transform().localPosition = {1, -2, 0};
  // The position in the scene adds the parent's offset: 10 + 1 = 11 on x and 0 - 2 = -2 on y.
  EXPECT_EQ(w->transform().position(), (Vec3{11, -2, 0}));
  // An unknown template name gives null, so callers have to check the result.
  EXPECT_EQ(e.scene().Instantiate("Nope"), nullptr);
}
