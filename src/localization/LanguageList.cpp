/*
 * Reads the JSON list that names the languages, their order, the default and the way to detect
 * one, then puts the language files of a folder in that order. Parsing is lenient: a bad field is
 * logged and keeps its default while the others are still read. The list only sets the order, so a
 * file it does not name still appears, after the named ones.
 */
#include "localization/LanguageList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonNesting.h"
#include "platform/engine/StateDataText.h"

namespace {
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxFiles = 64;

// Matches the exact spelling, case included; an unknown name returns false and leaves out as it
// was.
bool ReadDetection(const std::string& name, engine::LanguageDetection& out) {
  using engine::LanguageDetection;
  if (name == "None") out = LanguageDetection::None;
  else if (name == "SystemLanguage") out = LanguageDetection::SystemLanguage;
  else if (name == "CurrentCulture") out = LanguageDetection::CurrentCulture;
  else if (name == "CurrentUICulture") out = LanguageDetection::CurrentUICulture;
  else return false;
  return true;
}
}  // namespace

LanguageList ParseLanguageList(std::string_view text, std::string_view source, const engine::LogSink& log) {
  LanguageList list;
  // The sink may be empty, in which case problems are dropped silently.
  auto problem = [&](std::string_view place, std::string_view what) {
    if (log) log(std::string(source) + ": " + std::string(place) + ": " + std::string(what));
  };
  // Checked on the raw text, before the parser has to follow the nesting.
  if (const std::size_t deep = engine::FirstTooDeep(text, kMaxDepth); deep != std::string_view::npos) {
    problem("byte " + std::to_string(deep), "nested too deeply");
    return list;
  }
  nlohmann::json j;
  std::string error;
  if (!engine::ParseDataText(text, j, error)) {
    problem(error, "not valid JSON");
    return list;
  }
  if (!j.is_object()) {
    problem("/", "expected an object");
    return list;
  }
  if (auto it = j.find("files"); it != j.end()) {
    if (!it->is_array()) {
      problem("/files", "expected an array of file names");
    } else {
      for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& f = (*it)[i];
        const std::string place = "/files/" + std::to_string(i);
        // The limit counts names kept, not entries read, so refused and repeated entries before it
        // use up no room.
        if (list.files.size() >= kMaxFiles) {
          problem(place, "more than " + std::to_string(kMaxFiles) + " languages; the rest are left out");
          break;
        }
        // An entry that is not a string becomes an empty name, which the next test refuses.
        const std::string name = f.is_string() ? f.get<std::string>() : std::string();
        // A bare name only: the list never reaches outside its folder.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
          problem(place, "expected a file name without a folder");
          continue;
        }
        if (std::find(list.files.begin(), list.files.end(), name) == list.files.end()) list.files.push_back(name);
      }
    }
  }
  if (auto it = j.find("default"); it != j.end()) {
    if (it->is_string()) list.defaultLanguage = it->get<std::string>();
    else problem("/default", "expected a language name");
  }
  if (auto it = j.find("detection"); it != j.end()) {
    if (!it->is_string() || !ReadDetection(it->get<std::string>(), list.detection)) {
      problem("/detection", "expected None, SystemLanguage, CurrentCulture or CurrentUICulture");
    }
  }
  return list;
}

std::vector<std::filesystem::path> OrderedLanguageFiles(const std::filesystem::path& folder, const LanguageList& list) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // The error_code form makes a missing folder give an empty result instead of an exception.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return found;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == LanguageList::kFileName) continue;
    if (!entry.is_regular_file(ec)) continue;
    found.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the unlisted files come out the same way each
  // time.
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> ordered;
  for (const std::string& name : list.files) {
    // Names are compared without the extension, so "en" picks en.json. A listed name with no file
    // is skipped.
    auto it = std::find_if(found.begin(), found.end(), [&](const auto& p) { return p.stem() == name; });
    if (it == found.end()) continue;
    ordered.push_back(*it);
    // Removing the match keeps it from being added again below. With a, b and c found and c, a
    // listed, the result is c, a, b.
    found.erase(it);
  }
  ordered.insert(ordered.end(), found.begin(), found.end());
  return ordered;
}
