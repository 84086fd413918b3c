/*
 * Reads a whole file into memory within a size limit and turns failures into an error code with a
 * message. ReadTextFile opens first and then examines the open descriptor, so the checks and the
 * reading concern the same file even if the path is replaced meanwhile. FromErrno sorts system
 * errors into kinds, Failed builds the result for them, and Descriptor closes the file on every
 * way out.
 */
#include "platform/engine/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace engine {

namespace {

FileReadError FromErrno(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR: return FileReadError::Missing;
    case EACCES:
    case EPERM: return FileReadError::NoPermission;
    case EISDIR: return FileReadError::IsDirectory;
    default: return FileReadError::Unreadable;
  }
}

// The error code is set before the message is built, so running out of memory here costs only the
// wording. The system's own text is added just for the two kinds where it tells more than the
// fixed words.
TextFile Failed(const std::string& path, FileReadError error, int e = 0) {
  TextFile f;
  f.error = error;
  try {
    f.message = path + ": " + FileReadErrorText(error);
    if (e != 0 && (error == FileReadError::Unreadable || error == FileReadError::NoPermission)) {
      f.message += std::string(" (") + std::strerror(e) + ")";
    }
  } catch (const std::exception&) {
  }
  return f;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

const char* FileReadErrorText(FileReadError error) {
  switch (error) {
    case FileReadError::None: return "read";
    case FileReadError::Missing: return "cannot be read: no such file";
    case FileReadError::IsDirectory: return "is a directory, not a file";
    case FileReadError::NotRegular: return "is not a regular file (a device or a pipe)";
    case FileReadError::NoPermission: return "cannot be read: no permission";
    case FileReadError::Unreadable: return "cannot be read: the device reported an error";
    case FileReadError::TooLarge: return "is too large";
  }
  return "cannot be read";
}

TextFile ReadTextFile(const std::string& path, std::size_t maxBytes) noexcept {
  // Non-blocking, so opening a pipe with no writer does not hang; the flag is irrelevant for regular files.
  const int raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (raw < 0) return Failed(path, FromErrno(errno), errno);
  const Descriptor fd(raw);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Failed(path, FileReadError::Unreadable, errno);
  if (S_ISDIR(st.st_mode)) return Failed(path, FileReadError::IsDirectory);
  if (!S_ISREG(st.st_mode)) return Failed(path, FileReadError::NotRegular);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    TextFile f = Failed(path, FileReadError::TooLarge);
    try {
      f.message += " (" + std::to_string(st.st_size) + " bytes; at most " + std::to_string(maxBytes) + ")";
    } catch (const std::exception&) {
    }
    return f;
  }
  TextFile f;
  try {
    // One byte more than the cap, so a file that grew after the size check is still refused.
    f.text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
      // A full buffer does not prove the end of the file; only a read of 0 does. A file of 100
      // bytes starts with 101, so the spare byte leaves room for that last read. If the file has
      // grown and fills it, the next size is 4298, or maxBytes + 1 if that is less.
      if (done == f.text.size()) {
        if (f.text.size() > maxBytes) break;
        f.text.resize(std::min(maxBytes + 1, f.text.size() * 2 + 4096));
      }
      const ssize_t n = ::read(fd.get(), f.text.data() + done, f.text.size() - done);
      if (n < 0) {
        // A signal interrupted the call before any data came, so the same read is tried again.
        if (errno == EINTR) continue;
        return Failed(path, FileReadError::Unreadable, errno);
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
      TextFile big = Failed(path, FileReadError::TooLarge);
      big.message += " (more than " + std::to_string(maxBytes) + " bytes)";
      return big;
    }
    // Cuts off the unused end of the buffer, which holds zero bytes and not file content.
    f.text.resize(done);
  } catch (const std::exception&) {
    return Failed(path, FileReadError::Unreadable);
  }
  return f;
}

}  // namespace engine
