// The level map's picture, drawn offscreen from the main scene on a crafted save and read back pixel by
// pixel against the sprites' own pixels: each cell's look, the road and zone frame of a won branch, and
// the selection frame, on the landscape canvas and on the upright one where the columns come closer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "LevelMapPicture.h"
#include "PictureTestKit.h"
#include "flow/MainScene.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapManager.h"
#include "levelmap/RoadTileManager.h"
#include "levelmap/ZoneTileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TileLayer.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/Image.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace {

constexpr std::uint8_t kBackground[3] = {9, 8, 13};
constexpr std::uint32_t kBackgroundPixel = 0x09080dffu;  // as sdl::Image::At packs it
constexpr int kTolerance = 2;  // the software renderer's colour modulation may round either way

// Slots of the shipped catalogue (row slot / 6, column slot % 6).
constexpr int kSlot12 = 25, kSlot13 = 26, kSlot14 = 27, kSlotS1 = 29;
constexpr int kSlot40 = 39, kSlot41 = 40, kSlot42 = 41;

struct Canvas {
  const char* name;
  sdl::PixelSize size;
};
void PrintTo(const Canvas& c, std::ostream* os) { *os << c.name << " " << c.size.width << "x" << c.size.height; }

std::vector<int> StandardActions() {
  std::ifstream in(std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json");
  const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
  std::vector<int> out;
  std::stringstream list(catalogue.value("standardActionsText", std::string()));
  for (std::string n; std::getline(list, n, ',');) out.push_back(std::stoi(n));
  return out;
}

// Levels "1" to "14" won ("12" two actions over its par, "14" two under, the rest at par), so the zone
// behind "14" is shown with "40" open, except "41", left hidden. "15" is open, or won, which shows the
// secret "S1" (still locked: it wants crowns).
nlohmann::json Save(bool fifteenWon, int lastLevelIndex) {
  const std::vector<int> par = StandardActions();
  std::vector<bool> show(150), unlock(150), clear(150), crown(150);
  std::vector<int> best(150);
  auto win = [&](int o, int overPar) {
    show[o] = unlock[o] = clear[o] = true;
    crown[o] = overPar <= 0;
    best[o] = par.at(static_cast<std::size_t>(o)) + overPar;
  };
  for (int o = 0; o <= 13; ++o) win(o, o == 11 ? 2 : o == 13 ? -2 : 0);
  show[14] = unlock[14] = true;
  for (int o = 15; o <= 23; ++o) show[o] = o != 16;
  unlock[15] = true;
  if (fifteenWon) {
    win(14, 0);
    show[24] = true;
  }
  return {{"HasShowedDialogue", true},   {"LastLevelIndex", lastLevelIndex}, {"PlayerLevelShowData", show},
          {"PlayerLevelUnlockData", unlock}, {"PlayerLevelClearData", clear},  {"PlayerLevelHasCrownData", crown},
          {"PlayerBestActionCounts", best}};
}

std::string Hex(const std::uint8_t* c) {
  char s[8];
  std::snprintf(s, sizeof s, "%02x%02x%02x", c[0], c[1], c[2]);
  return s;
}

// Sprite pixels to read, as a box [x0, x1) by [y0, y1); pixels that are not fully opaque are skipped.
struct Area {
  int x0, y0, x1, y1;
};
constexpr Area kWhole{0, 0, 256, 256};
// The left and right rims of a cell frame below its flag and beside its name and par text.
constexpr Area kLeftRim{0, 10, 2, 18};
constexpr Area kRightRim{22, 10, 24, 18};
// The lower half of the selection frame: the feather hangs over its top.
constexpr Area kSelectorLowerHalf{0, 16, 32, 32};
// The middle of a map tile, clear of the cells on either side however close the columns come.
constexpr Area kTileMiddle{6, 0, 10, 16};

struct Reading {
  int samples = 0;
  int matching = 0;
  std::string firstMiss;
};

class LevelMapPictureTest : public ::testing::TestWithParam<Canvas> {
 protected:
  void SetUp() override {
    folder_ = picture_test::FreshFolder("map_picture_test_");
    sdl::DisplayOptions options;
    options.mode = sdl::RenderMode::Offscreen;
    options.reference = GetParam().size;
    ASSERT_TRUE(fonts_.ok()) << fonts_.error();
    std::string error;
    ASSERT_TRUE(canvas_.Open(options, &error)) << error;
  }
  void TearDown() override {
    scene_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The game run on the save up to its level map, and the map drawn as the window draws it.
  void DrawMap(const nlohmann::json& save, const std::string& label) {
    scene_.reset();  // one main scene at a time
    std::ofstream(folder_ / "SaveFile.json") << save.dump();
    MainScene::Options o;
    o.cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
    o.levelMapLayoutPath = MainScene::DefaultLevelMapLayoutPath();
    o.roadsPath = MainScene::DefaultRoadsPath();
    o.zonesPath = MainScene::DefaultZonesPath();
    o.saveFolder = folder_.string();
    o.realtime = true;
    o.logger = [](std::string_view) {};
    scene_ = std::make_unique<MainScene>(o);
    for (const std::string& e : scene_->errors()) ADD_FAILURE() << e;
    ASSERT_TRUE(scene_->RunUntilState("Cover", 200)) << scene_->State();
    scene_->input().PressAnyKey();
    ASSERT_TRUE(scene_->RunUntilState("LevelMap", 600)) << scene_->State();
    scene_->engine().RunFrames(60);  // the tile layers' fade-in

    sdl::Display& display = *canvas_.display;
    picture_ = std::make_unique<dungeon_app::LevelMapPicture>(display.renderer(), sprites_, canvas_.text,
                                                              display.canvasSize(), display.canvasFormat());
    std::vector<sdl::DrawnText> lines;
    image_ = picture_test::DrawRecorded(canvas_, lines, [&] {
      SDL_SetRenderDrawColor(display.renderer(), kBackground[0], kBackground[1], kBackground[2], 255);
      SDL_RenderClear(display.renderer());
      picture_->Draw(scene_->engine().scene(), scene_->levelMap(), 1.0f);
    });
    ASSERT_EQ(image_.width, GetParam().size.width);
    for (const std::string& e : sprites_.errors()) ADD_FAILURE() << e;
    picture_test::WriteIfAsked("MAP_PICTURE_DIR", std::string("picture_test_") + GetParam().name + "_" + label + ".png", image_);
  }

  LevelCell& Cell(int slot) { return *scene_->levelMap().Cell(slot); }
  static engine::Vec2 At(const engine::GameObject& go) {
    const engine::Vec3 p = go.transform().position();
    return {p.x, p.y};
  }

  // Reads the area of a sprite drawn at an object's world place and size: how many of its opaque pixels
  // show on the canvas as the sprite's colour times the tint. Every pixel read must be on the map's part
  // of the canvas, or a missing picture could pass unseen.
  Reading Read(const char* sprite, engine::Vec2 world, float scale, engine::Color tint, Area area) {
    Reading r;
    const sdl::SpriteImage* s = sprites_.Pixels(sprite);
    if (!s) {
      r.firstMiss = std::string("no sprite ") + sprite;
      return r;
    }
    const engine::Vec2 c = picture_->WorldToCanvas(world);
    const float size = static_cast<float>(picture_->zoom()) * scale;
    const int w = static_cast<int>(std::lround(s->width * size));
    const int h = static_cast<int>(std::lround(s->height * size));
    const int left = static_cast<int>(std::lround(c.x - w * 0.5f));
    const int top = static_cast<int>(std::lround(c.y - h * 0.5f));
    const int mod[3] = {static_cast<int>(tint.r * 255.0f + 0.5f), static_cast<int>(tint.g * 255.0f + 0.5f),
                        static_cast<int>(tint.b * 255.0f + 0.5f)};
    for (int y = std::max(0, area.y0); y < std::min(s->height, area.y1); ++y) {
      for (int x = std::max(0, area.x0); x < std::min(s->width, area.x1); ++x) {
        const std::uint8_t* p = s->Pixel(x, y);
        if (p[3] != 255) continue;
        // The middle of the pixel's block on the canvas.
        const int cx = left + static_cast<int>((x + 0.5f) * w / s->width);
        const int cy = top + static_cast<int>((y + 0.5f) * h / s->height);
        EXPECT_TRUE(cx >= 0 && cx < image_.width && cy >= dungeon_app::LevelMapPicture::kHeader &&
                    cy < image_.height - dungeon_app::LevelMapPicture::kFooter)
            << sprite << " pixel " << x << "," << y << " falls at " << cx << "," << cy << ", off the map's area";
        std::uint8_t want[3];
        for (int k = 0; k < 3; ++k) want[k] = static_cast<std::uint8_t>(p[k] * mod[k] / 255);
        const std::uint32_t got = image_.At(cx, cy);
        const std::uint8_t have[3] = {static_cast<std::uint8_t>(got >> 24), static_cast<std::uint8_t>(got >> 16),
                                      static_cast<std::uint8_t>(got >> 8)};
        bool same = true;
        for (int k = 0; k < 3; ++k) same = same && std::abs(have[k] - want[k]) <= kTolerance;
        ++r.samples;
        if (same) {
          ++r.matching;
        } else if (r.firstMiss.empty()) {
          r.firstMiss = std::string(sprite) + " pixel " + std::to_string(x) + "," + std::to_string(y) + " at " +
                        std::to_string(cx) + "," + std::to_string(cy) + ": " + Hex(have) + ", not " + Hex(want);
        }
      }
    }
    return r;
  }

  void ExpectDrawn(const char* sprite, engine::Vec2 world, float scale, engine::Color tint, Area area) {
    const Reading r = Read(sprite, world, scale, tint, area);
    EXPECT_GT(r.samples, 0) << sprite;
    EXPECT_EQ(r.matching, r.samples) << r.firstMiss;
  }

  sdl::SdlContext fonts_{false};  // first made, last gone: the font library outlives the text
  std::filesystem::path folder_;
  picture_test::OffscreenCanvas canvas_;
  sdl::SpriteLibrary& sprites_ = canvas_.sprites;
  std::unique_ptr<MainScene> scene_;
  std::unique_ptr<dungeon_app::LevelMapPicture> picture_;
  sdl::Image image_;
};

TEST_P(LevelMapPictureTest, EachCellShowsItsLookWhereItStands) {
  DrawMap(Save(true, kSlot14), "looks");
  if (HasFatalFailure()) return;
  // The narrow canvas must bring the columns closer, or its picture tests nothing the wide one does not.
  if (GetParam().size.width < 400) {
    EXPECT_LT(picture_->squeeze(), 0.7f);
  }
  // However close the columns come, the zone frames and roads stay on the canvas.
  const int half = 8 * picture_->zoom();
  for (const engine::TileLayer* layer : {&ZoneTileManager::Instance(&scene_->engine().scene())->tileMap,
                                         &RoadTileManager::Instance(&scene_->engine().scene())->tileMap}) {
    for (const auto& [p, tile] : *layer) {
      const int x = static_cast<int>(std::lround(picture_->WorldToCanvas({static_cast<float>(p.x), 0.0f}).x));
      EXPECT_TRUE(x - half >= 0 && x + half <= GetParam().size.width)
          << tile << " at " << p.x << "," << p.y << " is drawn from " << x - half << " to " << x + half;
    }
  }

  constexpr engine::Color kPlain = LevelCellLooks::normalColor;
  constexpr engine::Color kDimmed = LevelCellLooks::unclickableColor;
  struct Case {
    const char* what;
    int slot;
    const char* frame;  // null: nothing drawn at all
    engine::Color tint;
    const char* marker;  // the lock at the centre or the flag at the corner; null: none read
    bool bare;           // no name, no lock: the whole frame reads as drawn
  };
  const Case cases[] = {
      {"hidden", kSlot41, nullptr, kPlain, nullptr, false},
      {"shown, locked, secret", kSlotS1, "map_frame_unclickable", kDimmed, "map_lock", false},
      {"shown, locked", kSlot42, "map_frame_unclickable", kDimmed, nullptr, true},
      {"open", kSlot40, "map_frame_normal", kPlain, nullptr, false},
      {"won above par", kSlot12, "map_frame_green", kPlain, "map_flag_clear", false},
      {"won at par", kSlot13, "map_frame_golden", kPlain, "map_flag_crown", false},
      {"won below par", kSlot14, "map_frame_better", kPlain, nullptr, false},  // its sparks rise over the flag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelCell& cell = Cell(c.slot);
    const engine::Vec2 at = At(cell.gameObject());
    if (!c.frame) {
      // Every pixel of the square a frame would cover is the background.
      const engine::Vec2 p = picture_->WorldToCanvas(at);
      const int half = sprites_.Pixels("map_frame_unclickable")->width / 2 * picture_->zoom();
      const int x0 = static_cast<int>(std::lround(p.x)) - half, y0 = static_cast<int>(std::lround(p.y)) - half;
      ASSERT_TRUE(x0 >= 0 && x0 + 2 * half <= image_.width && y0 >= dungeon_app::LevelMapPicture::kHeader &&
                  y0 + 2 * half <= image_.height - dungeon_app::LevelMapPicture::kFooter);
      int drawn = 0;
      for (int y = y0; y < y0 + 2 * half; ++y) {
        for (int x = x0; x < x0 + 2 * half; ++x) drawn += image_.At(x, y) != kBackgroundPixel;
      }
      EXPECT_EQ(drawn, 0);
      continue;
    }
    ASSERT_EQ(cell.gameObject().transform().lossyScale().x, 1.0f);
    if (c.bare) {
      ExpectDrawn(c.frame, at, 1.0f, c.tint, kWhole);
    } else {
      ExpectDrawn(c.frame, at, 1.0f, c.tint, kLeftRim);
      ExpectDrawn(c.frame, at, 1.0f, c.tint, kRightRim);
    }
    if (c.marker) {
      const engine::GameObject& marker = std::string(c.marker) == "map_lock" ? *cell.lockSR : *cell.flagSR;
      ExpectDrawn(c.marker, At(marker), marker.transform().lossyScale().x, kPlain, kWhole);
    }
  }
}

TEST_P(LevelMapPictureTest, AWonBranchShowsItsRoadAndZoneFrame) {
  // "15" branches to "S1": one road tile between the two cells, and the zone frame round "S1".
  struct Case {
    const char* what;
    engine::Vec2 tile;
    const char* sprite;
    Area area;
  };
  const Case cases[] = {
      // "Horizontal" in the road table, the fifth of its pieces; its ends may pass under the cells.
      {"road", {8, -16}, "map_road_4", kTileMiddle},
      {"zone frame", {7, -18}, "map_zone_frame", kWhole},
  };
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "open, not won");
    DrawMap(Save(won, kSlot14), won ? "branch_won" : "branch_open");
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const Reading r = Read(c.sprite, c.tile, 1.0f, LevelCellLooks::normalColor, c.area);
      EXPECT_GT(r.samples, 0);
      EXPECT_EQ(r.matching, won ? r.samples : 0) << r.firstMiss;
    }
  }
}

TEST_P(LevelMapPictureTest, TheSelectionFrameStartsAroundTheSavedLevel) {
  for (const int slot : {kSlot13, kSlot40}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    DrawMap(Save(true, slot), "selected_" + std::to_string(slot));
    if (HasFatalFailure()) return;
    const engine::GameObject& selector = *scene_->levelMap().levelSelector;
    // The frame breathes, so it is read at the size it has in this frame.
    ExpectDrawn("map_selector", At(Cell(slot).gameObject()), selector.transform().lossyScale().x,
                LevelCellLooks::normalColor, kSelectorLowerHalf);
  }
}

INSTANTIATE_TEST_SUITE_P(Canvases, LevelMapPictureTest,
                         ::testing::Values(Canvas{"wide", {758, 426}}, Canvas{"narrow", {240, 426}}),
                         [](const ::testing::TestParamInfo<Canvas>& info) { return std::string(info.param.name); });

}  // namespace
