// Data the game cannot run without (the flow's wiring, the level catalogue) broken in the ways a player's
// copy can be: the main scene says which file and where, as a fatal problem, and nothing is thrown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/MainScene.h"
#include "platform/engine/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

std::string Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

}  // namespace

TEST(BrokenGameData, TheFlowOrTheCatalogueBrokenIsFatalAndNamed) {
  const engine::ScratchFolder scratch("broken-data");
  ASSERT_FALSE(scratch.path().empty());
  const std::string catalogue = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
  const std::string folder = (scratch.path() / "a-folder.json").string();
  fs::create_directory(folder);
  struct Case {
    const char* name;
    std::string flow;       // empty: the shipped one
    std::string catalogue;  // empty: the shipped one
    std::string expected;   // the first fatal problem starts with this
  };
  const Case cases[] = {
      {"flow is a folder", folder, "", folder + ": is a directory, not a file"},
      {"flow cut short", Write(scratch.path() / "cut.json", "{ \"start\": \"Wait\",\n  \"states\": ["),
       "", (scratch.path() / "cut.json").string() + ": line 2, column"},
      {"flow nested too deep", Write(scratch.path() / "deep.json", "{\"states\": " + std::string(100000, '[')), "",
       (scratch.path() / "deep.json").string() + ": line 1, column 75: nested deeper than 64 levels"},
      {"flow missing", (scratch.path() / "none.json").string(), "", (scratch.path() / "none.json").string() + ": cannot be read: no such file"},
      {"catalogue is a folder", "", folder, folder + ": is a directory, not a file"},
      {"catalogue is a device", "", "/dev/zero", "/dev/zero: is not a regular file (a device or a pipe)"},
      {"catalogue not JSON", "", Write(scratch.path() / "cat.json", "levels: 1"), (scratch.path() / "cat.json").string() + ": not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainScene::Options o;
    o.cataloguePath = c.catalogue.empty() ? catalogue : c.catalogue;
    if (!c.flow.empty()) o.flowPath = c.flow;
    o.saveFolder = (scratch.path() / "save").string();
    o.logger = [](std::string_view) {};
    MainScene scene(o);
    ASSERT_FALSE(scene.fatalErrors().empty());
    EXPECT_EQ(scene.fatalErrors().front().rfind(c.expected, 0), 0u) << scene.fatalErrors().front();
  }
  MainScene::Options shipped;
  shipped.cataloguePath = catalogue;
  shipped.saveFolder = (scratch.path() / "save").string();
  shipped.logger = [](std::string_view) {};
  EXPECT_TRUE(MainScene(shipped).fatalErrors().empty());
}
