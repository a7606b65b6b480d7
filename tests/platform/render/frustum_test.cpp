// The view's six planes and the box test drawing uses to leave out what the camera cannot see: a
// box is dropped only when it lies wholly outside one plane, so one that reaches into the view by
// a corner is kept.
#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "platform/render/frustum.h"

namespace snake {
namespace {

// A camera at the origin looking along +z, 60 degrees tall, square, seeing from 0.3 to 100.
Frustum CameraAtOrigin() {
  const Matrix4 viewProjection =
      Matrix4::Perspective(60, 1, 0.3f, 100) * Matrix4::ViewFromCamera({0, 0, 0}, Quaternion::Identity());
  return Frustum::FromViewProjection(viewProjection);
}

Bounds Around(Vector3 centre, float half) {
  const Vector3 reach{half, half, half};
  return {centre - reach, centre + reach};
}

TEST(FrustumTest, KeepsWhatReachesIntoTheViewAndDropsWhatLiesWhollyOutside) {
  const Frustum view = CameraAtOrigin();
  struct Case {
    const char* what;
    Bounds box;
    bool seen;
  };
  const Case cases[] = {
      {"straight ahead", Around({0, 0, 10}, 0.5f), true},
      {"behind the camera", Around({0, 0, -5}, 0.5f), false},
      {"beyond the far plane", Around({0, 0, 150}, 0.5f), false},
      {"far to the left", Around({-30, 0, 10}, 0.5f), false},
      {"far above", Around({0, 30, 10}, 0.5f), false},
      {"outside, reaching in by a corner", Around({-7.5f, 0, 10}, 2.0f), true},
      {"around the camera itself", Around({0, 0, 0}, 50), true},
  };
  for (const Case& c : cases) EXPECT_EQ(view.MaySee(c.box), c.seen) << c.what;
}

TEST(FrustumTest, WorldBoundsHoldTheTurnedAndScaledBox) {
  const Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  const Matrix4 model = Matrix4::TRS({10, 0, 0}, Quaternion::Euler(0, 0, 45), {2, 1, 1});
  const Bounds world = WorldBounds(unit, model);
  // Every corner placed by the model lies inside the world box.
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const Vector3 p = model.TransformPoint({x, y, z});
        EXPECT_GE(p.x, world.min.x - 1e-4f);
        EXPECT_LE(p.x, world.max.x + 1e-4f);
        EXPECT_GE(p.y, world.min.y - 1e-4f);
        EXPECT_LE(p.y, world.max.y + 1e-4f);
      }
  EXPECT_NEAR(world.max.x - world.min.x, 3 * std::sqrt(2.0f) / 2, 1e-4f) << "tight for a box turned 45 degrees";
  EXPECT_NEAR(world.max.z - world.min.z, 1, 1e-4f);
}

}  // namespace
}  // namespace snake
