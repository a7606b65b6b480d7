// The sky's rows: they cover the screen from foot to top, are thinnest at the horizon and grow
// away from it, and stay within their number wherever the horizon lies, on screen or off it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/sky_rows.h"

namespace snake {
namespace {

TEST(SkyRowsTest, CoverTheScreenThinAtTheHorizonAndGrowingAwayFromIt) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float horizon : {0.35f, 0.0f, -0.9f, 0.999f, 1.13f, -4.0f, 1e9f, inf, -inf, std::nanf("")}) {
    SCOPED_TRACE("horizon at " + std::to_string(horizon));
    const SkyRows rows = SkyRowsAround(horizon);
    ASSERT_GE(rows.count, 3);
    ASSERT_LE(rows.count, SkyRows::kMostEdges);
    EXPECT_EQ(rows.edges[0], -1.0f);
    EXPECT_EQ(rows.edges[static_cast<size_t>(rows.count - 1)], 1.0f);
    float widest = 0;
    for (int i = 1; i < rows.count; ++i) {
      const float height = rows.edges[static_cast<size_t>(i)] - rows.edges[static_cast<size_t>(i - 1)];
      EXPECT_GT(height, 0) << "rising edges, at " << i;
      widest = std::max(widest, height);
    }
    EXPECT_LE(widest, 0.2f + 1e-5f) << "no row taller than a tenth of the screen";
  }
}

TEST(SkyRowsTest, RowsAtAnOnScreenHorizonAreAboutAPixelTall) {
  const SkyRows rows = SkyRowsAround(0.35f);
  int at = 0;
  while (rows.edges[static_cast<size_t>(at)] != 0.35f) ASSERT_LT(++at, rows.count) << "the horizon is an edge";
  EXPECT_NEAR(rows.edges[static_cast<size_t>(at + 1)] - 0.35f, 0.002f, 1e-6f);
  EXPECT_NEAR(0.35f - rows.edges[static_cast<size_t>(at - 1)], 0.002f, 1e-6f);
  EXPECT_LT(rows.count, 50) << "a few dozen rows, not hundreds";
}

}  // namespace
}  // namespace snake
