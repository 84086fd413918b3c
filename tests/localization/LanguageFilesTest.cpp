// The shipped languages: every file has every phrase the game looks up, nothing more than English
// has, and the same text tokens in each phrase as English; the list gives their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "localization/LanguageList.h"
#include "platform/engine/LanguageFile.h"
#include "platform/engine/StateDataText.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::path(GAME_ASSETS_DIR) / "localization";

// A file that is unreadable or not valid JSON is recorded as a failure, yet the function still
// returns, so the caller goes on with whatever the parse left in j.
nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::string text, error;
  nlohmann::json j;
  EXPECT_TRUE(engine::ReadDataFile(path.string(), text)) << path;
  EXPECT_TRUE(engine::ParseDataText(text, j, error)) << path << ": " << error;
  return j;
}

// Every "key" of the screens' layouts.
void CollectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
  // Walks the whole tree and takes the "key" of any object stored under "text", at whatever depth.
  // A "text" that is a plain string adds nothing, and a key used on several screens is kept once.
  if (node.is_object()) {
    if (auto t = node.find("text"); t != node.end() && t->is_object() && t->contains("key")) keys.insert((*t)["key"].get<std::string>());
    for (const auto& [name, child] : node.items()) CollectKeys(child, keys);
  } else if (node.is_array()) {
    for (const auto& child : node) CollectKeys(child, keys);
  }
}

// Returns the value from the first action that has the field, in the order of the states. If none
// has it, the failure is recorded and 0 is returned, so the loops that count up to it add no keys.
int FlowField(const nlohmann::json& flow, const std::string& field) {
  for (const auto& state : flow["states"]) {
    // A state may come without actions; the empty array stands in for them so that the loop is
    // simply skipped.
    for (const auto& action : state.value("actions", nlohmann::json::array())) {
      if (action.contains(field)) return action[field].get<int>();
    }
  }
  ADD_FAILURE() << "no " << field << " in the flow";
  return 0;
}

// The keys the game asks for: the layouts', the dialogue pages', and those the code names.
std::set<std::string> LookedUpKeys() {
  // These names are kept by hand: a phrase that the code looks up by name is only checked once it
  // is added here.
  std::set<std::string> keys = {"Achieved", "AllCleared", "NotificationTitle", "NotificationMessage", "FailedHint",
                                "FullScreen", "High", "Low", "On", "Off", "LanguageName"};
  CollectKeys(ReadJson(std::filesystem::path(GAME_ASSETS_DIR) / "flow" / "game_views.json"), keys);
  CollectKeys(ReadJson(std::filesystem::path(GAME_ASSETS_DIR) / "ui" / "in_game.json"), keys);
  const nlohmann::json flow = ReadJson(std::filesystem::path(GAME_ASSETS_DIR) / "flow" / "game_flow.json");
  // The amount is a count and the keys start at 0, so an amount of 3 asks for Dialogue0, Dialogue1
  // and Dialogue2.
  for (int i = 0; i < FlowField(flow, "maxDialogueAmount"); ++i) keys.insert("Dialogue" + std::to_string(i));
  for (int i = 0; i < FlowField(flow, "maxEndDialogueAmount"); ++i) keys.insert("EndDialogue" + std::to_string(i));
  return keys;
}

// Collects the "{[...]}" parts of a phrase with their brackets. A multiset ignores order, so a
// translation may move tokens about, but it still counts repeats: a token used twice in English
// has to appear twice.
std::multiset<std::string> Tokens(const std::string& phrase) {
  std::multiset<std::string> tokens;
  for (std::size_t open = phrase.find("{["); open != std::string::npos; open = phrase.find("{[", open + 2)) {
    // In "Go {[N]}" open is 3 and close is 6, so the length 6 + 2 - 3 = 5 takes in both pairs of
    // brackets. An opening without an end stops the search and is not counted.
    const std::size_t close = phrase.find("]}", open);
    if (close == std::string::npos) break;
    tokens.insert(phrase.substr(open, close + 2 - open));
  }
  return tokens;
}

struct Loaded {
  engine::LanguageFile file;
  std::map<std::string, std::string> phrases;
};

// Loads the languages in the order of the list file. The list parser and the phrase parser write
// to the same log, so one complaint from either fails the test that called this.
std::vector<Loaded> LoadAll() {
  std::string text;
  EXPECT_TRUE(engine::ReadDataFile((kFolder / LanguageList::kFileName).string(), text));
  std::vector<std::string> problems;
  const engine::LogSink log = [&](std::string_view line) { problems.emplace_back(line); };
  const LanguageList list = ParseLanguageList(text, LanguageList::kFileName, log);
  std::vector<Loaded> all;
  for (const auto& path : OrderedLanguageFiles(kFolder, list)) {
    std::string body;
    EXPECT_TRUE(engine::ReadDataFile(path.string(), body)) << path;
    Loaded l{engine::ParseLanguageFile(body, path.string(), log), {}};
    // The copy into a map gives lookup by key and a sorted order for the reports. Inserting does
    // not overwrite, so the first of two equal keys would stay.
    l.phrases.insert(l.file.phrases.begin(), l.file.phrases.end());
    all.push_back(std::move(l));
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
  return all;
}

TEST(LanguageFiles, TheListOrdersTheShippedLanguages) {
  std::vector<std::string> names;
  for (const Loaded& l : LoadAll()) names.push_back(l.file.name);
  const std::vector<std::string> expected = {"English",  "French", "German", "Spanish", "Japanese", "Traditional Chinese",
                                             "Simplified Chinese"};
  EXPECT_EQ(names, expected);
}

TEST(LanguageFiles, EveryLanguageHasEveryPhraseWithTheSameTokens) {
  const std::vector<Loaded> all = LoadAll();
  ASSERT_FALSE(all.empty());
  // Relies on English being first in the list; the assertion after it stops the test if another
  // language would become the standard.
  const Loaded& english = all.front();
  ASSERT_EQ(english.file.name, "English");
  for (const std::string& key : LookedUpKeys()) EXPECT_TRUE(english.phrases.count(key)) << "English lacks " << key;
  std::set<std::string> names;
  for (const Loaded& l : all) {
    SCOPED_TRACE(l.file.name);
    EXPECT_TRUE(l.file.usable);
    EXPECT_EQ(l.file.problems, 0);
    EXPECT_TRUE(names.insert(l.file.name).second) << "two files name the same language";
    EXPECT_FALSE(l.file.cultures.empty());
    // This loop finds phrases that a language lacks and the last loop finds those it has beyond
    // English, so together they require equal sets of keys.
    for (const auto& [key, phrase] : english.phrases) {
      auto it = l.phrases.find(key);
      if (it == l.phrases.end()) {
        ADD_FAILURE() << "missing " << key;
        // Without this the checks below would read through the end iterator.
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_EQ(Tokens(it->second), Tokens(phrase)) << key << ": " << it->second;
    }
    for (const auto& [key, phrase] : l.phrases) EXPECT_TRUE(english.phrases.count(key)) << "extra key " << key;
  }
}

TEST(LanguageFiles, EachLanguageNamesItselfInItself) {
  std::set<std::string> shown;
  // The names must differ from one another, which catches a file copied from another language with
  // its own name left unchanged. A missing LanguageName makes at() throw.
  for (const Loaded& l : LoadAll()) EXPECT_TRUE(shown.insert(l.phrases.at("LanguageName")).second) << l.file.name;
}

// Bad entries do not spoil the list: the valid names stay in order, the repeated English is kept
// once, and a default or detection of the wrong kind falls back to empty and None.
TEST(LanguageList, BadEntriesAreNamedAndLeftOut) {
  std::vector<std::string> log;
  const LanguageList list = ParseLanguageList(
      R"({"files": ["English", "../secret", "", 3, "English", "French"], "default": 1, "detection": "Guess"})", "list.json",
      [&](std::string_view line) { log.emplace_back(line); });
  EXPECT_EQ(list.files, (std::vector<std::string>{"English", "French"}));
  EXPECT_EQ(list.defaultLanguage, "");
  EXPECT_EQ(list.detection, engine::LanguageDetection::None);
  ASSERT_EQ(log.size(), 5u);
  // The index counts the entries as written, with English at 0, so the path with a folder in it is
  // /files/1.
  EXPECT_EQ(log[0], "list.json: /files/1: expected a file name without a folder");
  EXPECT_EQ(log[4].rfind("list.json: /detection: ", 0), 0u) << log[4];
  log.clear();
  // Nested arrays hold no list at all, so the result is empty, with a single line in the log and
  // not one for each level.
  EXPECT_TRUE(ParseLanguageList("[[[[[[[[[[]]]]]]]]]]", "deep.json", [&](std::string_view line) { log.emplace_back(line); })
                  .files.empty());
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
