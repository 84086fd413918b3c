/*
 * Checks the sprite library from text art to drawn pixels. Small art in kArt is added under
 * made-up file names, built into a texture on a software canvas, drawn and read back, so positions
 * and colours are compared exactly. Failures such as a name clash, an unknown name or an
 * unreadable folder are expected to land in the library's error list while the library stays
 * usable. The last test loads the shipped art folder and compares sprites as pixels, without a
 * texture.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/sdl/SpriteLibrary.h"

namespace {

const char* kArt = R"(palette
. transparent
r ff0000
b 0000ff
end
frame LeftRed
rr..
rr.b
end
)";

}  // namespace

TEST(SpriteLibrary, AtlasHoldsEachSpriteAndItsMirror) {
  sdltest::SoftwareCanvas canvas({16, 8});
  sdl::SpriteLibrary lib;
  lib.AddFile(kArt, "a.sprite");
  ASSERT_TRUE(lib.BuildTexture(canvas.renderer()));
  ASSERT_TRUE(lib.errors().empty()) << lib.errors().front();
  const sdl::SpriteRegion* r = lib.Find("LeftRed");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rect.width, 4);
  EXPECT_EQ(r->rect.height, 2);

  canvas.Clear(0, 0, 0);
  // The source rectangles come from the region because the place in the texture is the library's
  // choice. The plain copy goes to x 0 and the mirrored one to x 8. Mirroring turns the row "rr.b"
  // into "b.rr", which is why blue is expected at (8, 1) and red at (11, 0).
  const SDL_Rect src{r->rect.x, r->rect.y, 4, 2};
  const SDL_Rect srcM{r->mirrored.x, r->mirrored.y, 4, 2};
  const SDL_Rect dst{0, 0, 4, 2};
  const SDL_Rect dstM{8, 0, 4, 2};
  SDL_RenderCopy(canvas.renderer(), lib.texture(), &src, &dst);
  SDL_RenderCopy(canvas.renderer(), lib.texture(), &srcM, &dstM);
  const sdl::Image img = canvas.Read();
  EXPECT_EQ(img.At(0, 0), 0xff0000ffu);
  EXPECT_EQ(img.At(2, 0), 0x000000ffu) << "transparent shows the black behind";
  EXPECT_EQ(img.At(3, 1), 0x0000ffffu);
  EXPECT_EQ(img.At(11, 0), 0xff0000ffu) << "mirrored copy";
  EXPECT_EQ(img.At(8, 1), 0x0000ffffu) << "mirrored copy";
}

TEST(SpriteLibrary, ANameTakenByAnotherFileIsReportedWithBothPlaces) {
  sdl::SpriteLibrary lib;
  lib.AddFile(kArt, "first.sprite");
  // Two blank lines in front push the frame line from 6 to 8, so the two places in the message
  // carry different line numbers and cannot be swapped unnoticed.
  lib.AddFile(std::string("\n\n") + kArt, "second.sprite");
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_EQ(lib.errors()[0], "second.sprite:8: sprite 'LeftRed' is already defined in first.sprite:6");
  EXPECT_EQ(lib.size(), 2u) << "the stand-in and the first definition";
}

TEST(SpriteLibrary, AnUnknownNameGetsTheStandInAndIsReportedOnce) {
  sdltest::SoftwareCanvas canvas({16, 16});
  sdl::SpriteLibrary lib;
  lib.AddFile(kArt, "a.sprite");
  ASSERT_TRUE(lib.BuildTexture(canvas.renderer()));
  const sdl::SpriteRegion& a = lib.FindOrMissing("NoSuchSprite");
  const sdl::SpriteRegion& b = lib.FindOrMissing("NoSuchSprite");
  // Equal addresses show that both lookups return one shared region, not two equal copies.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.rect.width, 16);
  EXPECT_EQ(lib.Find("NoSuchSprite"), nullptr);
  ASSERT_EQ(lib.errors().size(), 1u);
  EXPECT_EQ(lib.errors()[0], "sprite library: no sprite named 'NoSuchSprite'");
}

TEST(SpriteLibrary, AMissingFolderIsReportedNotFatal) {
  sdl::SpriteLibrary lib;
  lib.LoadDirectory("/nonexistent/sprites");
  ASSERT_EQ(lib.errors().size(), 1u);
  // Searching backwards from position 0 can match at the very start alone, so this is a "starts
  // with" test. Whatever follows the prefix in the message is left open.
  EXPECT_EQ(lib.errors()[0].rfind("/nonexistent/sprites: cannot read the sprite folder", 0), 0u);
}

// The shipped art: every object the dungeon draws has its frames, at its size, and no two kinds differ
// only in colour.
TEST(ShippedSprites, LoadCleanlyAndCoverEveryKind) {
  sdl::SpriteLibrary lib;
  lib.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
  // ADD_FAILURE does not end the test, so one run lists all the art errors.
  for (const auto& e : lib.errors()) ADD_FAILURE() << e;

  const std::map<std::string, int> required{
      {"Floor", 16},       {"Wall", 16},        {"Hero_Up", 16},     {"Hero_Down", 16},
      {"Hero_Left", 16},   {"Hero_Right", 16},  {"Monster_Idle_0", 16}, {"Monster_Idle_1", 16},
      {"Monster_Hit", 16}, {"LargeMonster_Idle_0", 32}, {"LargeMonster_Idle_1", 32}, {"LargeMonster_Hit", 32},
      {"Door_Closed", 16}, {"Door_Open", 16},   {"Trap_Idle", 16},   {"Trap_Fire_0", 16},
      {"Trap_Fire_1", 16}, {"Stairs", 16},      {"Goal_0", 16},      {"Goal_1", 16},
      {"Block", 16},       {"Chair", 16},       {"Sword", 16},       {"Bow", 16},
      {"Arrow_Up", 16},    {"Arrow_Down", 16},  {"Arrow_Left", 16},  {"Arrow_Right", 16},
      {"Shield", 16},      {"Glove", 16},       {"Torch_0", 16},     {"Torch_1", 16}};
  for (const auto& [name, side] : required) {
    const sdl::SpriteImage* img = lib.Pixels(name);
    // A missing frame ends the test here. The shape comparison below dereferences the same lookups
    // without a null check, so a name used there must also be in this table.
    ASSERT_NE(img, nullptr) << name;
    EXPECT_EQ(img->width, side) << name;
    EXPECT_EQ(img->height, side) << name;
  }

  // A shape is where there is ink and where the ink is dark (outlines, holes, eyes). Two kinds with the same
  // shape would be told apart by colour alone.
  auto shape = [&](const std::string& name) {
    const sdl::SpriteImage* img = lib.Pixels(name);
    std::vector<int> s;
    for (int y = 0; y < img->height; ++y) {
      for (int x = 0; x < img->width; ++x) {
        const std::uint8_t* p = img->Pixel(x, y);
        // The weights add up to 1000, which keeps luma within 0 to 255. Full red gives 76 and
        // counts as light (2), full blue gives 29 and counts as dark (1). Clear pixels are 0
        // whatever colour they hold.
        const int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        s.push_back(p[3] == 0 ? 0 : (luma < 64 ? 1 : 2));
      }
    }
    return s;
  };
  const std::vector<std::string> kinds{"Floor",       "Wall",      "Hero_Down", "Monster_Idle_0", "Door_Closed",
                                       "Door_Open",   "Trap_Idle", "Trap_Fire_0", "Stairs",       "Goal_0",
                                       "Block",       "Chair",     "Sword",     "Bow",            "Arrow_Right",
                                       "Shield",      "Glove",     "Torch_0",   "Monster_Hit"};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Starting at i + 1 takes each pair once and never sets a kind against itself.
    for (std::size_t j = i + 1; j < kinds.size(); ++j) {
      const auto a = shape(kinds[i]);
      const auto b = shape(kinds[j]);
      int differing = 0;
      // Both lists are walked by one index, so the kinds must be of equal size. Those named here
      // are all 16 by 16 in the table above, which gives 256 entries, of which at least 8 must
      // differ.
      for (std::size_t k = 0; k < a.size(); ++k) differing += a[k] != b[k];
      EXPECT_GE(differing, 8) << kinds[i] << " and " << kinds[j] << " differ only in colour";
    }
  }
}
