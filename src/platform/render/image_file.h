// Reading and writing image files (PNG and whatever stb reads), RGBA8. The stb implementation is
// compiled static inside image_file.cpp, so other areas that use stb cannot clash with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snake {

struct ImageRgba {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows bottom-up
  // Pixel (x, y) with y counted from the bottom row.
  const uint8_t* At(int x, int y) const { return &pixels[static_cast<size_t>((y * width + x) * 4)]; }
};

// False with `error` set when the file cannot be read.
bool ReadImageFile(const std::string& path, ImageRgba& out, std::string& error);
// Rows given bottom-up (as glReadPixels returns them); the file is written top-down.
bool WritePngFile(const std::string& path, const ImageRgba& image);

}  // namespace snake
