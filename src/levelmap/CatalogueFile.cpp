/*
 * Turns the level catalogue's JSON text into a LevelMapScriptableObject and back.
 * LoadCatalogueFile reads the text and hands it to LoadCatalogueFromText, which parses it and
 * pulls the fields out through a Reader that swaps a bad value for a default and adds a line to
 * the result's problems. Text that can't be parsed, or whose root is not an object, returns early
 * with readable still false. A slot's place in the list is its identity, so null and malformed
 * slots stay in as blank entries. On saving, CatalogueToText builds the whole text before
 * SaveCatalogueFile passes it to the atomic writer.
 */
#include "levelmap/CatalogueFile.h"

#include "platform/engine/JsonNesting.h"
#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/AtomicFile.h"

using nlohmann::json;

namespace {

// Shared by Reader::Connection and ConnectionToJson, so a side is written under the same name it
// is read by. The order here is also the order of the sides in saved text.
const std::pair<ConnectionDirection, const char*> kConnectionNames[] = {
    {ConnectionDirection::Up, "Up"}, {ConnectionDirection::Down, "Down"},
    {ConnectionDirection::Left, "Left"}, {ConnectionDirection::Right, "Right"}};

// Holds references only, so the file name and the problem list must outlive it. The getters test
// contains() before indexing because operator[] on a const json object must not be given a missing
// key. An absent key yields the default silently; a present value of the wrong kind is also
// reported.
struct Reader {
  const std::string& file;
  std::vector<std::string>& problems;

  void Problem(const std::string& where, const std::string& what) { problems.push_back(file + ": " + where + ": " + what); }

  bool Bool(const json& obj, const char* key, const std::string& where, bool def) {
    if (!obj.contains(key)) return def;
    const json& v = obj[key];
    if (v.is_boolean()) return v.get<bool>();
    Problem(where + "/" + key, "expected true or false; using " + std::string(def ? "true" : "false"));
    return def;
  }
  // The value is read as long long and range-checked before it is narrowed, so 3000000000 is
  // reported and replaced by def instead of wrapping. A number written as 3.0 is a float to the
  // parser and is refused too.
  int Int(const json& obj, const char* key, const std::string& where, int def) {
    if (!obj.contains(key)) return def;
    const json& v = obj[key];
    if (v.is_number_integer()) {
      auto x = v.get<long long>();
      if (x >= INT32_MIN && x <= INT32_MAX) return static_cast<int>(x);
    }
    Problem(where + "/" + key, "expected an integer; using " + std::to_string(def));
    return def;
  }
  std::string String(const json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) return {};
    const json& v = obj[key];
    if (v.is_string()) return v.get<std::string>();
    Problem(where + "/" + key, "expected a string; using \"\"");
    return {};
  }
  // A bad entry is dropped, not replaced, so later entries move up: [3, "x", 5] gives {3, 5}.
  std::vector<int> IntList(const json& obj, const char* key, const std::string& where) {
    std::vector<int> out;
    if (!obj.contains(key)) return out;
    const json& v = obj[key];
    if (!v.is_array()) {
      Problem(where + "/" + key, "expected a list of integers; using an empty list");
      return out;
    }
    for (std::size_t k = 0; k < v.size(); ++k) {
      const json& e = v[k];
      if (e.is_number_integer() && e.get<long long>() >= INT32_MIN && e.get<long long>() <= INT32_MAX) {
        out.push_back(static_cast<int>(e.get<long long>()));
      } else {
        Problem(where + "/" + key + "/" + std::to_string(k), "expected an integer; entry skipped");
      }
    }
    return out;
  }
  // Accepts two spellings of a set of sides: a list of names, or the flags as one number.
  int Connection(const json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) return 0;
    const json& v = obj[key];
    // 0x1E is 2 + 4 + 8 + 16, the four side flags, so other bits are cleared: 7 becomes 6, which
    // is Up and Down.
    if (v.is_number_integer()) return v.get<int>() & 0x1E;
    if (!v.is_array()) {
      Problem(where + "/" + key, "expected a list of sides (Up, Down, Left, Right); using none");
      return 0;
    }
    int flags = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
      bool known = false;
      // Asking a non-string for its text would throw, so such an entry skips the lookup and is
      // reported as unknown.
      if (v[k].is_string()) {
        for (auto& [flag, name] : kConnectionNames) {
          if (v[k].get<std::string>() == name) {
            // Or-ing makes repeats harmless: ["Up", "Left", "Up"] gives 2 | 8 = 10.
            flags |= static_cast<int>(flag);
            known = true;
          }
        }
      }
      if (!known) Problem(where + "/" + key + "/" + std::to_string(k), "unknown side; skipped");
    }
    return flags;
  }
};

// The reverse of Reader::Connection: 10 gives ["Up", "Left"] and 0 gives an empty list. Sides that
// were loaded as a number are therefore saved as names.
nlohmann::ordered_json ConnectionToJson(int flags) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (auto& [flag, name] : kConnectionNames) {
    if (flags & static_cast<int>(flag)) out.push_back(name);
  }
  return out;
}

}  // namespace

CatalogueLoadResult LoadCatalogueFromText(const std::string& text, const std::string& fileName) {
  CatalogueLoadResult result;
  Reader r{fileName, result.problems};
  // Runs on the raw text, so a document with a nesting problem is turned away before json::parse
  // sees it.
  if (const auto deep = engine::JsonNestingProblem(text)) {
    result.problems.push_back(fileName + ": " + *deep);
    return result;
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so its handler has to come first; it alone carries
    // the byte position.
    result.problems.push_back(fileName + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    return result;
  } catch (const json::exception& e) {  // e.g. a number too large to hold
    result.problems.push_back(fileName + ": not valid JSON: " + e.what());
    return result;
  }
  if (!root.is_object()) {
    result.problems.push_back(fileName + ": the catalogue must be a JSON object");
    return result;
  }
  // From here on the result counts as readable, even if later fields add problems.
  result.readable = true;
  LevelMapScriptableObject& c = result.catalogue;
  if (root.contains("templates")) {
    const json& t = root["templates"];
    if (t.is_array()) {
      for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].is_string()) {
          c.originalLevels.list.push_back(t[k].get<std::string>());
        } else {
          r.Problem("/templates/" + std::to_string(k), "expected a level file name; using \"\"");
          // The empty name holds the place, so the templates after it keep their positions: ["a",
          // 5, "b"] loads as "a", "", "b".
          c.originalLevels.list.emplace_back();
        }
      }
    } else {
      r.Problem("/templates", "expected a list of level file names");
    }
  }
  c.levelStandardActionsTextAsset = r.String(root, "standardActionsText", "");
  c.insertIndex = r.Int(root, "insertIndex", "", 0);
  // A missing list is accepted as an empty one; a list of the wrong kind is reported and then also
  // leaves the catalogue without slots.
  if (root.contains("list") && !root["list"].is_array()) r.Problem("/list", "expected a list of slots");
  if (root.contains("list") && root["list"].is_array()) {
    const json& list = root["list"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "/list/" + std::to_string(i);
      Level level;
      const json& s = list[i];
      if (s.is_null()) {
        // The index of a slot gives its grid cell, six to a row, so leaving out a null would shift
        // the slots behind it: slot 7 sits in row 1, column 1, and as slot 6 it would move to
        // column 0.
        c.list.push_back(level);
        continue;
      }
      if (!s.is_object()) {
        r.Problem(where, "expected an object or null; using an empty slot");
        c.list.push_back(level);
        continue;
      }
      // Without an explicit "occupy", a slot counts as occupied when it has a "levelName" key,
      // whatever that key holds.
      level.occupy = r.Bool(s, "occupy", where, s.contains("levelName"));
      level.templateName = r.String(s, "template", where);
      level.originalIndex = r.Int(s, "originalIndex", where, 0);
      level.levelName = r.String(s, "levelName", where);
      level.standardActions = r.Int(s, "standardActions", where, 0);
      if (s.contains("type")) {
        // A value that is not a string takes the same path as an unknown name: one report, and the
        // type keeps the default set in Level.
        auto type = s["type"].is_string() ? ParseLevelType(s["type"].get<std::string>()) : std::nullopt;
        if (type) {
          level.type = *type;
        } else {
          r.Problem(where + "/type", "unknown level type; using Normal");
        }
      }
      level.neighbor = r.IntList(s, "neighbor", where);
      level.hasBranchOut = r.Bool(s, "hasBranchOut", where, false);
      level.branchIndex = r.Int(s, "branchIndex", where, 0);
      level.branchDirection = r.Connection(s, "branchDirection", where);
      level.levelsRequire = r.IntList(s, "levelsRequire", where);
      level.sourceDirection = r.Connection(s, "sourceDirection", where);
      level.crownsRequire = r.Int(s, "crownsRequire", where, 0);
      if (s.contains("exitDirection")) {
        auto dir = s["exitDirection"].is_string() ? ParseExitDirection(s["exitDirection"].get<std::string>()) : std::nullopt;
        if (dir) {
          level.exitDirection = *dir;
        } else {
          r.Problem(where + "/exitDirection", "unknown exit direction; using None");
        }
      }
      c.list.push_back(std::move(level));
    }
  }
  return result;
}

CatalogueLoadResult LoadCatalogueFile(const std::string& path) {
  const engine::TextFile file = engine::ReadTextFile(path, engine::kMaxDataFileBytes);
  if (!file.ok()) {
    CatalogueLoadResult result;
    // readable stays false and the catalogue keeps its defaults; the message is passed on as the
    // reader gave it.
    result.problems.push_back(file.message);
    return result;
  }
  CatalogueLoadResult result = LoadCatalogueFromText(file.text, path);
  engine::CapMessages(result.problems, 0, path);
  return result;
}

std::string CatalogueToText(const LevelMapScriptableObject& c) {
  // Hand-laid: one slot per line keeps diffs of the catalogue readable.
  std::string out = "{\n";
  // dump() adds the quotes and escapes, so names holding quotes or backslashes still give valid
  // JSON.
  out += "  \"templates\": " + json(c.originalLevels.list).dump() + ",\n";
  out += "  \"standardActionsText\": " + json(c.levelStandardActionsTextAsset).dump() + ",\n";
  out += "  \"insertIndex\": " + std::to_string(c.insertIndex) + ",\n";
  out += "  \"list\": [";
  for (std::size_t i = 0; i < c.list.size(); ++i) {
    const Level& l = c.list[i];
    out += i == 0 ? "\n    " : ",\n    ";
    // An unoccupied slot is reduced to null to keep its index; other values it may hold are not
    // saved.
    if (!l.occupy) {
      out += "null";
      continue;
    }
    // ordered_json keeps the keys in insertion order, where plain json would sort them. The
    // isShow, isUnlock, hasGetClear and hasGetCrown flags are not written.
    nlohmann::ordered_json s = nlohmann::ordered_json::object();
    s["occupy"] = true;
    s["template"] = l.templateName;
    s["originalIndex"] = l.originalIndex;
    s["levelName"] = l.levelName;
    s["standardActions"] = l.standardActions;
    s["type"] = std::string(LevelTypeName(l.type));
    s["neighbor"] = l.neighbor;
    s["hasBranchOut"] = l.hasBranchOut;
    s["branchIndex"] = l.branchIndex;
    s["branchDirection"] = ConnectionToJson(l.branchDirection);
    s["levelsRequire"] = l.levelsRequire;
    s["sourceDirection"] = ConnectionToJson(l.sourceDirection);
    s["crownsRequire"] = l.crownsRequire;
    s["exitDirection"] = std::string(ExitDirectionName(l.exitDirection));
    out += s.dump();
  }
  // An empty list closes on its own line as "list": [], while a filled one puts the bracket on a
  // new line after the last slot.
  out += c.list.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

bool SaveCatalogueFile(const LevelMapScriptableObject& catalogue, const std::string& path, std::string* error) {
  return engine::WriteFileAtomically(path, CatalogueToText(catalogue), error);
}
