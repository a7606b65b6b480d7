// The small cosmetic components: the pulse of Wiggle, the figure-eight of InfinityMovement, the
// random look of RandomSmile, the random turn of SkyRandomizer and the objects that only
// development builds keep.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/core/build_kind.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/math/functions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_transform.h"
#include "presentation/development_mode_only.h"
#include "presentation/infinity_movement.h"
#include "presentation/look_random.h"
#include "presentation/random_smile.h"
#include "presentation/sky_randomizer.h"
#include "presentation/wiggle.h"

namespace snake {
namespace {

class CosmeticMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::Reset();
    // The same seed before each test makes the random choices repeat from run to run, so the
    // limits on shares and angles below cannot fail by chance now and then.
    LookRandom::Seed(LookRandom::kDefaultSeed);
    scene = std::make_unique<Scene>();
    canvas = &scene->CreateObject("Canvas");
    canvas->Attach<Canvas>();
  }
  void TearDown() override {
    scene.reset();
    // The pretended build kind is static and would otherwise leak into the tests that follow;
    // BuildKindTest needs it unset.
    BuildKind::Pretend(std::nullopt);
  }

  SceneObject& Widget(const char* name) {
    SceneObject& o = scene->CreateObject(name, &canvas->GetTransform());
    o.Attach<UiTransform>();
    return o;
  }
  // The clock moves first, so components see this frame's time, and pending starts run before the
  // frame pass, so a newly attached component has started by its first frame.
  void Frame() {
    Clock::BeginFrame(1.0f / 60.0f);
    scene->RunPendingStarts();
    scene->FramePass();
    scene->EndFrame();
  }

  std::unique_ptr<Scene> scene;
  // Owned by the scene, so it is valid only until TearDown and is set again for the next test.
  SceneObject* canvas = nullptr;
};

TEST_F(CosmeticMotionTest, WiggleWithAmplitudeZeroNeverChangesTheScale) {
  SceneObject& o = Widget("Button");
  // Three different factors, compared exactly: a pulse that wrote one common scale, even 1, would
  // show at once. The 300 frames are 5 s, over three periods of the pulse.
  o.GetTransform().SetLocalScale({1.3f, 0.7f, 1});
  o.Attach<Wiggle>().amplitude = 0;
  for (int i = 0; i < 300; ++i) {
    Frame();
    ASSERT_EQ(o.GetTransform().LocalScale(), (Vector3{1.3f, 0.7f, 1})) << "frame " << i;
  }
}

TEST_F(CosmeticMotionTest, WiggleSwingsByAQuarterOfItsAmplitude) {
  SceneObject& o = Widget("Button");
  Wiggle& w = o.Attach<Wiggle>();
  Frame();
  // Nothing assigned this reference, so the component must have found the transform on its own
  // object by the end of its first frame.
  EXPECT_EQ(w.rectTransform.Get(), o.GetComponent<UiTransform>());
  // Both begin beyond any scale the pulse can reach, so the first sample replaces them.
  float lowest = 10, highest = -10;
  for (int i = 0; i < 6 * 60; ++i) {  // nearly four periods of pi / 2 s
    Frame();
    Vector3 s = o.GetTransform().LocalScale();
    ASSERT_EQ(s.x, s.y);
    ASSERT_EQ(s.x, s.z);
    lowest = std::min(lowest, s.x);
    highest = std::max(highest, s.x);
  }
  // The default amplitude of 0.25 gives 0.0625 up and as much down, 0.125 from lowest to highest.
  EXPECT_NEAR(highest - lowest, 2 * 0.25f / 4, 0.004f) << "amplitude / 4 either way";
}

TEST_F(CosmeticMotionTest, InfinityMovementTracesTheFigureEight) {
  const double period = 2 * std::numbers::pi / 1.5;
  struct Case {
    double t;
    Vector3 at;
  };
  // The ends lie at 10 + 230 = 240 and 10 - 230 = -220, both at height 205, half a period apart; a
  // whole period, about 4.19 s, leads back to the start.
  const Case cases[] = {{0, {240, 205, 0}}, {period / 2, {-220, 205, 0}}, {period, {240, 205, 0}}};
  for (const Case& c : cases) {
    Vector3 p = InfinityMovement::PositionAt(c.t);
    EXPECT_NEAR(p.x, c.at.x, 1e-3) << "t = " << c.t;
    EXPECT_NEAR(p.y, c.at.y, 1e-3) << "t = " << c.t;
    EXPECT_EQ(p.z, 0);
  }
  // The top and bottom of the loops: 205 plus or minus about 81.
  float top = -1000, bottom = 1000;
  for (int i = 0; i < 4000; ++i) {
    Vector3 p = InfinityMovement::PositionAt(period * i / 4000);
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  EXPECT_NEAR(top, 286, 1);
  EXPECT_NEAR(bottom, 124, 1);
}

TEST_F(CosmeticMotionTest, InfinityMovementPlacesItsElementByTheGameClock) {
  SceneObject& hand = Widget("Hand");
  InfinityMovement& m = hand.Attach<InfinityMovement>();
  scene->RunPendingStarts();
  // Called directly, because Frame() would first move the clock on by 1/60 s and the element would
  // no longer be at its starting point.
  m.OnFrame();  // at t = 0
  EXPECT_EQ(hand.GetTransform().LocalPosition(), (Vector3{240, 205, 0}));
  for (int i = 0; i < 100; ++i) Frame();
  // Exact equality holds only if the element is placed from the clock's current time, not by
  // adding up steps that gather rounding errors.
  EXPECT_EQ(hand.GetTransform().LocalPosition(), InfinityMovement::PositionAt(Clock::Now()));
}

TEST_F(CosmeticMotionTest, RandomSmileShowsExactlyOneOfItsChildrenEachAboutAThirdOfTheTime) {
  int shown[3] = {0, 0, 0};
  const int loads = 3000;
  for (int load = 0; load < loads; ++load) {
    SceneObject& face = scene->CreateObject("Face");
    // The children must exist before the pending starts run, since that is when the look is
    // chosen.
    for (int i = 0; i < 3; ++i) scene->CreateObject("Look", &face.GetTransform());
    face.Attach<RandomSmile>();
    scene->RunPendingStarts();
    int active = 0;
    for (int i = 0; i < 3; ++i)
      if (face.Child(i).ActiveSelf()) {
        ++active;
        ++shown[i];
      }
    ASSERT_EQ(active, 1) << "load " << load;
    scene->Destroy(face);
    // Ends the frame after the destroy, so that the faces do not pile up over 3000 loads.
    scene->EndFrame();
  }
  // 1000 times each, give or take 150. An even choice has a standard deviation of about 26 here,
  // so the band is wide for chance yet narrow enough to show a favoured child.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(shown[i], loads / 3, loads / 20) << "child " << i;
}

TEST_F(CosmeticMotionTest, RandomSmileLeavesAnObjectWithoutChildrenAsItIs) {
  SceneObject& face = scene->CreateObject("Face");
  face.Attach<RandomSmile>();
  scene->RunPendingStarts();
  EXPECT_TRUE(face.ActiveSelf());
}

TEST_F(CosmeticMotionTest, SkyRandomizerTurnsAboutItsOwnUpAxisOnly) {
  float smallest = 360, largest = -360;
  for (int load = 0; load < 200; ++load) {
    SceneObject& sky = scene->CreateObject("Sky");
    // A starting turn other than zero: the angle below is measured from it, and the up axis must
    // still point straight up afterwards.
    sky.GetTransform().SetLocalEulerAngles({0, 30, 0});
    sky.Attach<SkyRandomizer>();
    scene->RunPendingStarts();
    Vector3 up = sky.GetTransform().Up();
    ASSERT_NEAR(up.y, 1, 1e-5);
    Vector3 f = sky.GetTransform().Forward();
    float turn = AngleAround(Quaternion::Euler({0, 30, 0}) * Vector3::Forward(), f, Vector3::Up());
    smallest = std::min(smallest, turn);
    largest = std::max(largest, turn);
    scene->Destroy(sky);
    scene->EndFrame();
  }
  // The angle is signed, from -180 to 180, so both ends together show that turns go nearly half
  // way round in either direction. With 200 even draws, missing the last 30 degrees of one side
  // has a chance of about 0.917 to the power 200, practically none.
  EXPECT_LT(smallest, -150);
  EXPECT_GT(largest, 150);
}

// Counts its starts: stands for the other components of a development-only object.
class StartProbe : public Component {
  SNAKE_COMPONENT(StartProbe)
 public:
  int starts = 0;
  void OnStart() override { ++starts; }
};

TEST_F(CosmeticMotionTest, DevelopmentModeOnlyInAReleaseBuildIsInactiveBeforeItsOtherComponentsStart) {
  struct Case {
    bool development;
    bool active;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.development ? "development build" : "release build");
    BuildKind::Pretend(c.development);
    SceneObject& o = scene->CreateObject("FrameCounter");
    // The probe goes in first on purpose: the object has to be inactive before any start runs,
    // whatever the order of its components.
    o.AddComponent(std::make_unique<StartProbe>(), false);
    o.AddComponent(std::make_unique<DevelopmentModeOnly>(), false);
    scene->CreateComponents(o);
    // Checked before the first frame, so switching off must happen while the components are
    // created; waiting for a start would be too late to hold back the probe.
    EXPECT_EQ(o.ActiveSelf(), c.active);
    Frame();
    EXPECT_EQ(o.GetComponent<StartProbe>()->starts, c.active ? 1 : 0);
  }
}

TEST(BuildKindTest, TheDevPresetIsADevelopmentBuildAndTheReleasePresetIsNot) {
#ifdef NDEBUG
  EXPECT_FALSE(BuildKind::BuiltForDevelopment()) << "an optimised build";
#else
  EXPECT_TRUE(BuildKind::BuiltForDevelopment()) << "a debug build";
#endif
  // With nothing pretended, the answer in force is the one compiled in.
  EXPECT_EQ(BuildKind::IsDevelopment(), BuildKind::BuiltForDevelopment());
}

}  // namespace
}  // namespace snake
