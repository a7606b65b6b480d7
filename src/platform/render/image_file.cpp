/*
 * Moves pictures between image files and bottom-up RGBA8 buffers through stb, whose flip switches
 * turn the rows on both paths, so an image read and written again keeps its orientation.
 */
#include "platform/render/image_file.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>

namespace snake {

bool ReadImageFile(const std::string& path, ImageRgba& out, std::string& error) {
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(1);
  // The last argument makes stb deliver four channels whatever the file holds, so the copy below
  // takes w * h * 4 bytes: 24 for 2 x 3 pixels.
  uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

bool WritePngFile(const std::string& path, const ImageRgba& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  stbi_flip_vertically_on_write(1);
  // The pixels must be height rows of width * 4 bytes with no padding.
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4) != 0;
}

}  // namespace snake
