// A headless session is a value of its thread: the game's callbacks, registries and other mutable
// statics are per thread, so sessions on different threads never meet. This names any mutable static
// of the game code that is shared by the whole process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Class statics and namespace variables declared `inline` that are neither constant nor per thread.
std::vector<std::string> SharedStatics(const fs::path& src) {
  const std::regex declaration(R"(^\s*(static\s+)?inline\s+(?!constexpr|const\b|thread_local)[\w:<>,\s\*&()]+?\s+\w+\s*(=[^=].*|\{.*\})?;)");
  const std::regex function(R"(\w+\s*\([^)]*\)\s*(const\s*)?(override\s*)?(\{|;))");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    if (rel.rfind("platform/", 0) == 0) continue;  // the engine's objects live in the session's Engine
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (!std::regex_search(line, declaration)) continue;
      // A function declared inline (`inline void Play(...)`), not a variable; std::function<void()> is.
      std::string withoutTemplates = std::regex_replace(line, std::regex(R"(<[^;=]*>)"), "<>");
      if (std::regex_search(withoutTemplates, function)) continue;
      found.push_back("src/" + rel + ":" + std::to_string(n) + ": " + line);
    }
  }
  return found;
}

TEST(PerThreadState, TheGameCodeHasNoStaticSharedByThreads) {
  const auto found = SharedStatics(fs::path(GAME_SOURCE_DIR) / "src");
  std::string text;
  for (const std::string& f : found) text += f + "\n";
  EXPECT_TRUE(found.empty()) << "make these thread_local (or constant):\n" << text;
}

TEST(PerThreadState, APlantedSharedStaticIsNamed) {
  const fs::path root = fs::temp_directory_path() / ("per-thread-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  fs::create_directories(root / "play");
  std::ofstream(root / "play/Manager.h") << "class M {\n"
                                            "  static inline engine::Event<int> Shared;\n"
                                            "  static inline thread_local engine::Event<int> Fine;\n"
                                            "  static inline const std::string kName = \"x\";\n"
                                            "  static inline std::function<void()> Hook;\n"
                                            "  static inline int Count() { return 1; }\n"
                                            "};\n"
                                            "inline int counter = 0;\n"
                                            "inline void Play(int sound) { }\n";
  std::vector<std::string> lines;
  for (const std::string& f : SharedStatics(root)) lines.push_back(f.substr(0, f.find(": ")));
  fs::remove_all(root);
  EXPECT_EQ(lines, (std::vector<std::string>{"src/play/Manager.h:2", "src/play/Manager.h:5", "src/play/Manager.h:8"}));
}

}  // namespace
