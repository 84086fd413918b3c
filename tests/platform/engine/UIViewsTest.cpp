/*
 * Shows and hides views through the engine's view service and compares the log of its three events
 * with the expected order and frame numbers. A call to show or hide fires the action event, then
 * the frames move the view's progress between 0 and 1, and the shown or hidden event follows when
 * it arrives. At 60 frames a second the usual 0.25 s is 15 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIViews.h"

using namespace engine;

namespace {

struct UIViewsFixture : ::testing::Test {
  Engine e;
  UIViewService& ui = e.ui();
  std::vector<std::string> log;

  UIViewsFixture() {
    ui.OnViewAction.Subscribe([this](const UIView& v, UIViewBehaviour b) {
      log.push_back(v.name() + (b == UIViewBehaviour::Show ? ":show" : ":hide"));
    });
    ui.OnViewShown.Subscribe([this](const UIView& v) { log.push_back(v.name() + ":shown@" + Frame()); });
    ui.OnViewHidden.Subscribe([this](const UIView& v) { log.push_back(v.name() + ":hidden@" + Frame()); });
  }
  std::string Frame() const { return std::to_string(e.clock().FrameCount()); }

  // Registers a view with a root object of the same name; the view starts out hidden, and the
  // default durations are 15 frames each way.
  UIView& Add(const std::string& name, double show = 0.25, double hide = 0.25, bool disable = true,
              const std::string& category = "Game") {
    UIViewSettings s;
    s.showDuration = show;
    s.hideDuration = hide;
    s.disableInteractionWhileAnimating = disable;
    return ui.AddView(category, name, s, &e.scene().CreateGameObject(name));
  }
};

struct ShowFromUpdate : Component {
  void Update() override {
    if (time().FrameCount() == 1) engine().ui().Show("Game", "A");
  }
};

}  // namespace

// Showing takes 15 frames, so after 6 the progress is 6/15 = 0.4. Hiding takes 30, which puts its
// end at frame 15 + 30 = 45; the root stays active up to then so that the fading view can still be
// drawn.
TEST_F(UIViewsFixture, AnimatedShowAndHideTakeTheirDurationInFrames) {
  UIView& v = Add("A", 0.25, 0.5);
  EXPECT_FALSE(v.root()->activeSelf()) << "a hidden view's root is inactive";
  ASSERT_TRUE(ui.Show("Game", "A"));
  EXPECT_TRUE(v.root()->activeSelf());
  EXPECT_TRUE(ui.IsVisible("Game", "A")) << "visible from the moment it starts showing";
  EXPECT_TRUE(ui.IsInteractionDisabled());
  e.RunFrames(6);
  EXPECT_EQ(v.state(), UIViewState::Showing);
  EXPECT_NEAR(v.progress(), 0.4f, 1e-5f);
  EXPECT_NEAR(v.Opacity(), 0.4f, 1e-5f);
  e.RunFrames(9);
  EXPECT_EQ(v.state(), UIViewState::Shown);
  EXPECT_FALSE(ui.IsInteractionDisabled());

  ui.Hide("Game", "A");
  EXPECT_FALSE(ui.IsVisible("Game", "A")) << "a hiding view no longer counts as visible";
  e.RunFrames(29);
  EXPECT_TRUE(v.root()->activeSelf());
  e.Frame();
  EXPECT_FALSE(v.root()->activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"A:show", "A:shown@15", "A:hide", "A:hidden@45"}));
}

// Show is called inside frame 1, after the views have advanced, so the 15 steps are frames 2 to
// 16.
TEST_F(UIViewsFixture, AnimationStartedDuringAFrameAdvancesFromTheNextOne) {
  Add("A", 0.25);
  e.scene().CreateGameObject("starter").AddComponent<ShowFromUpdate>();
  e.RunFrames(16);
  EXPECT_EQ(log, (std::vector<std::string>{"A:show", "A:shown@16"}));
}

TEST_F(UIViewsFixture, InstantOrZeroLengthChangesFinishInTheCall) {
  UIView& a = Add("A");
  UIView& b = Add("B", 0, 0);
  // The last argument has opposite meanings: false asks Show for no animation, while true asks
  // ShowView and HideView for an instant change. No frame runs here, so each event is stamped @0.
  ui.Show("Game", "A", false);
  ui.Show("Game", "B");
  EXPECT_EQ(a.state(), UIViewState::Shown);
  EXPECT_EQ(b.state(), UIViewState::Shown);
  EXPECT_FALSE(ui.IsInteractionDisabled());
  ui.HideView("Game", "A", true);
  EXPECT_FALSE(a.root()->activeSelf());
  // An animation under way can be cut short.
  ui.Show("Game", "A");
  ui.ShowView("Game", "A", true);
  EXPECT_EQ(a.state(), UIViewState::Shown);
  EXPECT_EQ(log, (std::vector<std::string>{"A:show", "A:shown@0", "B:show", "B:shown@0", "A:hide", "A:hidden@0",
                                           "A:show", "A:shown@0"}));
}

// A hidden view ignores Hide, and one that is showing ignores Show. A reversal keeps the progress
// and changes the rate: 0.4 falls by 1/30 a frame to 0.2, then rises by 1/15 and needs 12 frames
// for the remaining 0.8, ending at frame 6 + 6 + 12 = 24.
TEST_F(UIViewsFixture, RepeatsDoNothingAndReversalsCarryOnFromWhereTheyAre) {
  UIView& v = Add("A", 0.25, 0.5);
  ui.Hide("Game", "A");
  ui.Show("Game", "A");
  ui.Show("Game", "A");
  EXPECT_EQ(log, (std::vector<std::string>{"A:show"}));
  e.RunFrames(6);  // progress 0.4
  ui.Hide("Game", "A");
  e.RunFrames(6);  // 0.4 - 6/30
  EXPECT_EQ(v.state(), UIViewState::Hiding);
  EXPECT_NEAR(v.progress(), 0.2f, 1e-5f);
  ui.Show("Game", "A");
  e.RunFrames(11);
  EXPECT_EQ(v.state(), UIViewState::Showing);
  e.Frame();
  EXPECT_EQ(v.state(), UIViewState::Shown) << "0.2 + 12/15 reaches 1";
  EXPECT_EQ(log, (std::vector<std::string>{"A:show", "A:hide", "A:show", "A:shown@24"}));
}

TEST_F(UIViewsFixture, CategoriesKeepTheirViewsApart) {
  Add("A");
  Add("B");
  Add("A", 0.25, 0.25, true, "Overlay");
  EXPECT_FALSE(ui.IsAnyVisible("Game"));
  EXPECT_FALSE(ui.Show("Game", "Missing"));
  EXPECT_FALSE(ui.Hide("Nowhere", "A"));
  ui.Show("Game", "A", false);
  ui.Show("Game", "B", false);
  ui.Show("Overlay", "A", false);
  EXPECT_TRUE(ui.IsAnyVisible("Game"));
  ui.HideAll("Game", false);
  EXPECT_FALSE(ui.IsAnyVisible("Game"));
  EXPECT_FALSE(ui.IsViewVisible("Game", "A"));
  EXPECT_TRUE(ui.IsViewVisible("Overlay", "A"));
  EXPECT_TRUE(ui.IsAnyVisible("Overlay"));
}

TEST_F(UIViewsFixture, OnlyViewsThatAskForItDisableInteraction) {
  Add("Quiet", 0.25, 0.25, false);
  Add("Strict", 0.25, 0.25, true);
  ui.Show("Game", "Quiet");
  EXPECT_FALSE(ui.IsInteractionDisabled());
  ui.Show("Game", "Strict");
  EXPECT_TRUE(ui.IsInteractionDisabled());
  e.RunFrames(15);
  EXPECT_FALSE(ui.IsInteractionDisabled());
  ui.Hide("Game", "Strict");
  EXPECT_TRUE(ui.IsInteractionDisabled());
}

TEST_F(UIViewsFixture, InstantModeEndsEveryAnimationAtTheNextAdvance) {
  Add("A", 5.0, 5.0);
  e.clock().SetInstantMode(true);
  ui.Show("Game", "A");
  EXPECT_EQ(ui.FindView("Game", "A")->state(), UIViewState::Showing);
  e.Frame();
  ui.Hide("Game", "A");
  e.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"A:show", "A:shown@1", "A:hide", "A:hidden@2"}));
}

// The listener changes the list of views while the service is going through it. B would have
// finished in the same frame as A but is removed first, so it logs no shown event. C and D start
// in frame 15, take their first step in frame 16 and finish in frame 30.
TEST_F(UIViewsFixture, ListenersMayShowRemoveAndAddViewsWhileTheServiceAdvances) {
  Add("A", 0.25);
  Add("B", 0.25);
  Add("C", 0.25);
  ui.OnViewShown.Subscribe([this](const UIView& v) {
    // Without this check the shown events of C and D would replace D and start it again.
    if (v.name() != "A") return;
    ui.RemoveView("Game", "B");
    ui.Show("Game", "C");
    Add("D", 0.25);
    ui.Show("Game", "D");
  });
  ui.Show("Game", "A");
  ui.Show("Game", "B");
  e.RunFrames(15);
  EXPECT_EQ(ui.FindView("Game", "B"), nullptr);
  EXPECT_EQ(ui.FindView("Game", "C")->state(), UIViewState::Showing);
  e.RunFrames(15);
  EXPECT_EQ(log, (std::vector<std::string>{"A:show", "B:show", "A:shown@15", "C:show", "D:show", "C:shown@30",
                                           "D:shown@30"}));
}

// Top is added first but comes last because of its higher sort order; Low and Later have equal
// orders and keep the order they were added in. Adding Low again replaces it, and the new duration
// is the one found.
TEST_F(UIViewsFixture, ReplacingAViewKeepsOneEntryAndDrawingOrderFollowsSortOrder) {
  UIViewSettings top;
  top.sortOrder = 3;
  ui.AddView("Game", "Top", top);
  Add("Low");
  Add("Low", 1.0);
  Add("Later");
  std::vector<std::string> order;
  for (const auto& v : ui.views()) order.push_back(v->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Low", "Later", "Top"}));
  EXPECT_EQ(ui.FindView("Game", "Low")->settings().showDuration, 1.0);
}
