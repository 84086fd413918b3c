#pragma once
// Where the solver and the replay get their sessions: a level file read once, built afresh on demand,
// optionally with the name, type and exit direction that the catalogue gives it.
#include <memory>
#include <optional>
#include <string>

#include "core/LevelTypes.h"

class HeadlessSession;

struct LevelOverrides {
  std::optional<std::string> name;
  std::optional<LevelType> type;
  std::optional<ExitDirection> exit;
};

class SessionSource {
 public:
  // Reads the file now; ok() is false (with error()) when it cannot be read.
  explicit SessionSource(std::string path, LevelOverrides overrides = {});
  // A level given as text; `sourceName` names it in messages.
  static SessionSource FromText(std::string text, std::string sourceName, LevelOverrides overrides = {});

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& sourceName() const { return sourceName_; }

  // A new session with the level built and resting in game, or null with the messages in `error`.
  // Only one session may be alive at a time: drop the last one first. Unpresented, it draws and sounds
  // nothing (a search); a replay that proves a solution keeps everything on.
  std::unique_ptr<HeadlessSession> Open(std::string& error, bool presented = true) const;

 private:
  SessionSource() = default;

  std::string text_;
  std::string sourceName_;
  LevelOverrides overrides_;
  std::string error_;
};
