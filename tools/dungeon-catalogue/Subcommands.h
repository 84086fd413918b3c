#pragma once
// The table of sub-commands: each one's name, what it does and the catalogue operation behind it.
#include <span>
#include <string>
#include <string_view>

#include "levelmap/LevelMapScriptableObject.h"

enum class SubcommandKind { Test, TypeCounts, Rebuild, AddLevel, Check, CheckFiles, Verify, Travel, RegenerateMap, CheckMap, PlayerScript, Pieces };

struct SubcommandInfo {
  std::string_view name;
  SubcommandKind kind;
  std::string_view summary;
  void (LevelMapScriptableObject::*operation)() = nullptr;
  // Tests only: the field the operation writes and its text when the test passed.
  std::string LevelMapScriptableObject::*result = nullptr;
  std::string_view passed = {};
};

// In the order `check` runs the tests and `--help` lists them.
std::span<const SubcommandInfo> AllSubcommands();
const SubcommandInfo* FindSubcommand(std::string_view name);
