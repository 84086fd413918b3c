#pragma once
// The order of the languages, the default and the way the first language is detected, as data:
//   { "files": ["English", "French", ...], "default": "English", "detection": "CurrentUICulture" }
// "files" are language files of the same folder, without ".json". A language file that the list
// does not name still loads, after the listed ones, so a new file adds a language on its own.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Localization.h"
#include "platform/engine/ServiceLog.h"

struct LanguageList {
  static constexpr const char* kFileName = "languages.json";

  std::vector<std::string> files;
  std::string defaultLanguage;
  engine::LanguageDetection detection = engine::LanguageDetection::None;
};

// Problems are logged as "<source>: <place>: <what>"; what is wrong is left at its default.
LanguageList ParseLanguageList(std::string_view text, std::string_view source, const engine::LogSink& log);

// The language files of a folder in the order to load them: the listed ones first (those that
// exist), then the rest in name order. The list file itself is not one of them.
std::vector<std::filesystem::path> OrderedLanguageFiles(const std::filesystem::path& folder, const LanguageList& list);
