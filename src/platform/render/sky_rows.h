// The rows of the sky's grid, as heights in clip space from -1 (the screen's foot) to 1 (its
// top). The sky's colour is worked out at the rows' edges and blended between them; its gradient
// bends sharply at the horizon and gently away from it, so the rows are a pixel or two thin at the
// horizon and grow away from it. A few dozen rows then keep the blend within a shade of the
// colour worked out per pixel, where evenly spaced rows would need hundreds: on the software
// renderer each row's triangles cost setup and binning of their own.
#pragma once

#include <array>

namespace snake {

struct SkyRows {
  static constexpr int kMostEdges = 64;
  std::array<float, kMostEdges> edges{};  // rising, from -1 to 1
  int count = 0;                          // edges used: count - 1 rows
};

// `horizon`: where the horizon crosses the middle of the screen, in clip space; it may lie off
// the screen, or be no number at all when the camera looks straight up or down.
SkyRows SkyRowsAround(float horizon);

}  // namespace snake
