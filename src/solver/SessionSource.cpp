/*
 * Keeps a level's text, read once from disk or handed in, and builds a new headless session from
 * it on each Open. A failed read leaves a message instead of text, and Open then hands that
 * message back with null. Overrides go on last, over the built level.
 */
#include "solver/SessionSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "play/GameManager.h"
#include "play/HeadlessSession.h"

SessionSource::SessionSource(std::string path, LevelOverrides overrides)
    : sourceName_(std::move(path)), overrides_(std::move(overrides)) {
  std::error_code ec;
  std::ifstream in;
  // With the error_code overload a filesystem failure gives false instead of throwing, so a
  // missing path or a directory leaves the stream closed and ends in the message below.
  if (std::filesystem::is_regular_file(sourceName_, ec)) in.open(sourceName_, std::ios::binary);
  if (!in.is_open()) {
    error_ = sourceName_ + ": cannot read the level file";
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  text_ = text.str();
}

SessionSource SessionSource::FromText(std::string text, std::string sourceName, LevelOverrides overrides) {
  SessionSource s;
  s.text_ = std::move(text);
  s.sourceName_ = std::move(sourceName);
  s.overrides_ = std::move(overrides);
  return s;
}

std::unique_ptr<HeadlessSession> SessionSource::Open(std::string& error, bool presented) const {
  if (!ok()) {
    error = error_;
    return nullptr;
  }
  HeadlessSession::Options options;
  options.presented = presented;
  auto session = std::make_unique<HeadlessSession>(std::move(options));
  if (!session->ready() || !session->LoadLevelText(text_, sourceName_)) {
    error.clear();
    for (const std::string& e : session->errors()) error += (error.empty() ? "" : "; ") + e;
    if (error.empty()) error = sourceName_ + ": the level could not be built";
    return nullptr;
  }
  // The hero reads these only during its actions, so setting them after the build is as good as before.
  GameManager& gm = session->gameManager();
  // An absent override falls back to the value the built level already has, so each field can be
  // overridden alone.
  gm.SetLevelIdentity(overrides_.name.value_or(gm.CurrentLevelName()), overrides_.type.value_or(gm.CurrentLevelType()),
                      overrides_.exit.value_or(gm.CurrentLevelExitDirection()));
  return session;
}
