// Translations: any text parses without crashing, each problem is logged once naming the file, and the
// tokens of every phrase substitute safely (unknown tokens leave the phrase exactly as written).
#include <string>

#include "FuzzCheck.h"
#include "platform/engine/LanguageFile.h"
#include "platform/engine/TextTokens.h"

namespace {

constexpr std::string_view kSource = "fuzz.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int logged = 0;
  const engine::LogSink log = [&](std::string_view line) {
    ++logged;
    FUZZ_CHECK(fuzz::StartsWith(line, std::string(kSource) + ": "), "a problem names the file");
  };
  const engine::LanguageFile file = engine::ParseLanguageFile(fuzz::Text(data, size), kSource, log);
  FUZZ_CHECK(logged == file.problems, "every counted problem is logged");
  if (!file.usable) {
    FUZZ_CHECK(file.problems > 0, "an unusable file says why");
    FUZZ_CHECK(file.phrases.empty() && file.cultures.empty(), "nothing is taken from an unusable file");
    return 0;
  }
  FUZZ_CHECK(!file.name.empty(), "a usable file has a name");

  const engine::TokenLookup none = [](std::string_view) -> const std::string* { return nullptr; };
  std::string value;
  const engine::TokenLookup every = [&](std::string_view name) -> const std::string* {
    // A value that looks like a token must be shown as it is, not scanned again.
    value = "{[" + std::string(name) + "]}";
    return &value;
  };
  for (const auto& [key, text] : file.phrases) {
    FUZZ_CHECK(engine::SubstituteTextTokens(text, none) == text, "unknown tokens stay as written");
    FUZZ_CHECK(engine::SubstituteTextTokens(text, every) == text, "a value is not scanned again");
  }
  return 0;
}
