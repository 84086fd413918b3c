/*
 * Replaces a file by writing a sibling temporary, syncing it and renaming it over the target, and
 * manages temporary folders that live as long as their object. The order of write, sync, close and
 * rename matters: the old file stays untouched until the new content is complete.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error) {
  const std::string tmp = path + ".tmp";
  // Takes the error code as a value because the clean-up calls may overwrite errno.
  auto fail = [&](const std::string& what, int e) {
    if (error) *error = what + ": " + std::strerror(e);
    ::unlink(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = "cannot write " + tmp + ": " + std::strerror(errno);
    return false;
  }
  // Every byte, then the sync and the close: a full disk often shows only at one of the last two.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes is treated as a full disk, otherwise the loop could spin
    // forever.
    if (n <= 0) {
      const int e = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail("cannot write " + tmp, e);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    const int e = errno;
    ::close(fd);
    return fail("cannot write " + tmp, e);
  }
  if (::close(fd) != 0) return fail("cannot write " + tmp, errno);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, errno);
  return true;
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  for (int i = 0; i < 1000 && path_.empty(); ++i) {
    const auto p = base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    // create_directory returns false for a folder that already exists, so the next number is tried
    // and an existing folder is never adopted.
    if (std::filesystem::create_directory(p, ec)) path_ = p;
  }
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
