#pragma once
// Files written whole or not at all, and scratch folders that clean up after themselves.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes text to a temporary file beside path and renames it over path, so a reader never sees half a
// file; false with a message naming the file when either step fails (nothing is left behind).
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error);

// A new, empty folder under the system's temporary folder, removed with everything in it when this goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
