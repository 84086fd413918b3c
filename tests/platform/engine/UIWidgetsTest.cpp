/*
 * Checks rectangles, groups, widgets, pointer input and the JSON layout loader against values
 * worked out by hand. The tests build trees of objects with RectTransforms, mostly under a shown
 * view, since that is where raycasts look for targets. A UIPointer turns positions and a pressed
 * flag into enter, down, up and click events on whatever the raycast finds, while some tests call
 * the widgets directly. The loader builds the same kind of tree from text and collects errors
 * instead of stopping at the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIPointer.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"

using namespace engine;

namespace {

struct UIWidgetsFixture : ::testing::Test {
  Engine e;
  UIViewService& ui = e.ui();

  // Builds a plain rectangle. With the default anchor and pivot, position is the offset of its
  // top-left corner from the parent's top-left corner, and y grows downwards.
  GameObject& Widget(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchor = {0, 0},
                     Vec2 pivot = {0, 0}) {
    GameObject& go = e.scene().CreateGameObject(name, parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(anchor);
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return go;
  }

  // A shown view whose root covers the whole canvas.
  GameObject& View(const std::string& name, int sortOrder = 0) {
    GameObject& root = e.scene().CreateGameObject(name);
    root.AddComponent<RectTransform>().Stretch();
    UIViewSettings s;
    s.sortOrder = sortOrder;
    ui.AddView("Game", name, s, &root, true);
    return root;
  }

  Button& ButtonAt(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject& go = Widget(name, &parent, position, size);
    go.AddComponent<Image>();
    return go.AddComponent<Button>();
  }

  // Gives "-" when nothing is hit, so that a miss can be compared like a name.
  std::string HitName(Vec2 p) const {
    GameObject* t = ui.Raycast(p).target;
    return t ? t->name : "-";
  }
};

// Logs each event as "name:event". The name is copied into the handlers but the log is held by
// reference, so it must outlive any event the widget sends. Clicks exist on buttons alone, hence
// the cast.
void Record(Selectable& s, const std::string& name, std::vector<std::string>& log) {
  s.OnPointerEnter.Subscribe([&log, name] { log.push_back(name + ":enter"); });
  s.OnPointerExit.Subscribe([&log, name] { log.push_back(name + ":exit"); });
  s.OnPointerDown.Subscribe([&log, name] { log.push_back(name + ":down"); });
  s.OnPointerUp.Subscribe([&log, name] { log.push_back(name + ":up"); });
  if (auto* b = dynamic_cast<Button*>(&s)) b->OnClick.Subscribe([&log, name] { log.push_back(name + ":click"); });
}

}  // namespace

TEST_F(UIWidgetsFixture, RectanglesFollowAnchorsPivotsAndScales) {
  ui.SetReferenceResolution({200, 100});
  GameObject& panel = Widget("panel", nullptr, {10, 20}, {100, 50});
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size, scale;
    Rect expected;
  };
  // The panel covers x 10 to 110 and y 20 to 70. An anchor of {1, 1} is its corner {110, 70};
  // moved by -2 and with the pivot on its own corner, an 8 by 8 box starts at {100, 60}. Between
  // spread anchors the size is added to the span: 100 - 10 = 90 by 50 - 10 = 40. Scaling keeps the
  // pivot in place: 20 by 10 becomes 40 by 5 around {60, 45}, so it starts at {40, 42.5}.
  const Case cases[] = {
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 10}, {1, 1}, {{15, 26}, {10, 10}}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {1, 1}, {{50, 40}, {20, 10}}},
      {"bottom-right, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-2, -2}, {8, 8}, {1, 1}, {{100, 60}, {8, 8}}},
      {"stretched and inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}, {1, 1}, {{15, 25}, {90, 40}}},
      {"stretched across the width", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12}, {1, 1}, {{10, 58}, {100, 12}}},
      {"scaled about its pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {2, 0.5f}, {{40, 42.5f}, {40, 5}}},
      {"mirrored", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {-1, 1}, {{0, 20}, {10, 10}}},
  };
  for (const Case& c : cases) {
    GameObject& go = Widget(c.what, &panel, c.position, c.size);
    auto* rt = go.GetComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    go.transform().localScale = {c.scale.x, c.scale.y, 1};
    EXPECT_EQ(rt->WorldRect(), c.expected) << c.what << ": got " << rt->WorldRect().min.x << "," << rt->WorldRect().min.y
                                           << " " << rt->WorldRect().size.x << "x" << rt->WorldRect().size.y;
  }
  // A parent's scale carries to its children; a canvas scaler sets the canvas size.
  panel.transform().localScale = {2, 2, 1};
  // The parent's scale of 2 applies to offset and size alike: 10 + 2 * 5 = 20, 20 + 2 * 5 = 30,
  // and 10 doubles to 20.
  GameObject& child = Widget("child", &panel, {5, 5}, {10, 10});
  EXPECT_EQ(child.GetComponent<RectTransform>()->WorldRect(), (Rect{{20, 30}, {20, 20}}));
  GameObject& canvas = e.scene().CreateGameObject("canvas");
  // Below this object the canvas is 320 by 480 instead of the service's 200 by 100, so a 10 by 10
  // box in the bottom-right corner starts at {310, 470}.
  canvas.AddComponent<CanvasScaler>().referenceResolution = {320, 480};
  GameObject& corner = Widget("corner", &canvas, {0, 0}, {10, 10}, {1, 1}, {1, 1});
  EXPECT_EQ(corner.GetComponent<RectTransform>()->WorldRect(), (Rect{{310, 470}, {10, 10}}));
}

// Alphas multiply down the chain, 0.5 * 0.5 * 0.5 = 0.125 with the image's own colour. A flag
// switched off in one group holds for everything below it and not for its parents, so outer stays
// interactable when inner does not.
TEST_F(UIWidgetsFixture, CanvasGroupsCombineDownTheChain) {
  GameObject& outer = e.scene().CreateGameObject("outer");
  GameObject& inner = e.scene().CreateGameObject("inner", &outer);
  GameObject& leaf = e.scene().CreateGameObject("leaf", &inner);
  auto& og = outer.AddComponent<CanvasGroup>();
  auto& ig = inner.AddComponent<CanvasGroup>();
  auto& img = leaf.AddComponent<Image>();
  og.alpha = 0.5f;
  ig.alpha = 0.5f;
  img.color.a = 0.5f;
  EXPECT_FLOAT_EQ(img.EffectiveAlpha(), 0.125f);
  ig.interactable = false;
  og.blocksRaycasts = false;
  EXPECT_FALSE(EffectiveInteractable(leaf));
  EXPECT_TRUE(EffectiveInteractable(outer));
  EXPECT_FALSE(EffectiveBlocksRaycasts(leaf));
  ig.SetEnabled(false);
  EXPECT_TRUE(EffectiveInteractable(leaf)) << "a disabled group counts for nothing";
  // Just the outer group is left, and asked of the object this leaves out the image's colour
  // alpha.
  EXPECT_FLOAT_EQ(EffectiveAlpha(leaf), 0.5f);
}

// Click is called directly, without a pointer or raycast, so the button itself has to check its
// state. Each case spoils one link of the chain and gets its own holder, so a group or parent
// switched off in one case can't affect the next.
TEST_F(UIWidgetsFixture, ClickNeedsAnInteractableButtonAndGroupChain) {
  GameObject& root = View("V");
  struct Case {
    const char* what;
    void (*spoil)(Button&);
    int clicks;
  };
  const Case cases[] = {
      {"plain", [](Button&) {}, 1},
      {"not interactable", [](Button& b) { b.interactable = false; }, 0},
      {"group not interactable",
       [](Button& b) { b.gameObject().transform().parent()->GetComponent<CanvasGroup>()->interactable = false; }, 0},
      {"disabled", [](Button& b) { b.SetEnabled(false); }, 0},
      {"inactive parent", [](Button& b) { b.gameObject().transform().parent()->SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    GameObject& holder = Widget(std::string("holder ") + c.what, &root, {0, 0}, {10, 10});
    holder.AddComponent<CanvasGroup>();
    Button& b = ButtonAt(c.what, holder, {0, 0}, {10, 10});
    int clicks = 0;
    b.OnClick.Subscribe([&] { ++clicks; });
    c.spoil(b);
    b.Click();
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(UIWidgetsFixture, SliderClampsRoundsAndReportsOnlyChanges) {
  GameObject& root = View("V");
  GameObject& go = Widget("s", &root, {20, 0}, {100, 10});
  auto& s = go.AddComponent<Slider>();
  std::vector<float> changes;
  s.OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  // The old value lies below the new range, so clamping changes it and counts as a change to
  // report.
  s.SetRange(0.01f, 1);
  EXPECT_FLOAT_EQ(s.value(), 0.01f) << "the old value is clamped into the new range";
  s.SetValue(3);
  s.SetValue(1);
  // Changes the value without a report, so the list does not show 0.5.
  s.SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(s.normalizedValue(), (0.5f - 0.01f) / 0.99f);
  // The swapped bounds become 0 to 4, where 0.5 still fits, so nothing is reported. Whole numbers
  // then round 0.5 up to 1, which is a change. 2.4 rounds to 2; 2.2 rounds to 2 as well and
  // reports nothing; -7 is clamped to 0.
  s.SetRange(4, 0);  // put in order
  s.SetWholeNumbers(true);
  s.SetValue(2.4f);
  s.SetValue(2.2f);
  s.SetValue(-7);
  EXPECT_EQ(changes, (std::vector<float>{0.01f, 1.0f, 1.0f, 2.0f, 0.0f})) << "1 -> 0.5 (silent) -> 1 (whole) -> 2 -> 0";
  EXPECT_EQ(s.maxValue(), 4.0f);

  // The pointer sets the value from its x along the slider.
  s.PointerDown({45, 5});
  EXPECT_EQ(s.value(), 1.0f);
  s.PointerDrag({300, 5});
  EXPECT_EQ(s.value(), 4.0f);
  s.PointerUp({300, 5});
  s.PointerDrag({20, 5});
  EXPECT_EQ(s.value(), 4.0f) << "no drag once released";
  s.interactable = false;
  s.PointerDown({20, 5});
  EXPECT_EQ(s.value(), 4.0f) << "a slider that is not interactable stays put";
}

TEST_F(UIWidgetsFixture, RaycastFindsTheTopmostTargetAndHonoursGroupsAndViews) {
  GameObject& below = View("Below", 0);
  GameObject& above = View("Above", 1);
  // Fills the lower view, so it is hit wherever the upper view lets the pointer through. Points
  // tried on the upper view show whether a widget there blocks, passes events up, or is ignored.
  Button& air = ButtonAt("air", below, {0, 0}, {240, 426});
  Button& ok = ButtonAt("ok", above, {10, 10}, {40, 20});
  GameObject& icon = Widget("icon", &ok.gameObject(), {2, 2}, {8, 8});
  icon.AddComponent<Image>();
  GameObject& label = Widget("label", &ok.gameObject(), {20, 2}, {8, 8});
  label.AddComponent<Text>();  // not a raycast target by default
  Button& off = ButtonAt("off", above, {60, 10}, {40, 20});
  off.interactable = false;
  // A group that does not block raycasts takes its children out too, so the point {120, 15} falls
  // through underGlass to the view below.
  GameObject& glass = Widget("glass", &above, {110, 10}, {40, 20});
  glass.AddComponent<CanvasGroup>().blocksRaycasts = false;
  ButtonAt("underGlass", glass, {0, 0}, {40, 20});

  struct Case {
    Vec2 point;
    const char* target;
    const Button* button;
  };
  // The target is the topmost object hit, while the button is looked up from there through its
  // parents: the icon at {15, 15} leads to ok. A button that is not interactable still blocks what
  // lies behind it but gives null. ok covers 10 to 50 and 10 to 30, with the far edges left out,
  // so {50, 30} already belongs to air.
  const Case cases[] = {
      {{45, 25}, "ok", &ok},         {{15, 15}, "icon", &ok} /* a child image passes its events up */,
      {{32, 14}, "ok", &ok} /* over the label */, {{70, 15}, "off", nullptr} /* blocks, but takes no clicks */,
      {{120, 15}, "air", &air},      {{49.9f, 29.9f}, "ok", &ok},
      {{50, 30}, "air", &air} /* rectangles are half-open */, {{-1, 5}, "-", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitName(c.point), c.target) << c.point.x << "," << c.point.y;
    EXPECT_EQ(ui.ButtonAt(c.point), c.button) << c.point.x << "," << c.point.y;
  }
  // This hide is animated and no frame has run, so the view is still on its way out; it must stop
  // taking hits from the call on.
  ui.Hide("Game", "Above");
  EXPECT_EQ(HitName({45, 25}), "air") << "a hiding view takes no pointer";
  ui.Show("Game", "Above", false);
  ok.gameObject().SetActive(false);
  EXPECT_EQ(HitName({45, 25}), "air");
}

TEST_F(UIWidgetsFixture, PointerRoutesEnterExitDownUpAndClicks) {
  GameObject& root = View("V");
  std::vector<std::string> log;
  Button& a = ButtonAt("a", root, {0, 0}, {10, 10});
  Button& b = ButtonAt("b", root, {20, 0}, {10, 10});
  Record(a, "a", log);
  Record(b, "b", log);
  UIPointer pointer(ui);
  pointer.Update({5, 5}, false);
  pointer.Update({6, 5}, true);
  pointer.Update({6, 5}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));
  log.clear();
  pointer.Update({25, 5}, false);
  pointer.Update({25, 5}, true);
  // The press began on b and the pointer moves to a while held. Exit and enter follow the pointer,
  // but the up event goes to the pressed button, and a click needs press and release on the same
  // one.
  pointer.Update({5, 5}, true);
  pointer.Update({5, 5}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:exit", "b:enter", "b:down", "b:exit", "a:enter", "b:up"}))
      << "released elsewhere: no click";
  log.clear();
  a.interactable = false;
  pointer.Update({5, 5}, true);
  pointer.Update({5, 5}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up"})) << "pointer events still arrive; the click does not";
  log.clear();
  // No enter is logged because the pointer is still over a from the last update. Cancel ends the
  // press with up and exit but no click, so a lost pointer leaves no button held down.
  pointer.Update({5, 5}, true);
  pointer.Cancel();
  EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up", "a:exit"}));
}

TEST_F(UIWidgetsFixture, PointerIsOverNothingWhileAViewAnimatesAndDragsSliders) {
  GameObject& root = View("V");
  std::vector<std::string> log;
  Button& a = ButtonAt("a", root, {0, 0}, {10, 10});
  Record(a, "a", log);
  auto& slider = Widget("s", &root, {0, 20}, {100, 10}).AddComponent<Slider>();
  ui.AddView("Game", "Fading");
  UIPointer pointer(ui);
  pointer.Update({5, 5}, false);
  // While this view animates, interaction is disabled and the pointer counts as over nothing. The
  // first update sends a:exit, and the press and release reach no widget. Once 15 frames have
  // passed, an update at the same point enters a again.
  ui.Show("Game", "Fading");
  pointer.Update({5, 5}, true);
  pointer.Update({5, 5}, false);
  e.RunFrames(15);
  pointer.Update({5, 5}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "a:enter"}))
      << "no press while a view animates; the hover comes back after";
  // The slider starts at x = 0 and is 100 wide, so x = 10 gives 0.1. It keeps the drag while the
  // pointer is held, even at x = 200, where the value stops at the top of the range.
  pointer.Update({10, 25}, true);
  EXPECT_FLOAT_EQ(slider.value(), 0.1f);
  pointer.Update({200, 25}, true);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "the drag goes on off the slider";
  pointer.Update({200, 25}, false);
  EXPECT_FALSE(slider.IsPressed());
}

// Loads a layout and looks its widgets up by name, first in a view that is still hidden, then with
// the views shown so that pointer lookups work too.
TEST_F(UIWidgetsFixture, LayoutBuildsViewsWidgetsAndBindingsByName) {
  UILayoutResult result = LoadUILayoutFile(e.scene(), TEST_DATA_DIR "/engine/ui_layout.json");
  ASSERT_TRUE(result.ok()) << result.errors.front();
  ASSERT_EQ(result.views.size(), 2u);
  UIView* game = ui.FindView("Game", "InGame");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->settings().hideDuration, 0.5);
  EXPECT_FALSE(game->IsVisible());
  EXPECT_FALSE(game->root()->activeSelf());
  EXPECT_EQ(game->root()->layer, Layers::UI);

  Button* undo = game->FindButton("Undo");
  ASSERT_NE(undo, nullptr) << "a hidden view binds by name";
  // A bare name is found at any depth, but a name with slashes is followed from the view's root.
  // Undo lies under Bar, so "Bar/Undo" works and "Undo/Label" does not. "Label" exists but is no
  // button, so FindButton gives null.
  EXPECT_EQ(game->FindButton("Bar/Undo"), undo);
  EXPECT_EQ(game->Find("Undo/Label"), nullptr) << "a path starts at the root";
  EXPECT_EQ(game->FindButton("Label"), nullptr);
  const Image* undoImage = undo->gameObject().GetComponent<Image>();
  EXPECT_EQ(undoImage->sprite, "ui_undo");
  EXPECT_EQ(undoImage->color, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
  EXPECT_FLOAT_EQ(game->FindImage("Restart")->fillAmount(), 0.25f);
  EXPECT_FALSE(game->FindButton("Restart")->interactable);
  const Text* label = game->FindText("Bar/Undo/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Undo");
  EXPECT_EQ(label->translationKey, "UNDO");
  EXPECT_EQ(label->alignment, TextAlignment::Center);
  EXPECT_FALSE(game->Find("Hint")->activeSelf());
  EXPECT_EQ(game->FindText("Hint")->color, (Color{1, 1, 0, 1}));
  EXPECT_EQ(game->FindRect("Undo")->WorldRect(), (Rect{{4, 390}, {32, 32}}));
  EXPECT_EQ(game->FindRect("Restart")->WorldRect(), (Rect{{204, 390}, {32, 32}}));

  ui.Show("Game", "InGame", false);
  EXPECT_EQ(ui.ButtonAt({10, 400}), undo);
  EXPECT_EQ(ui.ButtonAt({210, 400}), nullptr) << "restart is not interactable";
  // The sprite's own alpha is 64/255, about 0.25, and the group on the bar brings it down to about
  // 0.125.
  EXPECT_FLOAT_EQ(undoImage->EffectiveAlpha(), 0.5f * 64 / 255.0f) << "the bar's group halves it";

  UIView* options = ui.FindView("Game", "InGameOptions");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->settings().animation, UIViewAnimation::Scale);
  EXPECT_FALSE(options->settings().disableInteractionWhileAnimating);
  const Slider* volume = options->FindSlider("Volume");
  EXPECT_FLOAT_EQ(volume->minValue(), 0.01f);
  EXPECT_FLOAT_EQ(volume->value(), 0.5f);
  EXPECT_FALSE(volume->wholeNumbers());
  const Slider* language = options->FindSlider("Language");
  EXPECT_TRUE(language->wholeNumbers());
  EXPECT_EQ(language->maxValue(), 4.0f);
  EXPECT_EQ(language->value(), 2.0f);
  EXPECT_EQ(options->FindRect("Background")->WorldRect(), (Rect{{0, 0}, {320, 480}})) << "its own canvas size";
  ui.Show("Game", "InGameOptions", false);
  EXPECT_EQ(ui.ButtonAt({10, 400}), options->FindButton("Background")) << "the options panel lies above the bar";
}

// Loading the same file twice must leave two views, not four. UIView pointers from the first load
// belong to replaced views, so the test looks InGame up again.
TEST_F(UIWidgetsFixture, ReloadingALayoutReplacesItsViews) {
  ASSERT_TRUE(LoadUILayoutFile(e.scene(), TEST_DATA_DIR "/engine/ui_layout.json").ok());
  // Unlike a plain pointer, the ObjectRef turns empty when its object is destroyed. That happens
  // at the end of a frame, so the check has to wait for the Frame call below.
  ObjectRef oldRoot = ui.FindView("Game", "InGame")->root();
  ASSERT_TRUE(LoadUILayoutFile(e.scene(), TEST_DATA_DIR "/engine/ui_layout.json").ok());
  e.Frame();
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(ui.views().size(), 2u);
  EXPECT_NE(ui.FindView("Game", "InGame")->FindButton("Undo"), nullptr);
}

// Each case puts one piece of faulty JSON in front of a good widget named "Ok". The error must
// name the exact place, the faulty setting must keep its default, and the rest of the view must
// still be built. keptDefault is null where there is no such value to check.
TEST_F(UIWidgetsFixture, BadWidgetDataIsReportedWithItsPlaceAndFallsBackToDefaults) {
  struct Case {
    const char* widget;
    const char* error;  // after "bad.json: /views/0/children/"
    bool (*keptDefault)(UIView&);
  };
  const Case cases[] = {
      {R"({"name": "A", "size": [1]})", "0/size: expected [x, y]",
       [](UIView& v) { return v.FindRect("A")->sizeDelta == Vec2{}; }},
      {R"({"name": "A", "sise": [1, 2]})", "0/sise: unknown key \"sise\"", nullptr},
      {R"({"name": "A", "image": {"color": "#12"}})", "0/image/color: expected a colour",
       [](UIView& v) { return v.FindImage("A")->color == Color::White(); }},
      {R"({"name": "A", "image": {"fill": 2}})", "0/image/fill: expected a number from 0 to 1",
       [](UIView& v) { return v.FindImage("A")->fillAmount() == 1.0f; }},
      {R"({"name": "A", "anchor": "middle"})", "0/anchor: unknown anchor preset \"middle\"", nullptr},
      {R"({"name": "A", "slider": {"min": 5, "max": 1}})", "0/slider/max: max is below min",
       [](UIView& v) { return v.FindSlider("A")->maxValue() == 1.0f; }},
      {R"({"name": "A", "button": {"interactable": "yes"}})", "0/button/interactable: expected true or false",
       [](UIView& v) { return v.FindButton("A")->interactable; }},
      {R"({"name": "A", "text": {"fontSize": 0}})", "0/text/fontSize: expected a size of at least 1",
       [](UIView& v) { return v.FindText("A")->fontSize == 16; }},
      {R"({"name": "A", "children": {}})", "0/children: expected an array of widgets", nullptr},
      {R"({"size": [1, 2]})", "0: a widget needs a \"name\"", nullptr},
      {R"({"name": "A"}, {"name": "A"})", "1/name: \"A\" is already a sibling's name", nullptr},
      {R"(7)", "0: a widget is an object", nullptr},
  };
  for (const Case& c : cases) {
    Engine engine;
    const std::string text = std::string(R"({"views": [{"name": "V", "children": [)") + c.widget +
                             R"(, {"name": "Ok", "button": {}}]}]})";
    UILayoutResult result = LoadUILayout(engine.scene(), text, "bad.json");
    // Asserts rather than expects, because the next lines read the first error and a load without
    // errors would index an empty vector. It also makes sure that one mistake is not reported
    // twice.
    ASSERT_EQ(result.errors.size(), 1u) << c.widget;
    const std::string expected = std::string("bad.json: /views/0/children/") + c.error;
    // Compares the start of the message alone, so the loader may add details after it.
    EXPECT_EQ(result.errors[0].substr(0, expected.size()), expected);
    UIView* view = engine.ui().FindView("Game", "V");
    ASSERT_NE(view, nullptr) << c.widget;
    EXPECT_NE(view->FindButton("Ok"), nullptr) << "the load goes on after " << c.widget;
    if (c.keptDefault) {
      EXPECT_TRUE(c.keptDefault(*view)) << c.widget;
    }
  }
}

// The number of views tells a skipped view from a repaired one. Without a name a view can't be
// registered, so none results, while a bad duration, animation or sort order still leaves one view
// behind.
TEST_F(UIWidgetsFixture, BadLayoutDocumentsAreReported) {
  struct Case {
    const char* text;
    const char* error;
    std::size_t views;
  };
  const Case cases[] = {
      {"[]", "bad.json: /: a layout is an object with a \"views\" array", 0},
      {R"({"views": [{"category": "Game"}]})", "bad.json: /views/0: a view needs a \"name\"; skipped", 0},
      {R"({"views": [{"name": "V", "showDuration": -1}]})", "bad.json: /views/0/showDuration: expected a number from 0 to 60", 1},
      {R"({"views": [{"name": "V", "animation": "spin"}]})",
       "bad.json: /views/0/animation: expected \"fade\", \"scale\" or \"none\", got \"spin\"", 1},
      // The second definition is skipped: replacing the first would leave a freed view in the result.
      {R"({"views": [{"name": "V"}, {"name": "V"}]})", "bad.json: /views/1/name: view \"V\" is defined twice", 1},
      {R"({"views": [{"name": "V", "sortOrder": 1.5}]})", "bad.json: /views/0/sortOrder: expected a whole number", 1},
      {"{\n  \"views\": [\n    {\"name\": \"V\",, }\n  ]\n}", "bad.json:3:18: not valid JSON: ", 0},
  };
  // A new engine for each case keeps views named "V" from replacing those of the case before.
  for (const Case& c : cases) {
    Engine engine;
    UILayoutResult result = LoadUILayout(engine.scene(), c.text, "bad.json");
    ASSERT_EQ(result.errors.size(), 1u) << c.text;
    EXPECT_EQ(result.errors[0].substr(0, std::string(c.error).size()), c.error);
    EXPECT_EQ(result.views.size(), c.views) << c.text;
  }
  // A file that can't be read gives a result with one error, in the same form as a faulty layout.
  UILayoutResult missing = LoadUILayoutFile(e.scene(), "/nonexistent/ui.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0], "/nonexistent/ui.json: cannot be read: no such file");
}
