#include "platform/engine/AtomicFile.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    out.close();
    if (!out) {
      if (error) *error = "cannot write " + tmp;
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot replace " + path;
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  for (int i = 0; i < 1000 && path_.empty(); ++i) {
    const auto p = base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (std::filesystem::create_directory(p, ec)) path_ = p;
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
