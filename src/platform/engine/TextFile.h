#pragma once
// Reading a whole data or save file as text, for every reader of outside data. It tells apart what can go
// wrong before the content is looked at (missing, a folder, a device or pipe, no permission, a read error,
// too large for its kind) and never throws; a file is never read past its cap, so /dev/zero or a huge file
// costs nothing.
#include <cstddef>
#include <string>

namespace engine {

enum class FileReadError {
  None,
  Missing,       // no such file (or a folder on the way is missing)
  IsDirectory,
  NotRegular,    // a device, a pipe, a socket
  NoPermission,
  Unreadable,    // the device or the file system reported an error while reading
  TooLarge,
};

// Size caps by kind of file: far above what the game ships, far below what could hurt.
inline constexpr std::size_t kMaxLevelFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxScriptFileBytes = 4 * 1024 * 1024;  // a whole game's input script is ~100 KB
inline constexpr std::size_t kMaxDataFileBytes = 4 * 1024 * 1024;    // catalogue, flow, layouts, bindings, languages, sprites, sounds
inline constexpr std::size_t kMaxSaveFileBytes = 4 * 1024 * 1024;

struct TextFile {
  std::string text;
  FileReadError error = FileReadError::None;
  // "PATH: is a directory", "PATH: cannot be read (Permission denied)" ...; empty when the file was read.
  std::string message;
  bool ok() const { return error == FileReadError::None; }
  // Whether the content could not even be looked at for a reason other than the file's absence.
  bool failedBeforeContent() const { return error != FileReadError::None && error != FileReadError::Missing; }
};

// The whole file, or an error naming path; maxBytes is the cap for this kind of file.
TextFile ReadTextFile(const std::string& path, std::size_t maxBytes) noexcept;

// Short words for an error ("is a directory"), as used in TextFile::message.
const char* FileReadErrorText(FileReadError error);

}  // namespace engine
