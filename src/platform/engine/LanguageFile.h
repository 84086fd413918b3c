#pragma once
// One language's translations, as stored in one JSON file:
//   { "name": "English", "cultures": ["en", "en-US"], "phrases": { "Achieved": "Achieved", ... } }
// Problems are logged as "<source>: <place>: <what>", the place being a byte position for syntax
// errors and a JSON pointer ("/phrases/Achieved") for bad entries, which are skipped.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/ServiceLog.h"

namespace engine {

struct LanguageFile {
  std::string name;
  std::vector<std::string> cultures;
  std::vector<std::pair<std::string, std::string>> phrases;
  int problems = 0;     // each one logged
  bool usable = false;  // false: nothing could be taken from the file
};

LanguageFile ParseLanguageFile(std::string_view text, std::string_view source, const LogSink& log);

}  // namespace engine
