#include "platform/sdl/Image.h"

#include <stb_image_write.h>


#include "platform/engine/AtomicFile.h"

namespace sdl {

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error) *error = path + ": nothing to write (empty picture)";
    return false;
  }
  // Encoded in memory and then written whole: a full disk or a failed close must be seen, and must not
  // leave a cut-off file behind under the picture's name.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0 || png.empty()) {
    if (error) *error = path + ": cannot encode the PNG picture";
    return false;
  }
  std::string why;
  const bool written = engine::WriteFileAtomically(path, png, &why);
  if (!written) {
    if (error) *error = why;
    return false;
  }
  return true;
}

}  // namespace sdl
