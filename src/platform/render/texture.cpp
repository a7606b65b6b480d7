/*
 * Holds an image as bytes and stamps it with a new version when it is made and at each SetPixel.
 * Load and Stripes both end in one of the constructors, so their textures follow the same rule.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/render/image_file.h"
#include "platform/render/render_error.h"

namespace snake {

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1.2 is clamped to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

uint64_t NextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height * 4)), version_(NextVersion()) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(x, y, fill);
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), version_(NextVersion()) {
  // Makes the buffer fit the stated size: missing bytes become zero, surplus ones are dropped.
  pixels_.resize(static_cast<size_t>(width * height * 4));
}

void Texture::SetPixel(int x, int y, Color c) {
  // Rows follow one another, four bytes a pixel: in a texture 4 wide, (1, 2) starts at byte 36.
  size_t i = static_cast<size_t>((y * width_ + x) * 4);
  pixels_[i] = ToByte(c.r);
  pixels_[i + 1] = ToByte(c.g);
  pixels_[i + 2] = ToByte(c.b);
  pixels_[i + 3] = ToByte(c.a);
  version_ = NextVersion();
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  ImageRgba image;
  std::string error;
  if (!ReadImageFile(path, image, error)) throw RenderError(path + ": cannot read image: " + error);
  return std::make_shared<Texture>(image.width, image.height, std::move(image.pixels));
}

std::shared_ptr<Texture> Texture::Stripes(Color a, Color b, int bands, int size) {
  bands = std::max(bands, 1);
  auto texture = std::make_shared<Texture>(4, size);
  for (int y = 0; y < size; ++y) {
    // With 4 bands over 64 rows, row 15 gives 60 / 64 = 0 and colour a, row 16 gives 1 and colour
    // b.
    Color c = (y * bands / size) % 2 == 0 ? a : b;
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, c);
  }
  return texture;
}

}  // namespace snake
