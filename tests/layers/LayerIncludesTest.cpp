// The layers go one way: engine <- rules (core, dungeon) <- the game's other folders <- app and tools,
// and the SDL backend reaches only the engine. This reads every quoted include of the tree and names
// the file and line of any that runs against them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder a path of the tree or an include belongs to: "dungeon", "platform/engine", "app", ...
std::string FolderOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "";
  const std::string first = path.substr(0, slash);
  if (first != "platform") return first;
  const auto second = path.find('/', slash + 1);
  return second == std::string::npos ? "" : path.substr(0, second);
}

struct Layer {
  std::set<std::string> folders;
  std::set<std::string> mayInclude;  // besides its own folders
  std::string says;                  // the rule, for the message
};

const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {{"platform/engine"}, {}, "the engine layer includes only platform/engine/"},
      {{"core", "dungeon"}, {"platform/engine"}, "the rules include only core/, dungeon/ and platform/engine/"},
      {{"platform/sdl"}, {"platform/engine"}, "the SDL backend includes only platform/engine/ and platform/sdl/"},
      {{"audio", "flow", "input", "levelmap", "localization", "mobile", "persistence", "play", "screens",
        "settings", "solver"},
       {"platform/engine", "core", "dungeon"},
       "the game's folders include the rules and the engine, never app/, tools/ or platform/sdl/"},
  };
  return layers;
}

struct Violation {
  std::string where;  // file:line
  std::string include;
  std::string rule;
};

// `root` holds src/ (and may hold app/ and tools/, which may include anything below them).
std::vector<Violation> CheckTree(const fs::path& root) {
  std::vector<Violation> found;
  const std::regex quoted(R"(^\s*#\s*include\s+"([^"]+)\")");
  const std::regex sdl(R"(^\s*#\s*include\s+<SDL)");
  for (const char* top : {"src", "app", "tools"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      const bool inSrc = rel.rfind("src/", 0) == 0;
      const std::string folder = inSrc ? FolderOf(rel.substr(4)) : top;
      const Layer* layer = nullptr;
      for (const Layer& l : Layers()) {
        if (l.folders.count(folder)) layer = &l;
      }
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::string where = rel + ":" + std::to_string(n);
        std::smatch m;
        if (std::regex_search(line, sdl) && folder != "platform/sdl" && folder != "app") {
          found.push_back({where, line, "only platform/sdl/ and app/ include SDL"});
          continue;
        }
        if (!layer || !std::regex_search(line, m, quoted)) continue;
        const std::string target = FolderOf(m[1].str());
        if (target.empty() || layer->folders.count(target) || layer->mayInclude.count(target)) continue;
        found.push_back({where, m[1].str(), layer->says});
      }
    }
  }
  return found;
}

std::string Describe(const std::vector<Violation>& found) {
  std::string text;
  for (const Violation& v : found) text += v.where + " includes \"" + v.include + "\": " + v.rule + "\n";
  return text;
}

TEST(LayerIncludes, TheTreeKeepsTheLayers) {
  const auto found = CheckTree(GAME_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

// A planted include of each kind is caught, by file and line; the includes the layers allow are not.
TEST(LayerIncludes, APlantedWrongIncludeIsNamedByFileAndLine) {
  const fs::path root = fs::temp_directory_path() / ("layer-includes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  };
  write("src/dungeon/Door.cpp", "#include \"dungeon/Door.h\"\n#include \"core/TagStrings.h\"\n#include \"audio/GameAudioManager.h\"\n");
  write("src/core/Types.h", "#pragma once\n#include \"platform/engine/Event.h\"\n#include \"play/GameManager.h\"\n");
  write("src/platform/engine/Scene.cpp", "#include \"platform/engine/Scene.h\"\n#include \"dungeon/Player.h\"\n");
  write("src/platform/sdl/Display.cpp", "#include <SDL.h>\n#include \"platform/engine/Scene.h\"\n#include \"screens/Rules.h\"\n");
  write("src/play/GameManager.cpp", "#include \"dungeon/Player.h\"\n#include \"flow/MainScene.h\"\n#include \"platform/sdl/Display.h\"\n");
  write("src/screens/Panel.cpp", "#include <SDL_ttf.h>\n");
  write("app/main.cpp", "#include <SDL.h>\n#include \"platform/sdl/Display.h\"\n#include \"play/GameManager.h\"\n");
  std::map<std::string, std::string> got;
  for (const Violation& v : CheckTree(root)) got[v.where] = v.include;
  fs::remove_all(root);
  const std::map<std::string, std::string> want = {
      {"src/dungeon/Door.cpp:3", "audio/GameAudioManager.h"},
      {"src/core/Types.h:3", "play/GameManager.h"},
      {"src/platform/engine/Scene.cpp:2", "dungeon/Player.h"},
      {"src/platform/sdl/Display.cpp:3", "screens/Rules.h"},
      {"src/play/GameManager.cpp:3", "platform/sdl/Display.h"},
      {"src/screens/Panel.cpp:1", "#include <SDL_ttf.h>"},
  };
  EXPECT_EQ(got, want);
}

}  // namespace
