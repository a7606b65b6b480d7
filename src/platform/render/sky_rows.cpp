#include "platform/render/sky_rows.h"

#include <algorithm>
#include <cmath>

namespace snake {

namespace {

constexpr float kThinnest = 0.002f;  // about a pixel and a half on a phone's screen
constexpr float kGrowth = 1.5f;
constexpr float kThickest = 0.2f;
// Off-screen horizons further than this are as good as this far.
constexpr float kFarthestHorizon = 10;

// The edges from the horizon towards one side (+1 up, -1 down) that fall on the screen.
void WalkFrom(float horizon, float side, SkyRows& rows) {
  float edge = horizon, step = kThinnest;
  while (rows.count < SkyRows::kMostEdges - 1) {
    edge += side * step;
    if (side > 0 ? edge >= 1 : edge <= -1) return;
    if (edge > -1 && edge < 1) rows.edges[rows.count++] = edge;
    step = std::min(step * kGrowth, kThickest);
  }
}

}  // namespace

SkyRows SkyRowsAround(float horizon) {
  horizon = std::isnan(horizon) ? 0 : std::clamp(horizon, -kFarthestHorizon, kFarthestHorizon);
  SkyRows rows;
  rows.edges[rows.count++] = -1;
  if (horizon > -1 && horizon < 1) rows.edges[rows.count++] = horizon;
  WalkFrom(horizon, 1, rows);
  WalkFrom(horizon, -1, rows);
  rows.edges[rows.count++] = 1;
  std::sort(rows.edges.begin(), rows.edges.begin() + rows.count);
  return rows;
}

}  // namespace snake
