// The save store: any text as the save found at start-up never crashes, a rejected one leaves an empty
// store, and what the store writes reads back with every key of the same type and value.
#include <string>

#include "FuzzCheck.h"
#include "platform/engine/SaveStore.h"

using engine::MemorySaveStore;
using engine::SaveValueType;

namespace {

void Quiet(std::string_view) {}

// Compared through the getters: that is all the game sees of a value.
void CheckSameValue(const MemorySaveStore& a, const MemorySaveStore& b, const std::string& key) {
  const SaveValueType type = a.TypeOf(key);
  FUZZ_CHECK(b.TypeOf(key) == type, "a key keeps its type through a write");
  switch (type) {
    case SaveValueType::Int: FUZZ_CHECK(a.GetInt(key) == b.GetInt(key), "int value"); break;
    case SaveValueType::Float: FUZZ_CHECK(a.GetFloat(key) == b.GetFloat(key), "float value"); break;
    case SaveValueType::Bool: FUZZ_CHECK(a.GetBool(key) == b.GetBool(key), "bool value"); break;
    case SaveValueType::String: FUZZ_CHECK(a.GetString(key) == b.GetString(key), "string value"); break;
    case SaveValueType::IntArray: FUZZ_CHECK(a.GetIntArray(key) == b.GetIntArray(key), "int array"); break;
    case SaveValueType::BoolArray: FUZZ_CHECK(a.GetBoolArray(key) == b.GetBoolArray(key), "bool array"); break;
    case SaveValueType::StringArray: FUZZ_CHECK(a.GetStringArray(key) == b.GetStringArray(key), "string array"); break;
    case SaveValueType::EmptyArray:
    case SaveValueType::Missing:
    case SaveValueType::Other: break;
  }
}

// Every getter on every key: a wrong type must give the default, never throw.
void ReadEverything(const MemorySaveStore& s, const std::string& key) {
  bool wrong = false;
  s.GetInt(key, 7, &wrong);
  s.GetFloat(key, 7, &wrong);
  s.GetBool(key, true, &wrong);
  s.GetString(key, "d", &wrong);
  s.GetIntArray(key, {7}, &wrong);
  s.GetBoolArray(key, {true}, &wrong);
  s.GetStringArray(key, {"d"}, &wrong);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySaveStore first(Quiet);
  if (!first.LoadText(fuzz::Text(data, size), "fuzz")) {
    FUZZ_CHECK(first.Cache().empty() && !first.HasFile(), "a rejected save leaves an empty store");
    return 0;
  }
  const std::string written = first.Serialize();
  MemorySaveStore second(Quiet);
  FUZZ_CHECK(second.LoadText(written, "written"), "the store reads back what it wrote");
  FUZZ_CHECK(second.Cache().size() == first.Cache().size(), "no key is lost or added by a write");
  for (auto it = first.Cache().begin(); it != first.Cache().end(); ++it) {
    ReadEverything(first, it.key());
    CheckSameValue(first, second, it.key());
  }
  FUZZ_CHECK(second.Serialize() == written, "writing is stable after one round trip");
  return 0;
}
