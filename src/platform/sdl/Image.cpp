#include "platform/sdl/Image.h"

#include <stb_image_write.h>

namespace sdl {

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error) *error = path + ": nothing to write (empty picture)";
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    if (error) *error = path + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace sdl
