// The scene's global fog: the first enabled global controller takes charge, paints the camera's
// background with its fog colour and drives the objects marked for it; a second one removes
// itself; disabled or gone with its scene, it lets the marked objects show their own fog again.
#include "fog_fixture.h"

#include "platform/core/log.h"

namespace snake::testing {
namespace {

using GlobalFogTest = FogFixture;

// One half is exact in binary, so this colour can be compared with EXPECT_EQ and no tolerance.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

TEST_F(GlobalFogTest, AGreyGlobalFogClearsTheCameraToGreyAndDrivesOnlyTheMarkedObjects) {
  // Both boxes are there before the global, so its list of two, checked before a frame has run,
  // must come from objects that already existed.
  ObjectFogController& marked = FoggedBox("Marked", true);
  ObjectFogController& unmarked = FoggedBox("Unmarked", false);
  GlobalObjectFogController& global = Global();
  // Set after the global is enabled: the colour is taken up when the frame runs, not fixed at
  // enabling.
  global.fogColor = kGrey;
  EXPECT_TRUE(GlobalObjectFogController::Exists());
  EXPECT_EQ(GlobalObjectFogController::instance.Get(), &global);
  EXPECT_EQ(global.controllers.size(), 2u) << "both registered, marked or not";
  EXPECT_EQ(global.cam.Get(), camera);
  Frame();
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->backgroundColor, kGrey);
  EXPECT_EQ(ShownColor(marked, "_FogColor"), kGrey);
  EXPECT_EQ(Shown(marked, "_FogMin"), -5) << "the global band, -5 to 1 with falloff 5";
  EXPECT_EQ(Shown(marked, "_FogMax"), 1);
  EXPECT_EQ(Shown(marked, "_FogFalloff"), 5);
  // 1 is world space: the global band is measured in world heights, while the unmarked box keeps
  // its own values.
  EXPECT_EQ(Shown(marked, "_FogRelativeWorldOrLocal"), 1);
  EXPECT_EQ(ShownColor(marked, "_Color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Shown(unmarked, "_FogMin"), kOwnMin);
  EXPECT_EQ(Shown(unmarked, "_FogMax"), kOwnMax);
  EXPECT_EQ(ShownColor(unmarked, "_FogColor"), material->GetColor("_FogColor"));
}

TEST_F(GlobalFogTest, ObjectsEnabledAfterTheGlobalRegisterOnceAndAreDriven) {
  GlobalObjectFogController& global = Global();
  ObjectFogController& late = FoggedBox("Late", true);
  // Going off and on again must not leave a second entry, so the list still holds 1 and not 2.
  late.Object().Activate(false);
  late.Object().Activate(true);
  EXPECT_EQ(global.controllers.size(), 1u);
  Frame();
  EXPECT_EQ(Shown(late, "_FogMin"), -5);
}

TEST_F(GlobalFogTest, ASecondGlobalRemovesItselfAndTheFirstKeepsDriving) {
  ObjectFogController& marked = FoggedBox("Marked", true);
  GlobalObjectFogController& first = Global("First");
  // Differs from the default of -5, so the value shown on the box tells which global is driving
  // it.
  first.fogMinimalHeight = -8;
  GlobalObjectFogController& second = Global("Second");
  // The second is gone as soon as it is created, with no frame in between, so it never gets to
  // drive.
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(GlobalObjectFogController::instance.Get(), &first);
  Frame();
  EXPECT_EQ(Shown(marked, "_FogMin"), -8);
  EXPECT_EQ(first.controllers.size(), 1u);
}

TEST_F(GlobalFogTest, DisablingTheGlobalReturnsMarkedObjectsToTheirOwnValuesNextFrame) {
  ObjectFogController& marked = FoggedBox("Marked", true);
  GlobalObjectFogController& global = Global();
  Frame();
  // Proves the box was driven first; otherwise its own values at the end would show nothing about
  // the disabling.
  ASSERT_EQ(Shown(marked, "_FogMin"), -5);
  global.SetEnabled(false);
  EXPECT_FALSE(GlobalObjectFogController::Exists());
  // A set instance therefore does not mean that a global fog is in charge; Exists() is what
  // answers that.
  EXPECT_EQ(GlobalObjectFogController::instance.Get(), &global) << "the instance stays set";
  EXPECT_TRUE(global.controllers.empty());
  Frame();
  EXPECT_EQ(Shown(marked, "_FogMin"), kOwnMin);
  EXPECT_EQ(Shown(marked, "_FogMax"), kOwnMax);
}

TEST_F(GlobalFogTest, AGlobalGoneWithItsSceneGivesWayToTheNextScenesGlobal) {
  Global();
  // The old scene is torn down before the new one is built; assigning directly would have both
  // alive for a moment.
  scene.reset();
  scene = std::make_unique<Scene>();
  EXPECT_FALSE(GlobalObjectFogController::Exists());
  // The camera has to be there before Global(), which looks for one at once and logs an error when
  // it finds none.
  scene->CreateObject("Main Camera").Attach<Camera>();
  ObjectFogController& marked = FoggedBox("Marked", true);
  GlobalObjectFogController& next = Global();
  EXPECT_EQ(GlobalObjectFogController::instance.Get(), &next);
  Frame();
  EXPECT_EQ(Shown(marked, "_FogMin"), -5);
}

TEST_F(GlobalFogTest, WithoutACameraItSaysSoAndStillDrivesTheObjects) {
  // Clearing first means the message found below can only come from this test. Echoing is off just
  // while the expected error is logged.
  Log::Clear();
  Log::SetEchoErrors(false);
  scene.reset();
  scene = std::make_unique<Scene>();
  ObjectFogController& marked = FoggedBox("Marked", true);
  GlobalObjectFogController& global = Global();
  Log::SetEchoErrors(true);
  EXPECT_TRUE(Log::Contains("Can't find camera!", LogLevel::Error));
  EXPECT_EQ(global.cam.Get(), nullptr);
  Frame();
  EXPECT_EQ(Shown(marked, "_FogMin"), -5);
}

TEST_F(GlobalFogTest, WithNoObjectRegisteredTheBackgroundIsLeftAlone) {
  // Any painting would turn this into SolidColor, as the first test shows, so an unchanged flag
  // proves that an empty list skips the camera.
  camera->clearFlags = CameraClearFlags::Skybox;
  Global().fogColor = kGrey;
  Frame();
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
}

}  // namespace
}  // namespace snake::testing
