// Runs the game's executable the way a player or a script would, and checks the pictures it writes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "platform/sdl/SpriteLibrary.h"

namespace {

// The suite runs the executable of its own build, or the one the environment names (the other
// platforms' executables of the same build).
std::string DungeonPath() {
  const char* other = std::getenv("DUNGEON_EXECUTABLE");
  return other && *other ? std::string("'") + other + "'" : std::string(DUNGEON_PATH);
}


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
    // Runs of one process take turns through their own few numbers, since a server just stopped may still
    // hold its number for a moment.
    static int runs = 0;
    const int number = 100 + (::getpid() % 1000) * 8 + (runs++ % 8);
    if (x11) prefix.replace(prefix.find("xvfb-run -a"), 11, "xvfb-run -a -n " + std::to_string(number));
    // Other tests of this binary may have set SDL's video driver in the environment the game inherits.
    const std::string cmd = prefix + " env " + (x11 ? "-u SDL_VIDEODRIVER " : "") +
                            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=" + (x11 ? "0 " : "1 ") +
                            DungeonPath() +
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
  // Frames count from the main scene's start; by 90 the splash's black cover has faded off the cover.
  ASSERT_EQ(Run(GetParam().prefix,
                std::string(GetParam().args) + " --windowed 800x450 --screenshot " + png.string() + " --at-frame 90"),
            0)
      << output;
  const Picture pic = Load(png);
  ASSERT_TRUE(pic.rgba) << "no readable PNG; game said: " << output;
  EXPECT_EQ(pic.width, 800);
  EXPECT_EQ(pic.height, 450);
  // 800x450 takes the 758x426 picture once, centred: bars of 21 and 12 pixels.
  EXPECT_EQ(pic.At(10, 225), 0x000000ffu) << "left bar";
  EXPECT_EQ(pic.At(400, 5), 0x000000ffu) << "top bar";
  // The title picture hangs 56 pixels below the canvas's top edge, centred.
  ExpectSpriteAt(pic, "ui_title", 21 + 379 - 120, 12 + 56);
}

INSTANTIATE_TEST_SUITE_P(Sdl, DungeonWindow,
                         testing::Values(Driver{"Xvfb", "xvfb-run -a -s '-screen 0 1280x1024x24'", ""},
                                         // Mesa's GL on the processor: the path a GPU would take.
                                         Driver{"XvfbGl", "xvfb-run -a -s '-screen 0 1280x1024x24'",
                                                "--renderer accelerated"},
                                         Driver{"Dummy", "env SDL_VIDEODRIVER=dummy", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level play: a script leaves the title, plays a small level file to its end and photographs it. The level
// is 5 by 3 cells, so the front end zooms it 4 times; cell (x, y) has its centre at canvas
// (379 + (x - 2) * 64, 213 + (y - 1) * 64) on the 758 by 426 canvas of an 800 by 450 window.
struct LevelRun {
  const char* name;
  const char* prefix;
  const char* args;
  int barX;  // where the canvas starts in the picture
  int barY;
};

void PrintTo(const LevelRun& r, std::ostream* os) { *os << r.name; }

class DungeonLevel : public DungeonExe, public testing::WithParamInterface<LevelRun> {
 protected:
  static constexpr int kZoom = 4;
  static int CellLeft(int x) { return 379 + (x - 2) * 64 - 32; }
  static int CellTop(int y) { return 213 + (y - 1) * 64 - 32; }

  // Wrong pixels of the sprite drawn kZoom times with its top-left corner at (x, y) in canvas pixels.
  int Mismatches(const Picture& pic, const std::string& name, int x, int y, int* checked = nullptr) {
    const sdl::SpriteImage* img = library().Pixels(name);
    if (!img) return -1;
    int opaque = 0;
    int wrong = 0;
    for (int sy = 0; sy < img->height; ++sy) {
      for (int sx = 0; sx < img->width; ++sx) {
        const std::uint8_t* p = img->Pixel(sx, sy);
        if (p[3] != 255) continue;
        const std::uint32_t want = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (p[2] << 8) | 0xffu;
        ++opaque;
        wrong += pic.At(GetParam().barX + x + sx * kZoom + kZoom / 2, GetParam().barY + y + sy * kZoom + kZoom / 2) != want;
      }
    }
    if (checked) *checked = opaque;
    return wrong;
  }

  // The hero idles between two frames; either may be on screen.
  void ExpectHeroAt(const Picture& pic, int cellX, int cellY) {
    const int a = Mismatches(pic, "hero_Empty_idle_down_0", CellLeft(cellX), CellTop(cellY));
    const int b = Mismatches(pic, "hero_Empty_idle_down_1", CellLeft(cellX), CellTop(cellY));
    EXPECT_EQ(std::min(a, b), 0) << "hero at cell " << cellX << "," << cellY;
  }

  void ExpectColour(const Picture& pic, int x, int y, std::uint32_t rgba, const char* what) {
    EXPECT_EQ(pic.At(GetParam().barX + x, GetParam().barY + y), rgba) << what;
  }

  int Play(const std::string& grid, const std::string& script) {
    std::ofstream(dir / "level.txt") << "name: T\nexit: RightUp\ngrid:\n" << grid;
    std::ofstream(dir / "play.txt") << script;
    return Run(GetParam().prefix, std::string(GetParam().args) + " --windowed 800x450 --level " +
                                      (dir / "level.txt").string() + " --input-script " + (dir / "play.txt").string());
  }

  sdl::SpriteLibrary& library() {
    if (!libLoaded_) lib_.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
    libLoaded_ = true;
    return lib_;
  }

 private:
  sdl::SpriteLibrary lib_;
  bool libLoaded_ = false;
};

// The card's frame (gold when cleared, red when failed) runs along the edge of a 260 by 76 box centred
// on the canvas; inside it is filled dark.
constexpr int kCardLeft = 379 - 130;
constexpr int kCardTop = 213 - 38;

TEST_P(DungeonLevel, WalkToTheGoalIsDrawnWhereTheWorldSaysAndEndsOnTheClearedCard) {
  if (std::string(GetParam().prefix).find("xvfb") != std::string::npos && !HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  const std::string shots = dir.string() + "/";
  ASSERT_EQ(Play("#####\n#@.G#\n#####\n",
                 "1 press Select     ; leave the title\n"
                 "20 screenshot " + shots + "start.png\n"
                 "21 press Horizontal 1\n"
                 "160 screenshot " + shots + "end.png\n"
                 "161 quit\n"),
            0)
      << output;
  const Picture start = Load(dir / "start.png");
  ASSERT_TRUE(start.rgba) << output;
  ExpectHeroAt(start, 1, 1);
  for (const auto& [x, y] : {std::pair{0, 0}, {4, 0}, {0, 1}, {4, 1}, {2, 2}}) {
    int opaque = 0;
    EXPECT_EQ(Mismatches(start, "wall", CellLeft(x), CellTop(y), &opaque), 0) << "wall at " << x << "," << y;
    EXPECT_GT(opaque, 200);
  }
  EXPECT_EQ(Mismatches(start, "floor", CellLeft(2), CellTop(1)), 0) << "the floor the hero will cross";
  EXPECT_NE(start.At(GetParam().barX + kCardLeft, GetParam().barY + kCardTop), 0xf4d050ffu) << "no card yet";

  const Picture end = Load(dir / "end.png");
  ASSERT_TRUE(end.rgba) << output;
  ExpectColour(end, kCardLeft, kCardTop, 0xf4d050ffu, "the cleared card's gold frame");
  ExpectColour(end, kCardLeft + 259, kCardTop + 75, 0xf4d050ffu, "the cleared card's gold frame");
  ExpectColour(end, kCardLeft + 5, kCardTop + 5, 0x181428ffu, "the card's fill");
}

INSTANTIATE_TEST_SUITE_P(Sdl, DungeonLevel,
                         testing::Values(LevelRun{"Headless", "env -u DISPLAY SDL_VIDEODRIVER=none", "--headless", 0, 0},
                                         LevelRun{"Dummy", "env SDL_VIDEODRIVER=dummy", "", 21, 12},
                                         LevelRun{"Xvfb", "xvfb-run -a -s '-screen 0 1280x1024x24'", "", 21, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

class DungeonLevelHeadless : public DungeonLevel {};

// A trap ends the level on the failed card; a restart puts the hero back at its start without a card.
TEST_P(DungeonLevelHeadless, TrapFailsAndRestartBuildsTheLevelAgain) {
  const std::string shots = dir.string() + "/";
  ASSERT_EQ(Play("#####\n#@T.#\n##G##\n",
                 "1 press Select\n"
                 "21 press Horizontal 1\n"
                 "160 screenshot " + shots + "failed.png\n"
                 "161 press Restart\n"
                 "200 screenshot " + shots + "again.png\n"
                 "201 quit\n"),
            0)
      << output;
  const Picture failed = Load(dir / "failed.png");
  ASSERT_TRUE(failed.rgba) << output;
  ExpectColour(failed, kCardLeft, kCardTop, 0xc83c3cffu, "the failed card's red frame");
  const Picture again = Load(dir / "again.png");
  ASSERT_TRUE(again.rgba) << output;
  ExpectHeroAt(again, 1, 1);
  EXPECT_NE(again.At(kCardLeft, kCardTop), 0xc83c3cffu) << "the card is gone";
}

INSTANTIATE_TEST_SUITE_P(Sdl, DungeonLevelHeadless,
                         testing::Values(LevelRun{"Headless", "env -u DISPLAY SDL_VIDEODRIVER=none", "--headless", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole game as a new player meets it: the splash, the cover, the opening dialogue, and the first
// level (8 by 5 cells, so drawn 4 times over: cell (x, y) has its centre at canvas
// (379 + (x - 3.5) * 64, 213 + (y - 2) * 64)) played to its stairs and the cleared screen.
class DungeonGame : public DungeonLevel {
 protected:
  static int Left(int x) { return 379 + (x * 64 - 224) - 32; }
  static int Top(int y) { return 213 + (y - 2) * 64 - 32; }
};

TEST_P(DungeonGame, FromTheCoverThroughTheFirstLevelToTheClearedScreen) {
  if (std::string(GetParam().prefix).find("xvfb") != std::string::npos && !HaveXvfb()) GTEST_SKIP() << "no xvfb-run";
  const std::string shots = dir.string() + "/";
  std::ofstream(dir / "play.txt")
      << "; the cover waits a second in its first state, the dialogue opens behind a wipe\n"
         "70 press Select\n"
         "200 screenshot " + shots + "dialogue.png\n"
         "200 press Select\n210 press Select  ; a press completes a page, the next turns it\n"
         "220 press Select\n230 press Select\n240 press Select\n250 press Select\n260 press Select\n"
         "270 press Select\n280 press Select\n290 press Select  ; the last page opens the first level\n"
         "420 screenshot " + shots + "level.png\n"
         "430 press Horizontal 1   ; to the sword\n"
         "480 press Vertical -1\n"
         "520 press SwitchNext     ; the sword in hand\n"
         "540 press Horizontal -1  ; the monster falls and the door opens\n"
         "600 press SwitchPrevious ; bare hands again\n"
         "620 press Horizontal -1  ; out to the stairs\n"
         "760 screenshot " + shots + "cleared.png\n"
         "770 quit\n";
  ASSERT_EQ(Run(GetParam().prefix, std::string(GetParam().args) + " --windowed 800x450 --input-script " +
                                       (dir / "play.txt").string()),
            0)
      << output;

  const Picture dialogue = Load(dir / "dialogue.png");
  ASSERT_TRUE(dialogue.rgba) << output;
  // The dialogue's panel, framed, over the closed iris.
  ExpectColour(dialogue, 379, 253 - 46, 0x8a7a5affu, "the dialogue panel's frame");
  ExpectColour(dialogue, 10, 10, 0x000000ffu, "the iris is closed around the dialogue");

  const Picture level = Load(dir / "level.png");
  ASSERT_TRUE(level.rgba) << output;
  const int a = Mismatches(level, "hero_Empty_idle_down_0", Left(1), Top(1));
  const int b = Mismatches(level, "hero_Empty_idle_down_1", Left(1), Top(1));
  EXPECT_EQ(std::min(a, b), 0) << "the hero at its start";
  for (const auto& [x, y] : {std::pair{0, 0}, {7, 0}, {0, 2}, {3, 2}, {5, 2}, {0, 4}, {7, 4}}) {
    int opaque = 0;
    EXPECT_EQ(Mismatches(level, "wall", Left(x), Top(y), &opaque), 0) << "wall at " << x << "," << y;
    EXPECT_GT(opaque, 200);
  }
  EXPECT_EQ(Mismatches(level, "floor", Left(3), Top(1)), 0) << "the corridor's floor";

  const Picture cleared = Load(dir / "cleared.png");
  ASSERT_TRUE(cleared.rgba) << output;
  // The cleared panel (220 by 146, centred) has a one-pixel gold frame.
  ExpectColour(cleared, 379 - 110, 213, 0xf4d050ffu, "the cleared panel's left edge");
  ExpectColour(cleared, 379 + 109, 213, 0xf4d050ffu, "the cleared panel's right edge");
  ExpectColour(cleared, 379, 213 - 73, 0xf4d050ffu, "the cleared panel's top edge");
  // The win reached the save file in the folder the command line gave.
  std::ifstream in(dir / "save" / "SaveFile.json");
  const nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(save.is_object()) << output;
  EXPECT_EQ(save.value("HasShowedDialogue", false), true);
  ASSERT_TRUE(save.contains("PlayerBestActionCounts")) << save.dump();
  EXPECT_EQ(save["PlayerBestActionCounts"][0], 4) << "level 1 won in its four actions";
}

INSTANTIATE_TEST_SUITE_P(Sdl, DungeonGame,
                         testing::Values(LevelRun{"Headless", "env -u DISPLAY SDL_VIDEODRIVER=none", "--headless", 0, 0},
                                         LevelRun{"Dummy", "env SDL_VIDEODRIVER=dummy", "", 21, 12},
                                         LevelRun{"Xvfb", "xvfb-run -a -s '-screen 0 1280x1024x24'", "", 21, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// Holding reset on the level map wipes the progress and builds the main scene afresh: the cover again, and
// the input script's timeline carries on through the new scene.
TEST_F(DungeonExe, AHeldResetWipesTheProgressAndStartsAgainFromTheCover) {
  std::ofstream(dir / "reset.txt") << "70 press Select\n200 press Select\n210 press Select\n220 press Select\n"
                                      "230 press Select\n240 press Select\n250 press Select\n260 press Select\n"
                                      "270 press Select\n280 press Select\n290 press Select\n430 press Horizontal 1\n"
                                      "480 press Vertical -1\n520 press SwitchNext\n540 press Horizontal -1\n"
                                      "600 press SwitchPrevious\n620 press Horizontal -1\n"
                                      "780 press Back       ; from the cleared screen to the map\n"
                                      "900 hold Reset 40\n"
                                      "1100 screenshot " << (dir / "again.png").string() << "\n"
                                      "1101 quit\n";
  const fs::path save = dir / "save" / "SaveFile.json";
  ASSERT_EQ(Run("env -u DISPLAY SDL_VIDEODRIVER=none",
                "--headless --windowed 800x450 --input-script " + (dir / "reset.txt").string()),
            0)
      << output;
  const Picture again = Load(dir / "again.png");
  ASSERT_TRUE(again.rgba) << output;
  ExpectSpriteAt(again, "ui_title", 379 - 120, 56);
  std::ifstream in(save);
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  const bool cleared = data.is_object() && data.contains("PlayerLevelClearData") && data["PlayerLevelClearData"][0] == true;
  EXPECT_FALSE(cleared) << "the first level's win is gone: " << data.dump();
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

// Every sprite the dungeon's objects and animation states name is drawn in the sprite files.
TEST_F(DungeonExe, EverySpriteTheDungeonUsesExists) {
  EXPECT_EQ(Run("env SDL_VIDEODRIVER=dummy", "--check-sprites"), 0) << output;
  EXPECT_NE(output.find(" 0 missing"), std::string::npos) << output;
  EXPECT_EQ(output.find("no sprite"), std::string::npos) << output;
}

// --level with a level file that does not load comes back to the title, which names the file and the
// place; a turn loop that does not load is fatal: the picture says why and the exit status is 1.
TEST_F(DungeonExe, LevelModeWithBrokenDataSaysWhereAndFailsOnlyWithoutATurnLoop) {
  std::ofstream(dir / "good.txt") << "name: T\nexit: RightUp\ngrid:\n#####\n#@.G#\n#####\n";
  std::ofstream(dir / "broken.txt") << "name: B\ngrid:\n#####\n#@.X#\n#####\n";
  std::ofstream(dir / "loop.json") << "{ \"start\": \"LoadLevel\",\n  \"states\": [";
  const std::string shot = (dir / "shot.png").string();
  std::ofstream(dir / "play.txt") << "1 press Select\n20 screenshot " << shot << "\n21 quit\n";
  const std::string script = " --input-script " + (dir / "play.txt").string();
  struct Case {
    const char* name;
    std::string args;
    int status;
    std::string said;  // on the error stream
  };
  const Case cases[] = {
      {"a broken level", "--level " + (dir / "broken.txt").string() + script, 0, (dir / "broken.txt").string() + ":4:4: "},
      {"a broken turn loop", "--level " + (dir / "good.txt").string() + " --turn-loop " + (dir / "loop.json").string() + script,
       1, (dir / "loop.json").string() + ": line 2, column"},
      {"a broken turn loop, no picture", "--level " + (dir / "good.txt").string() + " --turn-loop " + (dir / "loop.json").string(),
       1, "no level can be played: the turn loop is broken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(shot);
    EXPECT_EQ(Run("env -u DISPLAY SDL_VIDEODRIVER=none", "--headless " + c.args), c.status << 8) << output;
    EXPECT_NE(output.find(c.said), std::string::npos) << output;
    if (c.args.find("--input-script") != std::string::npos) {
      EXPECT_TRUE(Load(shot).rgba) << "the picture is written";
    }
  }
  // The same level with the shipped turn loop plays.
  EXPECT_EQ(Run("env -u DISPLAY SDL_VIDEODRIVER=none", "--headless --level " + (dir / "good.txt").string() + script), 0) << output;
}

// A disk that fills up mid-picture (a file size limit stands in for it): --screenshot says so, exits 1
// and leaves no cut-off picture under the name.
TEST_F(DungeonExe, AScreenshotThatCannotBeWrittenWholeFails) {
  const fs::path png = dir / "full.png";
  const char* other = std::getenv("DUNGEON_EXECUTABLE");
  const std::string exe = other && *other ? other : DUNGEON_PATH;
  const std::vector<std::string> args = {exe, "--headless", "--save-dir", (dir / "save").string(), "--screenshot",
                                         png.string(), "--at-frame", "120"};
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing the game
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::unsetenv("DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "none", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 1) << said;
  EXPECT_NE(said.find("cannot write " + png.string() + ".tmp: File too large"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(png));
  EXPECT_FALSE(fs::exists(png.string() + ".tmp"));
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
