// Blades move on the game clock: the float eases between its two ends, the swing goes out from
// the rest orientation and back, the spin turns about the blade's own up axis at rotDir.x degrees
// a second whatever the other components say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "level/slicer.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/math/quaternion.h"

namespace snake {
namespace {

struct BladeCase {
  const char* name;
  Vector3 floatDir;
  Vector3 rotDir;
  bool isHorBlade;
  bool isVertBlade;
  float moveSpeed;
  int frames;                 // at 1/60 s each from a game clock at 0; 0: one frame at t = 0
  Vector3 expectedOffset;     // from the start position
  Vector3 expectedTurn;       // Euler angles (degrees) on top of the start rotation
};

const Vector3 kStartPos{3, 1, 0};

class SlicerMotion : public ::testing::TestWithParam<BladeCase> {
 protected:
  void SetUp() override { Clock::Reset(); }
};

TEST_P(SlicerMotion, FollowsTheGameClock) {
  const BladeCase& c = GetParam();
  Scene scene;
  SceneObject& blade = scene.CreateObject("Blade");
  blade.GetTransform().SetPosition(kStartPos);
  Slicer& slicer = blade.Attach<Slicer>();
  slicer.floatDir = c.floatDir;
  slicer.rotDir = c.rotDir;
  slicer.isHorBlade = c.isHorBlade;
  slicer.isVertBlade = c.isVertBlade;
  slicer.moveSpeed = c.moveSpeed;
  for (int i = 0; i < std::max(c.frames, 1); ++i) {
    Clock::BeginFrame(c.frames == 0 ? 0.0f : 1.0f / 60.0f);
    scene.RunPendingStarts();
    scene.FramePass();
  }
  Vector3 offset = blade.GetTransform().Position() - kStartPos;
  EXPECT_NEAR(offset.x, c.expectedOffset.x, 2e-3f);
  EXPECT_NEAR(offset.y, c.expectedOffset.y, 2e-3f);
  EXPECT_NEAR(offset.z, c.expectedOffset.z, 2e-3f);
  Quaternion expected = Quaternion::Euler(c.expectedTurn);
  EXPECT_LT(Angle(blade.GetTransform().Rotation(), expected), 0.1f)
      << "rotation " << blade.GetTransform().EulerAngles().x << " " << blade.GetTransform().EulerAngles().y
      << " " << blade.GetTransform().EulerAngles().z;
}

// Float offsets: floatDir * sin(1.5 cos(1.5 moveSpeed t)) / 10, at most 0.0997 floatDir.
// Swing: startRot + |sin(1.25 t)|^0.75 rotDir; sin(1.25 * 1.25) = 0.99997.
INSTANTIATE_TEST_SUITE_P(
    Blades, SlicerMotion,
    ::testing::Values(
        BladeCase{"NoFloatStaysPut", {0, 0, 0}, {}, false, false, 1, 90, {0, 0, 0}, {0, 0, 0}},
        BladeCase{"TinyFloatStaysPut", {0, 0.01f, 0}, {}, false, false, 1, 90, {0, 0, 0}, {0, 0, 0}},
        BladeCase{"FloatTopAtTheClockStart", {0, 5, 0}, {}, false, false, 1, 1, {0, 0.4987f, 0}, {0, 0, 0}},
        BladeCase{"FloatMiddleAtAQuarter", {0, 5, 0}, {}, false, false, 1, 63, {0, -0.0032f, 0}, {0, 0, 0}},
        BladeCase{"FloatBottomAtHalfAPeriod", {0, 5, 0}, {}, false, false, 1, 126, {0, -0.4987f, 0}, {0, 0, 0}},
        BladeCase{"FasterFloatBottomSooner", {0, 5, 0}, {}, false, false, 2, 63, {0, -0.4987f, 0}, {0, 0, 0}},
        BladeCase{"SwingAtRestAtTheStart", {}, {0, 0, 60}, true, false, 1, 0, {0, 0, 0}, {0, 0, 0}},
        BladeCase{"SwingOutAtOnePointTwoFive", {}, {0, 0, 60}, true, false, 1, 75, {0, 0, 0}, {0, 0, 59.999f}},
        BladeCase{"SwingBackAtRestAfterHalfACycle", {}, {0, 0, 60}, true, false, 1, 151, {0, 0, 0}, {0, 0, 0.997f}},
        BladeCase{"SpinQuarterTurnPerSecond", {}, {90, 0, 0}, false, true, 1, 60, {0, 0, 0}, {0, 90, 0}},
        BladeCase{"SpinIgnoresRotDirYZ", {}, {90, 45, 30}, false, true, 1, 60, {0, 0, 0}, {0, 90, 0}},
        BladeCase{"BothFlagsOnlySwing", {}, {0, 0, 60}, true, true, 1, 75, {0, 0, 0}, {0, 0, 59.999f}},
        BladeCase{"FloatAndSwingTogether", {0, 5, 0}, {0, 0, 60}, true, false, 1, 126, {0, -0.4987f, 0}, {0, 0, 35.35f}}),
    [](const ::testing::TestParamInfo<BladeCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace snake
