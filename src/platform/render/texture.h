// An RGBA8 image on the CPU side, uploaded to the GPU on first use and again whenever its version
// changes. Textures come from PNG files under content/ or are generated from parameters
// (stripes for skins, a plain colour).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace snake {

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::White());
  // `rgba` holds width x height pixels, four bytes each, row 0 first.
  Texture(int width, int height, std::vector<uint8_t> rgba);

  // Loads a PNG (or any stb-readable image); throws RenderError naming the file when it fails.
  static std::shared_ptr<Texture> Load(const std::string& path);
  // Horizontal bands along v (the tube's length), `bands` of them alternating the two colours.
  static std::shared_ptr<Texture> Stripes(Color a, Color b, int bands, int size = 64);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // RGBA, row 0 at v = 0 (for an image file, its bottom row).
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void SetPixel(int x, int y, Color c);
  // Grows with every change; versions come from one process-wide counter, so two textures never
  // share one (a texture made where a freed one lived is not taken for it).
  uint64_t Version() const { return version_; }
  bool repeat = true;
  bool smooth = true;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_;
};

}  // namespace snake
