#pragma once
// The save store on disk: one JSON file in a folder.
//
// Writing never leaves the player without a readable save: the text goes to "<file>.tmp" in the
// same folder, is flushed and synced, the current file is kept as "<file>.bak", and the temporary
// file is renamed over the save. Killing the process at any point leaves the old or the new save.
//
// Loading: a file that does not parse, is not a JSON object or is too large is renamed aside to
// "<file>.corrupt-<UTC timestamp>" with a log line, and the backup is used if it parses; otherwise
// the store starts empty. A missing file with a usable backup loads the backup. A file that cannot be
// read for another reason than its content (no permission, a device error, a folder in its place) is
// left where it is: the store starts empty and never writes in this run, so nothing is lost.
//
// One writer per folder: the store holds a lock on "<file>.lock" (flock) for its lifetime; the system
// lets go of it when the process ends, however it ends. A store that finds the lock taken reads the
// save but never writes it.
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
  Unreadable,    // the save could not be read (not for its content): left alone, nothing is written
};

class JsonFileSaveStore : public SaveStore {
 public:
  // Loads the file at once (see Load).
  explicit JsonFileSaveStore(std::filesystem::path dir, std::string fileName = "SaveFile.json", LogSink logger = {});
  ~JsonFileSaveStore() override;

  // Reads the file into the cache, replacing it.
  SaveLoadResult Load();
  SaveLoadResult LastLoadResult() const { return lastLoad_; }

  void DeleteSaveFile() override;

  const std::filesystem::path& FilePath() const { return path_; }
  std::filesystem::path BackupPath() const;
  std::filesystem::path TempPath() const;
  std::filesystem::path LockPath() const;
  // Whether this store holds the folder's lock (false: another run has it, or no lock file could be made).
  bool HoldsLock() const { return lockFd_ >= 0; }

 protected:
  bool WriteCache(const std::string& text, std::string& error) override;

 private:
  enum class ReadStatus { Missing, Ok, Broken, Unreadable };
  ReadStatus Read(const std::filesystem::path& path, nlohmann::json& out, std::string& why) const;
  void TakeLock();
  // Renames a broken save aside; returns the new path (empty if the rename failed).
  std::filesystem::path MoveAside();

  std::filesystem::path dir_;
  std::filesystem::path path_;
  SaveLoadResult lastLoad_ = SaveLoadResult::NoFile;
  int lockFd_ = -1;
};

}  // namespace engine
