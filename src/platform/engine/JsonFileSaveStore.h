#pragma once
// The save store on disk: one JSON file in a folder.
//
// Writing never leaves the player without a readable save: the text goes to "<file>.tmp" in the
// same folder, is flushed and synced, the current file is kept as "<file>.bak", and the temporary
// file is renamed over the save. Killing the process at any point leaves the old or the new save.
//
// Loading: a file that cannot be read, does not parse or is not a JSON object is renamed aside to
// "<file>.corrupt-<UTC timestamp>" with a log line, and the backup is used if it parses; otherwise
// the store starts empty. A missing file with a usable backup loads the backup.
//
// Deleting (a wipe of all progress) keeps the latest save as "<file>.wiped-<UTC timestamp>".
#include <filesystem>
#include <string>

#include "platform/engine/SaveStore.h"

namespace engine {

enum class SaveLoadResult {
  NoFile,        // first run: neither file nor backup
  Loaded,        // the save file
  LoadedBackup,  // the save was missing or broken; the backup was used
  StartedEmpty,  // the save was broken and no usable backup exists
};

class JsonFileSaveStore : public SaveStore {
 public:
  // Loads the file at once (see Load).
  explicit JsonFileSaveStore(std::filesystem::path dir, std::string fileName = "SaveFile.json", LogSink logger = {});

  // Reads the file into the cache, replacing it.
  SaveLoadResult Load();
  SaveLoadResult LastLoadResult() const { return lastLoad_; }

  void DeleteSaveFile() override;

  const std::filesystem::path& FilePath() const { return path_; }
  std::filesystem::path BackupPath() const;
  std::filesystem::path TempPath() const;

 protected:
  bool WriteCache(const std::string& text, std::string& error) override;

 private:
  enum class ReadStatus { Missing, Ok, Broken };
  ReadStatus Read(const std::filesystem::path& path, nlohmann::json& out, std::string& why) const;
  // Renames a broken save aside; returns the new path (empty if the rename failed).
  std::filesystem::path MoveAside();

  std::filesystem::path dir_;
  std::filesystem::path path_;
  SaveLoadResult lastLoad_ = SaveLoadResult::NoFile;
};

}  // namespace engine
