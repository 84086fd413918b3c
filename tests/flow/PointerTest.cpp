// The mouse and the fingers reach the screens' buttons through the UI pointer.
#include "MainFlowFixture.h"
#include "platform/engine/RectTransform.h"

namespace {

using B = InputButtonName;

struct PointerCase {
  const char* name;
  Platform platform;
  bool useTouch;
  bool reaches;  // whether pointing at the options button opens the options
};

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// PointerCase.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerFlowTest : public MainFlowTest, public testing::WithParamInterface<PointerCase> {
 protected:
  // A missing view or rectangle records a failure and gives the zero vector, so the caller goes on
  // to a failed check instead of dereferencing null.
  engine::Vec2 CentreOf(const std::string& view, const std::string& name) {
    engine::UIView* v = scene->engine().ui().FindView("Game", view);
    engine::RectTransform* r = v ? v->FindRect(name) : nullptr;
    EXPECT_NE(r, nullptr) << view << "/" << name;
    return r ? r->WorldRect().center() : engine::Vec2{};
  }
};

TEST_P(PointerFlowTest, PointingAtTheOptionsButtonOpensTheOptions) {
  const PointerCase& c = GetParam();
  Launch(c.platform);
  input().PressAnyKey();
  ASSERT_TRUE(scene->RunUntilState("Dialogue"));
  ASSERT_TRUE(ThroughDialogue());
  scene->engine().RunFrames(30);  // the screen's show animation

  const engine::Vec2 at = CentreOf("InGame", "Options");
  if (c.useTouch) {
    input().BeginTouch(3, at);
    // This frame shows the engine the finger down before it lifts; without it, touch and release
    // would fall into the same frame.
    scene->engine().Frame();
    input().EndTouch(3);
  } else {
    input().Click(at);
  }
  scene->engine().RunFrames(3);
  if (c.reaches) {
    EXPECT_TRUE(scene->RunUntilState("InGameOptions", 30)) << State();
  } else {
    // A case that must not reach the button passes only when the wait gives up, so the bound of 30
    // also sets how long such cases run.
    EXPECT_FALSE(scene->RunUntilState("InGameOptions", 30)) << State();
  }
}

// The lambda turns each name into the test's suffix, as in PointerFlowTest's "/PhoneTouch", so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flow, PointerFlowTest,
                         testing::Values(PointerCase{"DesktopMouse", Platform::STANDALONE, false, true},
                                         PointerCase{"DesktopTouch", Platform::STANDALONE, true, true},
                                         PointerCase{"PhoneTouch", Platform::ANDROID, true, true},
                                         PointerCase{"PhoneMouseIsNoFinger", Platform::IOS, false, false},
                                         PointerCase{"ConsoleHasNoPointer", Platform::SWITCH, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
