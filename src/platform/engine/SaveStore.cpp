/*
 * Gives typed access to one JSON object held in memory and moves it to and from text. Getters look
 * a key up with Find and check its type before converting; setters all go through Set. Flush
 * serializes the cache, applies the write block and the size cap, and hands the text to the
 * virtual WriteCache. Loading runs the other way: ParseSave filters by depth, DropOversizedMembers
 * by size, and ReplaceCache installs the result. MemorySaveStore is a backend without a disk whose
 * writes can be made to fail.
 */
#include "platform/engine/SaveStore.h"

#include "platform/engine/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// The parser stores non-negative integers as unsigned and negative ones as signed, and
// is_number_integer accepts both, so each is range-checked in its own type. 2147483647 passes;
// 2147483648 does not, and Classify calls it Other because IsFloat refuses integers.
bool IsInt(const json& j) {
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    const auto v = j.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  return false;
}

// A JSON float that fits a float without overflowing.
bool IsFloat(const json& j) {
  if (!j.is_number_float()) return false;
  const double d = j.get<double>();
  // 1e39 is finite as a double but beyond the float range, so it is refused here.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// True for an empty array, which is why Classify tests for emptiness before it looks at the
// elements.
template <class Pred>
bool AllOf(const json& array, Pred pred) {
  for (const auto& e : array) {
    if (!pred(e)) return false;
  }
  return true;
}

// An array needs elements of one kind: [1, true] is Other, and so is [0.5], as there is no float
// array type.
SaveValueType Classify(const json& j) {
  if (IsInt(j)) return SaveValueType::Int;
  if (IsFloat(j)) return SaveValueType::Float;
  if (j.is_boolean()) return SaveValueType::Bool;
  if (j.is_string()) return SaveValueType::String;
  if (j.is_array()) {
    if (j.empty()) return SaveValueType::EmptyArray;
    if (AllOf(j, IsInt)) return SaveValueType::IntArray;
    if (AllOf(j, [](const json& e) { return e.is_boolean(); })) return SaveValueType::BoolArray;
    if (AllOf(j, [](const json& e) { return e.is_string(); })) return SaveValueType::StringArray;
  }
  return SaveValueType::Other;
}

void Flag(bool* wrongType, bool value) {
  if (wrongType) *wrongType = value;
}

}  // namespace

const char* SaveValueTypeName(SaveValueType type) {
  switch (type) {
    case SaveValueType::Missing: return "missing";
    case SaveValueType::Int: return "int";
    case SaveValueType::Float: return "float";
    case SaveValueType::Bool: return "bool";
    case SaveValueType::String: return "string";
    case SaveValueType::IntArray: return "int array";
    case SaveValueType::BoolArray: return "bool array";
    case SaveValueType::StringArray: return "string array";
    case SaveValueType::EmptyArray: return "empty array";
    case SaveValueType::Other: return "other";
  }
  return "other";
}

SaveStore::SaveStore(LogSink logger) : logger_(OrStderr(std::move(logger))) {}

// The pointer refers into cache_, so use it before the cache is changed.
const json* SaveStore::Find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &*it;
}

// Adds the key or overwrites its value, whatever type it held before.
void SaveStore::Set(std::string_view key, json value) { cache_[std::string(key)] = std::move(value); }

int SaveStore::GetInt(std::string_view key, int defaultValue, bool* wrongType) const {
  const json* j = Find(key);
  const bool ok = j && IsInt(*j);
  // A missing key gives the default with the flag false; only a present value of another type sets
  // it.
  Flag(wrongType, j && !ok);
  return ok ? j->get<int>() : defaultValue;
}

float SaveStore::GetFloat(std::string_view key, float defaultValue, bool* wrongType) const {
  const json* j = Find(key);
  const bool ok = j && (IsFloat(*j) || IsInt(*j));
  Flag(wrongType, j && !ok);
  // Integers beyond 24 bits may round here: 16777217 reads as 16777216.
  return ok ? static_cast<float>(j->get<double>()) : defaultValue;
}

bool SaveStore::GetBool(std::string_view key, bool defaultValue, bool* wrongType) const {
  const json* j = Find(key);
  const bool ok = j && j->is_boolean();
  Flag(wrongType, j && !ok);
  return ok ? j->get<bool>() : defaultValue;
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue, bool* wrongType) const {
  const json* j = Find(key);
  const bool ok = j && j->is_string();
  Flag(wrongType, j && !ok);
  return ok ? j->get<std::string>() : std::string(defaultValue);
}

std::vector<int> SaveStore::GetIntArray(std::string_view key, std::vector<int> defaultValue, bool* wrongType) const {
  const json* j = Find(key);
  const SaveValueType t = j ? Classify(*j) : SaveValueType::Missing;
  // One element of another type makes the whole array count as wrong, and the default is returned;
  // nothing is read in part.
  const bool ok = t == SaveValueType::IntArray || t == SaveValueType::EmptyArray;
  Flag(wrongType, j && !ok);
  return ok ? j->get<std::vector<int>>() : defaultValue;
}

std::vector<bool> SaveStore::GetBoolArray(std::string_view key, std::vector<bool> defaultValue, bool* wrongType) const {
  const json* j = Find(key);
  const SaveValueType t = j ? Classify(*j) : SaveValueType::Missing;
  const bool ok = t == SaveValueType::BoolArray || t == SaveValueType::EmptyArray;
  Flag(wrongType, j && !ok);
  return ok ? j->get<std::vector<bool>>() : defaultValue;
}

std::vector<std::string> SaveStore::GetStringArray(std::string_view key, std::vector<std::string> defaultValue,
                                                   bool* wrongType) const {
  const json* j = Find(key);
  const SaveValueType t = j ? Classify(*j) : SaveValueType::Missing;
  const bool ok = t == SaveValueType::StringArray || t == SaveValueType::EmptyArray;
  Flag(wrongType, j && !ok);
  return ok ? j->get<std::vector<std::string>>() : defaultValue;
}

void SaveStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SaveStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // The key still exists afterwards: HasKey is true, TypeOf gives Other, and GetFloat returns
    // its default with wrongType set.
    Set(key, nullptr);
    return;
  }
  // Shortest decimal of the float, widened: the file then shows 0.307 rather than 0.30700001120567322.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  double widened = value;
  // A whole number such as 2 gives the text "2" but is parsed into a double, so it remains a JSON
  // float and TypeOf keeps reporting Float.
  std::from_chars(buf, end, widened);
  Set(key, widened);
}

void SaveStore::SetBool(std::string_view key, bool value) { Set(key, value); }
void SaveStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void SaveStore::SetIntArray(std::string_view key, const std::vector<int>& values) { Set(key, values); }
void SaveStore::SetBoolArray(std::string_view key, const std::vector<bool>& values) { Set(key, values); }
void SaveStore::SetStringArray(std::string_view key, const std::vector<std::string>& values) { Set(key, values); }

SaveValueType SaveStore::TypeOf(std::string_view key) const {
  const json* j = Find(key);
  return j ? Classify(*j) : SaveValueType::Missing;
}

bool SaveStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void SaveStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it != cache_.end()) cache_.erase(it);
}

// An empty object, not a default json: that would be null, and ParseSave refuses a save that is
// not an object.
void SaveStore::DeleteAll() { cache_ = json::object(); }

std::string SaveStore::Serialize() const {
  // Replace, not throw: a string with broken UTF-8 must not stop the save.
  return cache_.dump(2, ' ', false, json::error_handler_t::replace);
}

// The checks run before the first write attempt, so a blocked or too large save never reaches
// WriteCache.
bool SaveStore::Flush() {
  if (!blocked_.empty()) {
    // Logged on the first blocked call only; later calls just return false.
    if (!reportedBlocked_) Log("Progress is not saved: " + blocked_);
    reportedBlocked_ = true;
    return false;
  }
  const std::string text = Serialize();
  if (text.size() > kMaxSaveFileBytes) {
    Log("Exception when store cached file: the save would take " + std::to_string(text.size()) + " bytes, more than " +
        std::to_string(kMaxSaveFileBytes) + "; the previous save is kept");
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    bool written = false;
    try {
      written = WriteCache(text, error);
    } catch (const std::exception& e) {
      // An exception from WriteCache counts as a failed attempt like a false return, so it is
      // logged and retried too.
      error = e.what();
    }
    if (written) return true;
    Log("Exception when store cached file: " + error);
  }
  return false;
}

namespace {

// Counts container levels: 5 has depth 0, [5] and [] have 1, [[5]] has 2. For an object the loop
// visits its values.
int Depth(const json& j) {
  if (!j.is_structured()) return 0;
  int deepest = 0;
  for (const auto& e : j) deepest = std::max(deepest, Depth(e));
  return deepest + 1;
}

}  // namespace

// ParseSave is static and has no logger, so it returns the dropped keys and the caller reports
// them here.
void SaveStore::ReportTooDeep(const std::vector<std::string>& keys, std::string_view source) const {
  for (const std::string& key : keys) {
    Log("Save " + std::string(source) + ": \"" + key + "\" is dropped (nested deeper than " + std::to_string(kMaxSaveValueDepth) +
        " levels)");
  }
}

void SaveStore::DropOversizedMembers(json& save, std::string_view source) const {
  for (auto it = save.begin(); it != save.end();) {
    // The text was checked for nesting before parsing, so this recursion is shallow.
    const int depth = Depth(*it);
    // Measures the value alone in compact form, without its key or the indentation Serialize adds.
    // A value that is too deep goes anyway, so it is not dumped.
    const std::size_t bytes = depth <= kMaxSaveValueDepth ? it->dump(-1, ' ', false, json::error_handler_t::replace).size() : 0;
    if (depth > kMaxSaveValueDepth || bytes > kMaxSaveValueBytes) {
      Log("Save " + std::string(source) + ": \"" + it.key() + "\" is dropped (" +
          (depth > kMaxSaveValueDepth ? "nested deeper than " + std::to_string(kMaxSaveValueDepth) + " levels"
                                      : "larger than " + std::to_string(kMaxSaveValueBytes) + " bytes") +
          ")");
      // erase returns the iterator to the next member, so only the other branch advances.
      it = save.erase(it);
    } else {
      ++it;
    }
  }
}

// Works on a local value and moves it to out as the last step, so a failure at any point leaves
// the caller's object alone.
bool SaveStore::ParseSave(std::string_view text, json& out, std::string& error, std::vector<std::string>* tooDeep) {
  // The parser itself does not recurse; what it builds is kept shallow here, so neither the writer nor
  // anything else that walks the value can recurse deeply. A member nested too deep is left out whole
  // (the rest of the save still counts), and named in tooDeep.
  std::string member;
  std::vector<std::string> dropped;
  const json::parser_callback_t keepShallow = [&](int depth, json::parse_event_t event, json& parsed) {
    if (depth == 1 && event == json::parse_event_t::key) member = parsed.get<std::string>();
    // Depth here counts the containers already open around the new one. In {"a": [[[1]]]} the root
    // starts at 0 and the arrays at 1, 2 and 3; the third exceeds the limit of 2, so "a" is noted
    // as dropped.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) && depth > kMaxSaveValueDepth) {
      // A member can hold several containers that are too deep; comparing with the last key lists
      // it once for the whole run.
      if (dropped.empty() || dropped.back() != member) dropped.push_back(member);
      return false;
    }
    return true;
  };
  json parsed;
  try {
    parsed = json::parse(text.begin(), text.end(), keepShallow);
  } catch (const json::parse_error& e) {
    error = "cannot be parsed at byte " + std::to_string(e.byte) + " (" + e.what() + ")";
    return false;
  } catch (const json::exception& e) {  // e.g. a number too large to hold
    error = std::string("cannot be parsed (") + e.what() + ")";
    return false;
  }
  // Text such as [1] or null is valid JSON but cannot serve as a key-value cache.
  if (!parsed.is_object()) {
    error = std::string("does not hold a JSON object (found ") + parsed.type_name() + ")";
    return false;
  }
  // Returning false in the callback leaves out only the container that is too deep; without this
  // the member would survive incomplete.
  for (const std::string& key : dropped) parsed.erase(key);
  if (tooDeep) *tooDeep = std::move(dropped);
  out = std::move(parsed);
  return true;
}

bool MemorySaveStore::LoadText(std::string_view text, std::string_view source) {
  json parsed;
  std::string error;
  std::vector<std::string> tooDeep;
  // A refused text resets the cache and the remembered file together, so nothing from an earlier
  // load remains.
  if (!ParseSave(text, parsed, error, &tooDeep)) {
    Log("Save " + std::string(source) + " " + error + "; starting with an empty save");
    ReplaceCache(json::object());
    hasFile_ = false;
    written_.clear();
    return false;
  }
  ReportTooDeep(tooDeep, source);
  // Filtering comes before ReplaceCache, so getters never see a member that is over the limits.
  DropOversizedMembers(parsed, source);
  ReplaceCache(std::move(parsed));
  hasFile_ = true;
  // Keeps the text as given, including members that were dropped from the cache.
  written_ = text;
  return true;
}

void MemorySaveStore::DeleteSaveFile() {
  calls_.Add("DeleteSaveFile");
  hasFile_ = false;
  written_.clear();
}

// Flush tries twice, so n = 1 still lets it succeed on the second attempt, while n = 2 makes it
// return false.
void MemorySaveStore::FailNextWrites(int n, std::string reason) {
  failuresLeft_ = n;
  failureReason_ = std::move(reason);
}

bool MemorySaveStore::WriteCache(const std::string& text, std::string& error) {
  if (failuresLeft_ > 0) {
    // A failed attempt uses up one planned failure and leaves written_, hasFile_ and writeCount_
    // unchanged, so the previous save stays readable.
    --failuresLeft_;
    calls_.Add("Write", {}, text, 0);
    error = failureReason_;
    return false;
  }
  calls_.Add("Write", {}, text, 1);
  written_ = text;
  hasFile_ = true;
  ++writeCount_;
  return true;
}

}  // namespace engine
