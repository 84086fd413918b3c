// Runs the game's executable the way a player or a script would, and checks the pictures it writes.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/sdl/SpriteLibrary.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0;
  int height = 0;
  std::shared_ptr<unsigned char> rgba;
  std::uint32_t At(int x, int y) const {
    const unsigned char* p = rgba.get() + (static_cast<std::size_t>(y) * width + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
};

Picture Load(const fs::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
  if (data) p.rgba.reset(data, [](unsigned char* d) { std::free(d); });
  return p;
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class DungeonExe : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dungeon_exe_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game with its sound on SDL's dummy driver (so the headless mixer) and a private save folder.
  // Leaks are checked except under a real X server, whose GL driver and D-Bus client keep theirs.
  int Run(std::string prefix, const std::string& args) {
    const bool x11 = prefix.find("xvfb") != std::string::npos;
    // xvfb-run -a looks for a free display from its start number up, racing other runs that start at the
    // same number; starting from one of our own makes a clash unlikely.
    if (x11) prefix.replace(prefix.find("xvfb-run -a"), 11, "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 5000));
    const std::string cmd = prefix + " env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=" + (x11 ? "0 " : "1 ") +
                            DUNGEON_PATH +
                            " --save-dir " + (dir / "save").string() + " " + args + " >" + (dir / "log.txt").string() +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream log(dir / "log.txt");
    output.assign(std::istreambuf_iterator<char>(log), {});
    return rc;
  }

  // Every opaque pixel of the sprite, drawn 1:1 with its top-left corner at (x, y).
  void ExpectSpriteAt(const Picture& pic, const std::string& name, int x, int y) {
    sdl::SpriteLibrary lib;
    lib.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
    const sdl::SpriteImage* img = lib.Pixels(name);
    ASSERT_NE(img, nullptr) << name;
    int checked = 0;
    int wrong = 0;
    for (int sy = 0; sy < img->height; ++sy) {
      for (int sx = 0; sx < img->width; ++sx) {
        const std::uint8_t* p = img->Pixel(sx, sy);
        if (p[3] != 255) continue;
        const std::uint32_t want = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (p[2] << 8) | 0xffu;
        ++checked;
        wrong += pic.At(x + sx, y + sy) != want;
      }
    }
    EXPECT_GT(checked, 50) << name;
    EXPECT_EQ(wrong, 0) << name << " at " << x << "," << y;
  }

  fs::path dir;
  std::string output;
};

struct Driver {
  const char* name;
  const char* prefix;
  const char* args;
};

void PrintTo(const Driver& d, std::ostream* os) { *os << d.name; }

class DungeonWindow : public DungeonExe, public testing::WithParamInterface<Driver> {};

TEST_P(DungeonWindow, ScreenshotIsTheWholeWindow) {
  if (std::string(GetParam().prefix).find("xvfb") != std::string::npos && !HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  const fs::path png = dir / "shot.png";
  ASSERT_EQ(Run(GetParam().prefix,
                std::string(GetParam().args) + " --windowed 800x450 --screenshot " + png.string() + " --at-frame 5"),
            0)
      << output;
  const Picture pic = Load(png);
  ASSERT_TRUE(pic.rgba) << "no readable PNG; game said: " << output;
  EXPECT_EQ(pic.width, 800);
  EXPECT_EQ(pic.height, 450);
  // 800x450 takes the 758x426 picture once, centred: bars of 21 and 12 pixels.
  EXPECT_EQ(pic.At(10, 225), 0x000000ffu) << "left bar";
  EXPECT_EQ(pic.At(400, 5), 0x000000ffu) << "top bar";
  EXPECT_NE(pic.At(400, 12 + 213 - 72 + 8), 0x000000ffu) << "the title card's wall band";
}

INSTANTIATE_TEST_SUITE_P(Sdl, DungeonWindow,
                         testing::Values(Driver{"Xvfb", "xvfb-run -a -s '-screen 0 1280x1024x24'", ""},
                                         // Mesa's GL on the processor: the path a GPU would take.
                                         Driver{"XvfbGl", "xvfb-run -a -s '-screen 0 1280x1024x24'",
                                                "--renderer accelerated"},
                                         Driver{"Dummy", "env SDL_VIDEODRIVER=dummy", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script leaves the title card and walks the hero one cell right; the pictures show it where it stands.
TEST_F(DungeonExe, ScriptedWalkIsDrawnWhereTheWorldPutsTheHero) {
  std::ofstream(dir / "walk.txt") << "; leave the title, look, step right, look again\n"
                                     "1 press Select\n"
                                     "10 screenshot " << (dir / "before.png").string() << "\n"
                                     "12 press Horizontal 1\n"
                                     "30 screenshot " << (dir / "after.png").string() << "\n"
                                     "31 quit\n";
  ASSERT_EQ(Run("env SDL_VIDEODRIVER=dummy", "--windowed 800x450 --input-script " + (dir / "walk.txt").string()), 0)
      << output;
  // The hero starts at world (-1, 0): canvas (379 - 16 - 8, 213 - 8), plus the window's bars (21, 12).
  const Picture before = Load(dir / "before.png");
  ASSERT_TRUE(before.rgba) << output;
  ExpectSpriteAt(before, "Hero_Down", 21 + 355, 12 + 205);
  ExpectSpriteAt(before, "Floor", 21 + 371, 12 + 205);
  const Picture after = Load(dir / "after.png");
  ASSERT_TRUE(after.rgba) << output;
  ExpectSpriteAt(after, "Hero_Right", 21 + 371, 12 + 205);
  ExpectSpriteAt(after, "Floor", 21 + 355, 12 + 205);
}

TEST_F(DungeonExe, HeadlessRunsWithoutAWindowAndStillTakesPictures) {
  const fs::path png = dir / "headless.png";
  ASSERT_EQ(Run("env -u DISPLAY SDL_VIDEODRIVER=none",
                "--headless --windowed 1080x1920 --screenshot " + png.string() + " --at-frame 600"),
            0)
      << output;
  const Picture pic = Load(png);
  ASSERT_TRUE(pic.rgba) << output;
  EXPECT_EQ(pic.width, 240) << "headless pictures are the canvas itself";
  EXPECT_EQ(pic.height, 426);
}

TEST_F(DungeonExe, BadInputIsReportedNotCrashedOn) {
  std::ofstream(dir / "bad.txt") << "5 press\n7 screenshot\n";
  EXPECT_EQ(Run("env SDL_VIDEODRIVER=dummy", "--headless --input-script " + (dir / "bad.txt").string()), 2 << 8);
  EXPECT_NE(output.find("bad.txt:2: screenshot needs a file name"), std::string::npos) << output;
  EXPECT_NE(output.find("bad.txt:1:"), std::string::npos) << output;
  EXPECT_EQ(Run("", "--windowed 12"), 2 << 8);
  EXPECT_NE(output.find("--windowed 12: expected WIDTHxHEIGHT"), std::string::npos) << output;
}

}  // namespace
