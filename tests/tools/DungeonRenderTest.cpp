// The dungeon-render command, run as a separate process: the picture it writes and its exit codes.
// Built only with the SDL2 front end, which the command draws with.
#ifdef TOOL_PATH_DUNGEON_RENDER
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using tooltest::ToolRun;

constexpr int kCell = 16;

ToolRun DungeonRender(const std::vector<std::string>& args) {
  return tooltest::RunTool(TOOL_PATH_DUNGEON_RENDER, args);
}

std::string Level(const std::string& name) { return std::string(TEST_DATA_DIR) + "/levels/" + name + ".txt"; }

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
  // The pixels of grid cell (x, y), row by row.
  std::vector<std::uint32_t> Cell(int x, int y, int scale) const {
    std::vector<std::uint32_t> pixels;
    const int side = kCell * scale;
    for (int py = y * side; py < (y + 1) * side; ++py) {
      for (int px = x * side; px < (x + 1) * side; ++px) pixels.push_back(At(px, py));
    }
    return pixels;
  }
};

Picture LoadPng(const fs::path& file) {
  Picture p;
  int channels = 0;
  if (unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4)) {
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
  }
  return p;
}

class DungeonRenderTool : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dungeon_render_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

// render_room is 5 by 4 cells: (2, 2) is a wall inside the room, (1, 2) and (2, 1) are floor.
TEST_F(DungeonRenderTool, DrawsTheGridWithTheGamesSprites) {
  for (int scale : {1, 2}) {
    const fs::path png = dir / ("room" + std::to_string(scale) + ".png");
    std::vector<std::string> args{Level("render_room"), "-o", png.string()};
    if (scale != 1) args.insert(args.end(), {"--scale", std::to_string(scale)});
    const ToolRun r = DungeonRender(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Picture p = LoadPng(png);
    ASSERT_EQ(p.width, 5 * kCell * scale);
    ASSERT_EQ(p.height, 4 * kCell * scale);
    EXPECT_NE(p.Cell(2, 2, scale), p.Cell(1, 2, scale)) << "scale " << scale;
    EXPECT_NE(p.Cell(2, 2, scale), p.Cell(2, 1, scale)) << "scale " << scale;
  }
  // The enlargement is whole pixels: every pixel of the larger picture repeats one of the smaller.
  const Picture one = LoadPng(dir / "room1.png");
  const Picture two = LoadPng(dir / "room2.png");
  int mismatches = 0;
  for (int y = 0; y < two.height; ++y) {
    for (int x = 0; x < two.width; ++x) mismatches += two.At(x, y) != one.At(x / 2, y / 2);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(DungeonRenderTool, ErrorsNameTheFileAndThePlace) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errPart;
  };
  const std::string room = Level("render_room");
  const std::string out = (dir / "out.png").string();
  const Case cases[] = {
      {{Level("render_bad_cell"), "-o", out}, 2, "dungeon-render: " + Level("render_bad_cell") + ":5:3: "},
      {{"/nonexistent/level.txt", "-o", out}, 2, "dungeon-render: /nonexistent/level.txt"},
      {{room}, 2, "no output file"},
      {{"-o", out}, 2, "no level file"},
      {{room, "-o"}, 2, "-o needs a value"},
      {{room, room, "-o", out}, 2, "more than one level file"},
      {{room, "-o", out, "--scale", "0"}, 2, "--scale: expected a whole number from 1 to 8, got '0'"},
      {{room, "-o", out, "--scale", "2x"}, 2, "got '2x'"},
      {{room, "-o", out, "--fast"}, 2, "unknown option --fast"},
      {{room, "-o", (dir / "missing" / "out.png").string()}, 1, (dir / "missing" / "out.png").string()},
  };
  for (const Case& c : cases) {
    const ToolRun r = DungeonRender(c.args);
    EXPECT_EQ(r.status, c.status) << c.errPart << ": " << r.err;
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.errPart;
  }
}

}  // namespace
#endif

// A disk that fills up mid-picture (a file size limit stands in for it): the tool says so and exits 1,
// and no cut-off picture is left under the name.
TEST_F(DungeonRenderTool, APictureThatCannotBeWrittenWholeFailsAndLeavesNoFile) {
  const fs::path png = dir / "full.png";
  const std::string level = Level("render_room");
  const std::string out = png.string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of killing the tool
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::execl(TOOL_PATH_DUNGEON_RENDER, TOOL_PATH_DUNGEON_RENDER, level.c_str(), "-o", out.c_str(), "--scale", "4",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(png));
  EXPECT_FALSE(fs::exists(out + ".tmp"));
  // The same command without the limit writes the picture.
  const ToolRun r = DungeonRender({level, "-o", out, "--scale", "4"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(png));
}
