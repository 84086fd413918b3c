/*
 * Turns the JSON text of one language into a LanguageFile, keeping the good entries and logging
 * the rest. Nesting, syntax, root type and name are checked first, and a failure there ends the
 * parse with usable still false. After that a bad culture, phrase or unknown member is only
 * reported and passed over. Every problem goes through one Reporter, which counts it even when
 * there is no log to write to.
 */
#include "platform/engine/LanguageFile.h"

#include "platform/engine/JsonNesting.h"

#include "platform/engine/JsonPointer.h"
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Holds only a view and references, so it must not outlive the call whose arguments and result it
// uses.
class Reporter {
 public:
  Reporter(std::string_view source, const LogSink& log, LanguageFile& file) : source_(source), log_(log), file_(file) {}
  void operator()(std::string_view place, std::string_view what) {
    ++file_.problems;
    if (log_) log_(std::string(source_) + ": " + std::string(place) + ": " + std::string(what));
  }

 private:
  std::string_view source_;
  const LogSink& log_;
  LanguageFile& file_;
};

}  // namespace

LanguageFile ParseLanguageFile(std::string_view text, std::string_view source, const LogSink& log) {
  LanguageFile file;
  Reporter report(source, log, file);
  if (const auto deep = JsonNestingProblem(text)) {
    // The message is split at its first colon: the place stands before it, the text after the
    // colon and one space.
    report(deep->substr(0, deep->find(':')), deep->substr(deep->find(':') + 2));
    return file;
  }
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    report("byte " + std::to_string(e.byte), e.what());
    return file;
  } catch (const json::exception& e) {  // e.g. a number too large to hold
    report("/", e.what());
    return file;
  }
  if (!root.is_object()) {
    report("/", std::string("expected an object, found ") + root.type_name());
    return file;
  }
  auto name = root.find("name");
  if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    report("/name", "expected the language's name as a non-empty string");
    return file;
  }
  file.name = name->get<std::string>();
  // Set as soon as the name is known: later problems raise the count but leave the file usable.
  file.usable = true;

  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name") continue;
    if (key == "cultures") {
      if (!it->is_array()) {
        report("/cultures", "expected an array of strings");
        continue;
      }
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        if (c.is_string()) {
          file.cultures.push_back(c.get<std::string>());
        } else {
          report("/cultures/" + std::to_string(i), "expected a string; skipped");
        }
      }
    } else if (key == "phrases") {
      if (!it->is_object()) {
        report("/phrases", "expected an object of key to text");
        continue;
      }
      for (auto p = it->begin(); p != it->end(); ++p) {
        if (p->is_string()) {
          file.phrases.emplace_back(p.key(), p->get<std::string>());
        } else {
          // The key is escaped so that a slash in it does not read as another level: a/b is
          // reported as /phrases/a~1b.
          report("/phrases/" + JsonPointerPart(p.key()), std::string("expected a string, found ") + p->type_name() + "; skipped");
        }
      }
    } else {
      report("/" + JsonPointerPart(key), "unknown member; ignored");
    }
  }
  return file;
}

}  // namespace engine
