/*
 * Checks the renderer that draws engine UI views with SDL. A test writes a view as JSON, loads it
 * into the engine's scene, draws the UI onto a cleared software canvas and reads the pixels back,
 * usually reducing them to the bounding box of those that match a colour test. Layout, sprites,
 * text, opacity, draw order, animation and scaling are covered this way. Many tests load several
 * views under the same name in turn and rely on the latest one taking the place of the one before.
 * The last test draws nothing and compares signatures instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "SdlTestSupport.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Localization.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/ShownTexts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"

namespace {

constexpr sdl::PixelSize kCanvas{96, 64};

// Builds solid squares, so that any stretching, cutting or tinting shows in the bounding box and
// colour alone. White takes a tint unchanged. The two blue squares are identical, so a sprite
// reached by token and one reached by markup can be compared as whole images.
std::string Art() {
  std::string art = "palette\n. transparent\nw ffffff\nb 0000ff\nend\n";
  auto square = [&](const std::string& name, char c, int side) {
    art += "frame " + name + "\n";
    // One text row per pixel row, each as long as the side, which gives the equal row widths the
    // sprite format asks for.
    for (int y = 0; y < side; ++y) art += std::string(side, c) + "\n";
    art += "end\n";
  };
  square("White4", 'w', 4);
  square("ui_crown", 'b', 6);
  square("ui_inline_4", 'b', 6);
  return art;
}

// The start values are reversed on purpose: the first matching pixel replaces them through min and
// max. A single pixel at (5, 7) gives 5, 7, 6, 8, so w() and h() are 1. Check empty() first, as
// the sizes of an empty box are large negative numbers.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive-exclusive once found
  bool empty() const { return x1 < 0; }
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
};

// Where the pixels that pass the test lie.
Box Find(const sdl::Image& img, const std::function<bool(std::uint32_t)>& match) {
  Box b;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (!match(img.At(x, y))) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x + 1);
      b.y1 = std::max(b.y1, y + 1);
    }
  }
  return b;
}

// A cleared canvas reads 0x000000ff, so the alpha byte has to be masked out or the background
// would count as lit.
bool Lit(std::uint32_t c) { return (c & 0xffffff00u) != 0; }
int Red(std::uint32_t c) { return static_cast<int>(c >> 24); }
// The limit on red keeps white glyphs out, since their blue is just as high.
bool IsBlue(std::uint32_t c) { return (c >> 8 & 0xff) > 200 && Red(c) < 50; }

class UiDraw : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.ok()) << context.error();
    std::string error;
    ASSERT_TRUE(text.Open(SDL_DEFAULT_FONT_PATH, canvas.renderer(), &error)) << error;
    sprites.AddFile(Art(), "ui-test.sprite");
    ASSERT_TRUE(sprites.BuildTexture(canvas.renderer()));
    // One layout unit equals one canvas pixel unless a test changes this, so the expected boxes
    // can be read straight from the layout numbers.
    e.ui().SetReferenceResolution({static_cast<float>(kCanvas.width), static_cast<float>(kCanvas.height)});
  }

  // One view from its layout text; shown unless the text says otherwise.
  engine::UIView& Load(const std::string& view) {
    // A plain search of the whole text: the word in quotes anywhere, even in a child, turns the
    // default off.
    const bool visible = view.find("\"visible\"") == std::string::npos;
    // The defaults go in front of the view's own fields, and substr(1) drops its opening brace.
    // {"name": "V"} becomes {"category": "T", "visible": true, "name": "V"}, so the text passed in
    // must start with the brace itself.
    const std::string withDefaults =
        std::string("{\"category\": \"T\", ") + (visible ? "\"visible\": true, " : "") + view.substr(1);
    auto result = engine::LoadUILayout(e.scene(), "{\"views\": [" + withDefaults + "]}", "test layout");
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    // at() throws when no view was loaded, so a broken layout does not go on with a bad reference.
    return *result.views.at(0);
  }
  engine::UIView& LoadWidget(const std::string& widget, const std::string& name = "V") {
    return Load("{\"name\": \"" + name + "\", \"children\": [" + widget + "]}");
  }

  sdl::Image Draw() {
    // Clearing first keeps pixels of an earlier draw out of the measured box, as many tests draw
    // more than once.
    canvas.Clear(0, 0, 0);
    renderer.Draw(e.ui());
    return canvas.Read();
  }

  sdl::SdlContext context{false};
  sdltest::SoftwareCanvas canvas{kCanvas};
  sdl::TextRenderer text;
  sdl::SpriteLibrary sprites;
  engine::Engine e;
  // Must stay below the canvas, text and sprites: members are built in this order, and this one is
  // constructed from those three.
  sdl::UiRenderer renderer{canvas.renderer(), sprites, text, kCanvas};
};

}  // namespace

TEST_F(UiDraw, ImagesFillTheirAnchoredRectangles) {
  struct Case {
    const char* widget;
    Box expected;
  };
  // y grows downwards and pivot (0, 0) is the top left corner. In the second case the right edge
  // is 96 - 4 = 92 and the bottom 64 - 5 = 59, and the 8 by 8 size reaches back to (84, 51). A
  // stretched size is relative to the parent: 96 - 8 = 88 wide, centred, gives 4 to 92. In the
  // last, the parent covers x 76 to 96 and y 0 to 20, and the child stands on its lower left
  // corner.
  const Case cases[] = {
      {R"("anchor": "topLeft", "pivot": [0, 0], "position": [3, 2], "size": [10, 6])", {3, 2, 13, 8}},
      {R"("anchor": "bottomRight", "pivot": [1, 1], "position": [-4, -5], "size": [8, 8])", {84, 51, 92, 59}},
      {R"("anchor": "center", "size": [10, 10])", {43, 27, 53, 37}},
      {R"("anchor": "stretch", "size": [-8, -8])", {4, 4, 92, 60}},
      {R"("anchor": "topRight", "pivot": [1, 0], "size": [20, 20], "children": [
           {"name": "Inner", "anchor": "bottomLeft", "pivot": [0, 1], "size": [4, 4], "image": {}}])",
       {76, 16, 80, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    // The nested case gets no image on the parent, whose larger box would otherwise hide where the
    // child lies.
    const std::string image = std::string(c.widget).find("Inner") == std::string::npos ? ", \"image\": {}" : "";
    LoadWidget("{\"name\": \"W\", " + std::string(c.widget) + image + "}");
    const Box b = Find(Draw(), Lit);
    EXPECT_EQ(b.x0, c.expected.x0);
    EXPECT_EQ(b.y0, c.expected.y0);
    EXPECT_EQ(b.x1, c.expected.x1);
    EXPECT_EQ(b.y1, c.expected.y1);
  }
}

TEST_F(UiDraw, SpritesAreStretchedTintedAndCutByTheirFill) {
  const std::string at = R"("anchor": "topLeft", "pivot": [0, 0], "position": [8, 8], "size": [16, 8])";
  LoadWidget(R"({"name": "W", )" + at + R"(, "image": {"sprite": "White4", "color": "#ff8000"}})");
  sdl::Image img = Draw();
  Box b = Find(img, Lit);
  EXPECT_EQ(b.w(), 16);
  EXPECT_EQ(b.h(), 8);
  EXPECT_EQ(img.At(12, 12), 0xff8000ffu) << "the white sprite takes the tint";

  LoadWidget(R"({"name": "W", )" + at + R"(, "image": {"sprite": "White4", "fill": 0.5}})");
  b = Find(Draw(), Lit);
  // The left edge is checked as well as the width, since a fill from the right would also be 8
  // wide.
  EXPECT_EQ(b.x0, 8);
  EXPECT_EQ(b.w(), 8) << "half filled: the left half";

  LoadWidget(R"({"name": "W", )" + at + R"(, "image": {"sprite": "no_such_sprite"}})");
  b = Find(Draw(), Lit);
  EXPECT_FALSE(b.empty()) << "an unknown sprite shows the stand-in";
  EXPECT_TRUE(b.x0 >= 8 && b.x1 <= 24 && b.y0 >= 8 && b.y1 <= 16);
  ASSERT_FALSE(sprites.errors().empty());
  EXPECT_NE(sprites.errors().back().find("no_such_sprite"), std::string::npos);
}

TEST_F(UiDraw, TextIsAlignedInItsRectangleAndCentredInItsHeight) {
  // The rectangle: x 10..86, y 12..52 (centre 48, 32).
  const std::string at = R"("anchor": "topLeft", "pivot": [0, 0], "position": [10, 12], "size": [76, 40])";
  for (const char* align : {"left", "center", "right"}) {
    SCOPED_TRACE(align);
    LoadWidget(R"({"name": "W", )" + at + R"(, "text": {"text": "HH", "align": ")" + align + "\"}}");
    const Box ink = Find(Draw(), Lit);
    ASSERT_FALSE(ink.empty());
    // The sum of both edges is twice the centre, so 64 stands for y 32 and a difference of 4
    // allows the ink to sit 2 pixels off.
    EXPECT_LE(std::abs(ink.y0 + ink.y1 - 64), 4) << "vertically centred";
    // Copied into a std::string so that == below compares the words; on const char* it would
    // compare addresses.
    const std::string a = align;
    // How far the ink sits from where the alignment puts it (glyphs keep a pixel or so of side bearing).
    const int gap = a == "left" ? ink.x0 - 10 : a == "right" ? 86 - ink.x1 : std::abs(ink.x0 + ink.x1 - 96);
    EXPECT_LE(gap, 2);
    // The gap for left and right can be negative when ink spills over the edge, and a negative gap
    // would pass the limit above. This check catches that.
    EXPECT_TRUE(ink.x0 >= 10 && ink.x1 <= 86);
  }
}

TEST_F(UiDraw, SpriteTokensDrawInlineAndUnknownOnesAreLeftOut) {
  const std::string at = R"("anchor": "topLeft", "pivot": [0, 0], "position": [0, 0], "size": [96, 32])";
  auto draw = [&](const std::string& s) {
    LoadWidget(R"({"name": "W", )" + at + R"(, "text": {"text": ")" + s + "\"}}");
    return Draw();
  };
  // The plain text is the yardstick: an unknown sprite must give this very image, and a known one
  // must move the second glyph by exactly its own width.
  const sdl::Image plain = draw("HH");
  const sdl::Image crowned = draw("H{[CROWN_SPRITE]}H");
  const Box crown = Find(crowned, IsBlue);
  EXPECT_EQ(crown.w(), 6);
  EXPECT_EQ(crown.h(), 6);
  EXPECT_EQ(crown.x0, 8) << "after the first glyph";
  // The 16-pixel line sits at y 8 in the 32-pixel rectangle, and the 6-pixel sprite is (16 - 6) /
  // 2 = 5 below its top, hence 13.
  EXPECT_EQ(crown.y0, 13) << "centred on the line, itself centred in the rectangle";
  EXPECT_EQ(Find(crowned, Lit).x1, Find(plain, Lit).x1 + 6) << "the second glyph moves over by the sprite";

  EXPECT_EQ(draw("H<sprite=4>H").rgba, crowned.rgba) << "the markup a token's value holds";
  EXPECT_EQ(draw("H{[GEM_SPRITE]}H").rgba, plain.rgba) << "no sprite: the token takes no room";
  EXPECT_EQ(draw("H<sprite=9>H").rgba, plain.rgba) << "markup for a missing sprite takes no room";
  // Written out, {[MOVES]} is nine glyphs of 8 pixels, so the last H moves 72 pixels to the right.
  // Asking for more than 40 is enough to tell this from a dropped token.
  EXPECT_GT(Find(draw("H{[MOVES]}H"), Lit).x1, Find(plain, Lit).x1 + 40) << "other tokens show as written";
}

// With the shown texts attached, a text draws its phrase with the tokens filled in, not its own words.
TEST_F(UiDraw, TextsShowTheirPhraseWithTokensFilledIn) {
  ASSERT_TRUE(e.localization().LoadLanguageText(
      R"({"name": "English", "cultures": ["en"], "phrases": {"Crowned": "H{[C]}H"}})", "test language"));
  e.localization().SwitchLanguage(0);
  // The token's value is markup itself, so two steps must follow one another: the phrase's {[C]}
  // is replaced by <sprite=4>, and that is then drawn as a sprite.
  e.localization().SetToken("C", "<sprite=4>");
  engine::ShownTexts shown(e.localization());
  renderer.SetShownTexts(&shown);
  const std::string at = R"("anchor": "topLeft", "pivot": [0, 0], "position": [0, 0], "size": [96, 32])";
  LoadWidget(R"({"name": "W", )" + at + R"(, "text": {"text": "no phrase", "key": "Crowned"}})");
  const Box crown = Find(Draw(), IsBlue);
  EXPECT_EQ(crown.w(), 6) << "the crown from the token's markup";
  // Detached before the local object goes away, because the fixture's renderer outlives it. The
  // same layout is then drawn again and falls back to the text's own words.
  renderer.SetShownTexts(nullptr);
  EXPECT_TRUE(Find(Draw(), IsBlue).empty()) << "its own words hold no sprite";
}

TEST_F(UiDraw, OpacityMultipliesColourGroupsAndTheFadeAnimation) {
  const std::string full = R"("anchor": "stretch")";
  // The centre pixel lies inside the stretched image in every case here, and white over black
  // makes its red value the opacity times 255.
  auto redOf = [&](const sdl::Image& img) { return Red(img.At(48, 32)); };

  Load(R"({"name": "V", "canvasGroup": {"alpha": 0.5}, "children": [{"name": "W", )" + full +
       R"(, "image": {"color": [1, 1, 1, 0.5]}}]})");
  // 0.5 from the group times 0.5 from the colour is 0.25, and 0.25 * 255 is about 64.
  EXPECT_NEAR(redOf(Draw()), 64, 2);

  engine::UIView& fading = Load(R"({"name": "V", "visible": false, "showDuration": 0.25, "children": [
                                   {"name": "W", )" + full + R"(, "image": {}}]})");
  e.ui().Show("T", "V");
  // Six frames of 1/60 second are 0.1 seconds, which is 0.4 of the 0.25 second fade, so red is 0.4
  // * 255 = 102. The nine further frames below complete the fade at 15.
  e.RunFrames(6);
  ASSERT_NEAR(fading.Opacity(), 0.4f, 1e-4f);
  EXPECT_NEAR(redOf(Draw()), 102, 2) << "a fading view is darker";
  e.RunFrames(9);
  EXPECT_EQ(redOf(Draw()), 255);
}

TEST_F(UiDraw, HiddenInactiveAndDisabledAreNotDrawn) {
  const std::string full = R"("anchor": "stretch")";
  Load(R"({"name": "V", "visible": false, "children": [{"name": "W", )" + full + R"(, "image": {}}]})");
  EXPECT_TRUE(Find(Draw(), Lit).empty()) << "hidden view";

  LoadWidget(R"({"name": "W", "active": false, )" + full + R"(, "image": {}})");
  EXPECT_TRUE(Find(Draw(), Lit).empty()) << "inactive child";

  // A disabled image hides only itself, not what sits on it.
  LoadWidget(R"({"name": "W", )" + full + R"(, "image": {"enabled": false}, "children": [
                {"name": "Dot", "anchor": "topLeft", "pivot": [0, 0], "size": [2, 2], "image": {}}]})");
  const Box b = Find(Draw(), Lit);
  // The box area is 4 when just the 2 by 2 dot is lit. The disabled parent would have filled the
  // whole canvas.
  EXPECT_EQ(b.w() * b.h(), 4);

  engine::UIView& v = LoadWidget(R"({"name": "W", )" + full + R"(, "image": {}})");
  e.ui().Hide("T", "V");
  // Two frames are enough to enter the hiding state but not to finish it. The view must still be
  // drawn then, and it disappears once the state becomes Hidden.
  e.Frame();
  e.Frame();
  EXPECT_EQ(v.state(), engine::UIViewState::Hiding);
  EXPECT_FALSE(Find(Draw(), Lit).empty()) << "a hiding view fades out";
  e.RunFrames(15);
  EXPECT_EQ(v.state(), engine::UIViewState::Hidden);
  EXPECT_TRUE(Find(Draw(), Lit).empty());
}

TEST_F(UiDraw, HigherViewsAndChildrenDrawOnTop) {
  const std::string full = R"("anchor": "stretch")";
  // The view with the higher order is loaded first on purpose. If load order decided, the
  // full-size green view would cover it. It fills just the left 48 pixels, so x 70 still shows the
  // green one.
  Load(R"({"name": "Top", "sortOrder": 1, "children": [{"name": "W", "anchor": "left", "pivot": [0, 0.5],
          "size": [48, 64], "image": {"color": "#ff0000"}, "children": [
          {"name": "C", "anchor": "topLeft", "pivot": [0, 0], "size": [8, 8], "image": {"color": "#0000ff"}}]}]})");
  Load(R"({"name": "Below", "children": [{"name": "W", )" + full + R"(, "image": {"color": "#00ff00"}}]})");
  const sdl::Image img = Draw();
  EXPECT_EQ(img.At(4, 4), 0x0000ffffu) << "a child over its parent";
  EXPECT_EQ(img.At(20, 20), 0xff0000ffu) << "the higher view over the later one";
  EXPECT_EQ(img.At(70, 20), 0x00ff00ffu);
}

TEST_F(UiDraw, ScaleAnimationGrowsAboutTheRootCentre) {
  engine::UIView& v = Load(R"({"name": "V", "visible": false, "animation": "scale", "showDuration": 0.25,
                             "children": [{"name": "W", "anchor": "stretch", "image": {}}]})");
  e.ui().Show("T", "V");
  e.RunFrames(6);
  // Guards the sizes below, which assume a scale of 0.4: 96 becomes 38.4 and 64 becomes 25.6. As
  // these are not whole pixels, the box may be off by one.
  ASSERT_NEAR(v.Scale(), 0.4f, 1e-4f);
  const sdl::Image img = Draw();
  const Box b = Find(img, Lit);
  EXPECT_NEAR(b.w(), 96 * 0.4, 1);
  EXPECT_NEAR(b.h(), 64 * 0.4, 1);
  // The edges add up to twice the centre, so 96 and 64 mean that the view shrank about (48, 32)
  // and not about a corner.
  EXPECT_NEAR(b.x0 + b.x1, 96, 1);
  EXPECT_NEAR(b.y0 + b.y1, 64, 1);
  EXPECT_EQ(img.At(48, 32), 0xffffffffu) << "drawn at full opacity";
}

TEST_F(UiDraw, ReferencePixelsAreFittedToTheCanvas) {
  struct Case {
    const char* scaler;  // empty: none, the service's reference resolution of 192 x 128
    float scale;
    engine::Vec2 offset;
    Box expected;  // the image at (26, 18) sized 4 x 4 in reference pixels
  };
  // The scale is canvas size over reference size, by width for match 0 and by height for match 1.
  // The offset centres what is left over or sticks out. In the third case 64 / 32 = 2, the width
  // becomes 192 and the offset (96 - 192) / 2 = -48, so x 26 lands on 26 * 2 - 48 = 4. In the
  // fourth, 18 * 2 - 32 = 4 on y.
  const Case cases[] = {
      {R"({"referenceResolution": [96, 64]})", 1.0f, {0, 0}, {26, 18, 30, 22}},
      {R"({"referenceResolution": [48, 32]})", 2.0f, {0, 0}, {52, 36, 60, 44}},
      {R"({"referenceResolution": [96, 32], "match": 1})", 2.0f, {-48, 0}, {4, 36, 12, 44}},
      {R"({"referenceResolution": [48, 64], "match": 0})", 2.0f, {0, -32}, {52, 4, 60, 12}},
      {"", 0.5f, {0, 0}, {13, 9, 15, 11}},
  };
  // Replaces the value from SetUp. It matters to the last case alone, as the others bring their
  // own scaler: 96 / 192 gives the scale 0.5.
  e.ui().SetReferenceResolution({192, 128});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaler);
    const std::string scaler = *c.scaler ? std::string("\"canvasScaler\": ") + c.scaler + ", " : "";
    engine::UIView& v = Load(R"({"name": "V", )" + scaler + R"("children": [{"name": "W", "anchor": "topLeft",
                              "pivot": [0, 0], "position": [26, 18], "size": [4, 4], "image": {}}]})");
    // The mapping is checked apart from the pixels, so a failure shows whether the arithmetic or
    // the drawing is off.
    const sdl::UiCanvasMapping m = renderer.MappingFor(v, e.ui());
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_FLOAT_EQ(m.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(m.offset.y, c.offset.y);
    const Box b = Find(Draw(), Lit);
    EXPECT_EQ(b.x0, c.expected.x0);
    EXPECT_EQ(b.y0, c.expected.y0);
    EXPECT_EQ(b.x1, c.expected.x1);
    EXPECT_EQ(b.y1, c.expected.y1);
  }
}

TEST_F(UiDraw, TheSignatureChangesWithWhatIsDrawnAndOnlyWithIt) {
  LoadWidget(R"({"name": "Group", "anchor": "stretch", "canvasGroup": {"alpha": 1}, "children": [
                 {"name": "Box", "anchor": "topLeft", "pivot": [0, 0], "position": [2, 2], "size": [8, 8], "image": {"sprite": "White4"}},
                 {"name": "Line", "anchor": "topLeft", "pivot": [0, 0], "position": [0, 20], "size": [96, 16], "text": {"text": "12"}}]})");
  engine::GameObject* box = e.scene().Find("Box");
  engine::GameObject* line = e.scene().Find("Line");
  engine::GameObject* group = e.scene().Find("Group");
  // The changes below dereference these pointers unchecked, so the test must stop here if a name
  // is not found.
  ASSERT_TRUE(box && line && group);
  auto signature = [&] { return renderer.Signature(e.ui(), -1000, 1000); };
  const std::uint64_t first = signature();
  EXPECT_EQ(signature(), first) << "nothing changed";
  const struct {
    const char* what;
    std::function<void(bool)> change;  // true: change it, false: put it back
  } cases[] = {
      {"the words", [&](bool on) { line->GetComponent<engine::Text>()->text = on ? "13" : "12"; }},
      {"the tint", [&](bool on) { box->GetComponent<engine::Image>()->color.g = on ? 0.5f : 1.0f; }},
      {"the sprite", [&](bool on) { box->GetComponent<engine::Image>()->sprite = on ? "ui_crown" : "White4"; }},
      {"the place", [&](bool on) { box->GetComponent<engine::RectTransform>()->SetAnchoredPosition({on ? 3.0f : 2.0f, 2.0f}); }},
      {"a group's opacity", [&](bool on) { group->GetComponent<engine::CanvasGroup>()->alpha = on ? 0.5f : 1.0f; }},
      {"an object switched off", [&](bool on) { box->SetActive(!on); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(true);
    EXPECT_NE(signature(), first);
    c.change(false);
    // Returning to the first value shows that the signature depends on the present state and not
    // on how many changes were made. It also gives the next case a clean start.
    EXPECT_EQ(signature(), first);
  }
}
