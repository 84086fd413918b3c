#pragma once
// Loads the catalogue, runs one sub-command on it and gives the exit status.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "Subcommands.h"
#include "levelmap/LevelMapScriptableObject.h"

class CatalogueTool {
 public:
  CatalogueTool(std::string path, std::ostream& out, std::ostream& err);
  int Run(const CommandLine& commandLine);

 private:
  int RunTest(const SubcommandInfo& test);
  int RunTypeCounts();
  int RunCheck(const CommandLine& commandLine);
  int RunCheckFiles();
  int RunRebuild(const SubcommandInfo& rebuild);
  int RunAddLevel(const SubcommandInfo& add, std::optional<int> at);
  int RunTravel();
  int RunPlayerScript(const CommandLine& commandLine);
  int RunRegenerateMap(const CommandLine& commandLine);
  int RunCheckMap(const CommandLine& commandLine);
  // The layout's points and cells, and the road and zone tables (those with a path), against the
  // catalogue; kExitPassed or kExitFailed.
  int RunLevelMapTest(const std::string& layoutPath, const std::string& roadsPath, const std::string& zonesPath);
  // False (and a message) when the loaded file had problems: saving would replace unread fields with defaults.
  bool MaySave(std::string_view subcommand);
  bool Save(std::string_view subcommand);
  void Error(std::string_view subcommand, const std::string& message);

  std::string path_;
  std::ostream& out_;
  std::ostream& err_;
  LevelMapScriptableObject catalogue_;
  std::vector<std::string> loadProblems_;
};
