/*
 * Checks the shipped sprite folder and the shipped screen layouts against each other. A fixture
 * loads the sprites for each test; one test compares them with a table of expected names and
 * sizes, another compares pictures pixel by pixel after reducing each pixel to clear, dark or
 * light. The layout test loads each layout file into an engine of its own and walks every view's
 * object tree, comparing fixed rectangles with the size of the picture they name. A sprite that
 * changes size therefore has to change in the table, and in any layout that places it at a fixed
 * size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/SpriteLibrary.h"

namespace {

struct Expected {
  std::string name;
  int width;
  int height;
};

// Builds the table of names and sizes in pixels, 60 entries in all. A picture in the folder that
// is not listed here is not checked for size, and a listed one that is missing ends the test that
// reads the table.
std::vector<Expected> UiSprites() {
  std::vector<Expected> out;
  // The prefix is made a std::string first because two C strings cannot be joined with +.
  for (const char* n : {"options", "restart", "undo", "stop", "detail"}) out.push_back({std::string("ui_button_") + n, 24, 24});
  out.push_back({"ui_selector", 24, 24});
  out.push_back({"ui_equip_bar", 108, 24});
  // Each of these has a plain and a "_chosen" picture of the same size, which the pixel comparison
  // further down relies on. The arrow and the bow without arrow have no such partner and are
  // listed singly.
  for (const char* n : {"empty", "sword", "bow", "shield", "glove"}) {
    out.push_back({std::string("ui_equip_") + n, 16, 16});
    out.push_back({std::string("ui_equip_") + n + "_chosen", 16, 16});
  }
  out.push_back({"ui_equip_arrow", 16, 16});
  out.push_back({"ui_equip_bow_noarrow", 16, 16});
  out.push_back({"ui_equip_chosen", 20, 20});
  out.push_back({"ui_equip_selected", 20, 20});
  for (const char* n : {"sword", "bow", "shield", "glove"}) out.push_back({std::string("ui_popup_") + n, 32, 32});
  for (const char* n : {"crown", "clear", "lock", "moves"}) out.push_back({std::string("ui_") + n, 10, 10});
  out.push_back({"ui_title", 240, 64});
  out.push_back({"ui_title_narrow", 160, 80});
  for (const char* n : {"locked", "open", "cleared", "crowned", "secret", "final", "selector"}) {
    out.push_back({std::string("ui_cell_") + n, 24, 24});
  }
  out.push_back({"ui_road_h", 8, 8});
  out.push_back({"ui_road_v", 8, 8});
  for (int i = 0; i < 4; ++i) out.push_back({"touch_effect_" + std::to_string(i), 16, 16});
  for (int m = 0; m < 8; ++m) {
    for (int f = 0; f < 2; ++f) out.push_back({"cover_monster_" + std::to_string(m) + "_" + std::to_string(f), 16, 16});
  }
  return out;
}

class ShippedUiSprites : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for every test, so each one loads the folder again and shares
  // nothing with the others. Load errors stay in the library until a test reads them.
  void SetUp() override { lib.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites"); }

  // Pixels where one picture has ink and the other has none, or where only one is dark there.
  int ShapeDifference(const std::string& a, const std::string& b) const {
    const sdl::SpriteImage* p = lib.Pixels(a);
    const sdl::SpriteImage* q = lib.Pixels(b);
    // Equal sizes are required because the loop runs over the first picture's bounds and reads the
    // second at the same spots. On a mismatch the failure is recorded and 0 returned, so callers
    // that demand a minimum above zero fail as well.
    if (!p || !q || p->width != q->width || p->height != q->height) {
      ADD_FAILURE() << a << " and " << b << " are not both there at one size";
      return 0;
    }
    int n = 0;
    for (int y = 0; y < p->height; ++y) {
      // The comparison yields 0 or 1, so n counts differing pixels; two 16x16 pictures give 0 to
      // 256.
      for (int x = 0; x < p->width; ++x) n += Shade(p->Pixel(x, y)) != Shade(q->Pixel(x, y));
    }
    return n;
  }

  // Sorts a pixel into 0 for fully transparent, 1 for dark and 2 for light. Brightness is a
  // weighted sum of red, green and blue in thousandths: pure red gives 255 * 299 / 1000 = 76 and
  // is light, pure blue gives 29 and is dark. Recolouring within one class therefore counts as no
  // difference, and an alpha of 1 already counts as ink.
  static int Shade(const std::uint8_t* px) {
    if (px[3] == 0) return 0;
    return (px[0] * 299 + px[1] * 587 + px[2] * 114) / 1000 < 64 ? 1 : 2;
  }

  sdl::SpriteLibrary lib;
};

}  // namespace

TEST_F(ShippedUiSprites, EveryPictureExistsAtItsSizeAndTheFolderLoadsCleanly) {
  // Every load error becomes a failure of its own, so one run lists them all.
  for (const auto& e : lib.errors()) ADD_FAILURE() << e;
  for (const auto& e : UiSprites()) {
    const sdl::SpriteImage* img = lib.Pixels(e.name);
    // Stops the test here because the next lines read through the pointer. It also covers the two
    // title pictures used after the loop, as both are in the table.
    ASSERT_NE(img, nullptr) << e.name;
    EXPECT_EQ(img->width, e.width) << e.name;
    EXPECT_EQ(img->height, e.height) << e.name;
  }
  const sdl::SpriteImage* wide = lib.Pixels("ui_title");
  const sdl::SpriteImage* narrow = lib.Pixels("ui_title_narrow");
  // Compares width to height by cross-multiplying, which avoids rounding: 240 * 80 = 19200 against
  // 160 * 64 = 10240.
  EXPECT_GT(wide->width * narrow->height, narrow->width * wide->height) << "the normal title is the wider shape";
}

// Pictures that stand for different things must differ in shape, not only in colour; frames drawn over
// others must leave what is under them visible.
TEST_F(ShippedUiSprites, KindsDifferInShapeAndOverlaysAreHollow) {
  for (int a = 0; a < 8; ++a) {
    // Starting at a + 1 visits each of the 28 pairs once and never compares a picture with itself.
    for (int b = a + 1; b < 8; ++b) {
      const std::string na = "cover_monster_" + std::to_string(a) + "_0";
      const std::string nb = "cover_monster_" + std::to_string(b) + "_0";
      EXPECT_GE(ShapeDifference(na, nb), 24) << na << " and " << nb;
    }
    const std::string m = "cover_monster_" + std::to_string(a);
    // One pixel changing class is enough, but a second frame that only shifts colour within a
    // class fails.
    EXPECT_GT(ShapeDifference(m + "_0", m + "_1"), 0) << m << " has a still idle clip";
  }
  // The cell selector is left out because it is a frame drawn over a cell; its hollow centre is
  // checked below.
  const std::vector<std::string> cells{"ui_cell_locked", "ui_cell_open",   "ui_cell_cleared", "ui_cell_crowned",
                                       "ui_cell_secret", "ui_cell_final"};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      EXPECT_GE(ShapeDifference(cells[i], cells[j]), 8) << cells[i] << " and " << cells[j];
    }
  }
  for (const char* n : {"empty", "sword", "bow", "shield", "glove"}) {
    const std::string plain = std::string("ui_equip_") + n;
    EXPECT_GE(ShapeDifference(plain, plain + "_chosen"), 16) << plain << " needs a visible frame when chosen";
  }
  EXPECT_GE(ShapeDifference("ui_equip_bow", "ui_equip_bow_noarrow"), 8);
  EXPECT_GE(ShapeDifference("ui_equip_chosen", "ui_equip_selected"), 16);

  for (const char* n : {"ui_selector", "ui_cell_selector", "ui_equip_chosen", "ui_equip_selected"}) {
    const sdl::SpriteImage* img = lib.Pixels(n);
    ASSERT_NE(img, nullptr) << n;
    // Index 3 is alpha. Only one pixel is looked at: for a 24x24 picture it is (12, 12).
    EXPECT_EQ(img->Pixel(img->width / 2, img->height / 2)[3], 0) << n << " must not cover what it frames";
  }
}

// Pixel art is never resampled on the screens: every picture the shipped layouts place at a fixed size is
// placed at its own size (and the software renderer's scaled copies would cost a scratch surface a frame).
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIViews.h"

namespace {

// Checks one object, then its children, adding each name to the path so a failure shows where in
// the tree it lies. It returns void because ASSERT macros need that.
void CheckSizes(const engine::GameObject& go, sdl::SpriteLibrary& lib, const std::string& path) {
  const std::string here = path + "/" + go.name;
  const auto* image = go.GetComponent<engine::Image>();
  const auto* rect = go.GetComponent<engine::RectTransform>();
  // A corner picture is drawn as a frame round its rectangle, at its own size in each corner.
  const bool frame = image && image->sprite.size() > 7 && image->sprite.ends_with("_corner");
  // Equal anchors mean the rectangle has a size of its own; with unequal ones it stretches with
  // its parent and cannot be held to the picture's size. Images without a sprite are plain colour
  // and have nothing to compare.
  if (image && rect && !image->sprite.empty() && !frame && rect->anchorMin == rect->anchorMax) {
    const sdl::SpriteImage* art = lib.Pixels(image->sprite);
    // A missing picture ends only this call: the object's children are skipped, while its siblings
    // are still checked.
    ASSERT_NE(art, nullptr) << here << " names " << image->sprite;
    EXPECT_EQ(rect->Size(), engine::Vec2(static_cast<float>(art->width), static_cast<float>(art->height)))
        << here << " shows " << image->sprite;
  }
  for (const engine::GameObject* child : go.transform().children()) CheckSizes(*child, lib, here);
}

TEST(ShippedLayouts, PicturesArePlacedAtTheirOwnSize) {
  sdl::SpriteLibrary lib;
  lib.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
  for (const char* file : {"/ui/in_game.json", "/flow/game_views.json"}) {
    SCOPED_TRACE(file);
    // A new engine for each file keeps one layout's objects out of the other's scene.
    engine::Engine e;
    const engine::UILayoutResult result = engine::LoadUILayoutFile(e.scene(), std::string(SDL_DEFAULT_ASSETS_DIR) + file);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    // Without this, a layout that yields no views would pass with nothing checked.
    ASSERT_FALSE(result.views.empty());
    for (const engine::UIView* view : result.views) CheckSizes(*view->root(), lib, view->name());
  }
}

}  // namespace
