#pragma once
// A picture in memory (RGBA, 4 bytes a pixel, rows top to bottom) and its PNG output.
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // Packed 0xRRGGBBAA; 0 outside the picture.
  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
};

// Writes the picture as a PNG; false (with a message naming the file) when it cannot.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace sdl
