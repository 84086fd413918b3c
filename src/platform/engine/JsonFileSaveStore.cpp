#include "platform/engine/JsonFileSaveStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/engine/TextFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Errno(std::string_view what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

JsonFileSaveStore::JsonFileSaveStore(fs::path dir, std::string fileName, LogSink logger)
    : SaveStore(std::move(logger)), dir_(std::move(dir)), path_(dir_ / fileName) {
  TakeLock();
  Load();
}

JsonFileSaveStore::~JsonFileSaveStore() {
  // Closing lets go of the lock; the lock file stays, as removing it could race with the next run.
  if (lockFd_ >= 0) ::close(lockFd_);
}

fs::path JsonFileSaveStore::LockPath() const { return fs::path(path_.string() + ".lock"); }

void JsonFileSaveStore::TakeLock() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  const fs::path lock = LockPath();
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // A folder that cannot take the lock file cannot take the save either; the writes will say so.
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      BlockWrites("the save is in use by another copy of the game");
      Log("Save file " + path_.string() + " is in use by another copy of the game; this run does not save");
    }
    return;
  }
  lockFd_ = fd;
}

fs::path JsonFileSaveStore::BackupPath() const { return fs::path(path_.string() + ".bak"); }
fs::path JsonFileSaveStore::TempPath() const { return fs::path(path_.string() + ".tmp"); }

JsonFileSaveStore::ReadStatus JsonFileSaveStore::Read(const fs::path& path, nlohmann::json& out, std::string& why) const {
  const TextFile file = ReadTextFile(path.string(), kMaxSaveFileBytes);
  switch (file.error) {
    case FileReadError::None: break;
    case FileReadError::Missing: return ReadStatus::Missing;
    case FileReadError::TooLarge:
      why = file.message.substr(path.string().size() + 2);
      return ReadStatus::Broken;
    default:
      why = file.message.substr(path.string().size() + 2);
      return ReadStatus::Unreadable;
  }
  std::vector<std::string> tooDeep;
  if (!ParseSave(file.text, out, why, &tooDeep)) return ReadStatus::Broken;
  ReportTooDeep(tooDeep, "file " + path.string());
  DropOversizedMembers(out, "file " + path.string());
  return ReadStatus::Ok;
}

fs::path JsonFileSaveStore::MoveAside() {
  const std::string base = path_.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  return ec ? fs::path() : target;
}

SaveLoadResult JsonFileSaveStore::Load() {
  nlohmann::json parsed;
  std::string why;
  const ReadStatus main = Read(path_, parsed, why);
  if (main == ReadStatus::Ok) {
    ReplaceCache(std::move(parsed));
    return lastLoad_ = SaveLoadResult::Loaded;
  }
  ReplaceCache(nlohmann::json::object());
  if (main == ReadStatus::Unreadable) {
    // Not the content's fault: the file may be fine for the next run, so it stays, and nothing is
    // written over it (nor over its backup) in this one.
    BlockWrites("the save file " + why);
    Log("Save file " + path_.string() + " " + why + "; it is left as it is and this run does not save");
    return lastLoad_ = SaveLoadResult::Unreadable;
  }
  if (main == ReadStatus::Broken) {
    const fs::path aside = MoveAside();
    Log("Save file " + path_.string() + " " + why +
        (aside.empty() ? "; it could not be moved aside" : "; moved aside to " + aside.string()));
  }

  const fs::path backup = BackupPath();
  std::string backupWhy;
  const ReadStatus bak = Read(backup, parsed, backupWhy);
  if (bak == ReadStatus::Ok) {
    ReplaceCache(std::move(parsed));
    Log((main == ReadStatus::Missing ? "Save file " + path_.string() + " is missing; loaded" : std::string("Loaded")) +
        " the backup " + backup.string());
    return lastLoad_ = SaveLoadResult::LoadedBackup;
  }
  if (bak == ReadStatus::Broken || bak == ReadStatus::Unreadable) {
    Log("Backup " + backup.string() + " " + backupWhy + "; starting with an empty save");
    return lastLoad_ = SaveLoadResult::StartedEmpty;
  }
  if (main == ReadStatus::Broken) {
    Log("No backup " + backup.string() + "; starting with an empty save");
    return lastLoad_ = SaveLoadResult::StartedEmpty;
  }
  return lastLoad_ = SaveLoadResult::NoFile;
}

bool JsonFileSaveStore::WriteCache(const std::string& text, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    error = "cannot create " + dir_.string() + ": " + ec.message();
    return false;
  }

  const fs::path tmp = TempPath();
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("cannot open", tmp);
    return false;
  }
  const bool written = WriteAll(fd, text);
  if (!written || ::fsync(fd) != 0) {
    error = Errno(written ? "cannot sync" : "cannot write", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = Errno("cannot close", tmp);
    ::unlink(tmp.c_str());
    return false;
  }

  // Keep the current save as the backup. A hard link keeps the save in place throughout; where
  // links are not supported, moving it leaves only the backup for an instant, which Load accepts.
  const fs::path backup = BackupPath();
  if (fs::is_regular_file(path_, ec)) {
    ::unlink(backup.c_str());
    if (::link(path_.c_str(), backup.c_str()) != 0) ::rename(path_.c_str(), backup.c_str());
  }

  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    error = Errno("cannot rename " + tmp.string() + " to", path_);
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(dir_);
  return true;
}

void JsonFileSaveStore::DeleteSaveFile() {
  if (!WriteBlockedReason().empty()) return;
  std::error_code ec;
  // A wipe by mistake can be undone by hand: the last save stays beside the new one under a dated
  // name, which the loader never reads. Without a save the backup is the latest progress.
  const fs::path latest = fs::is_regular_file(path_, ec) ? path_ : BackupPath();
  if (fs::is_regular_file(latest, ec)) {
    const std::string base = path_.string() + ".wiped-" + UtcStamp();
    fs::path target = base;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(latest, target, ec);
  }
  fs::remove(path_, ec);
  fs::remove(BackupPath(), ec);
  fs::remove(TempPath(), ec);
}

}  // namespace engine
