// The fog of each scenery in the real game, drawn offscreen at phone size and kept as PNGs for
// people to look at (fog_<scenery>.png beside the test binary): the default levels sink below the
// course into their materials' blue height fog, and the interior levels' global fog clears the
// camera to its own colour and drives the course and the scenery.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "flow/cohort.h"
#include "support/game_fixture.h"
#include "support/screen_capture.h"
#include "platform/input/script_input.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/global_object_fog_controller.h"

namespace snake::testing {
namespace {

struct Rgb {
  int r, g, b;
};

class FogScreenshotTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    capture_.reset();
  }

  // Plays the first level in `cohort` for a few seconds and shoots it.
  void PlayAndShoot(const std::string& cohort, const std::string& name) {
    capture_ = std::make_unique<ScreenCapture>();
    StartGame(cohort);
    capture_->Attach(*loop_);
    Seconds(1);
    ScriptInput::Joystick(1, 0);
    Seconds(2);
    ASSERT_TRUE(capture_->Shoot(std::string(PRESENTATION_TEST_OUTPUT_DIR) + "/" + name));
  }
  // A pixel at a share of the screen's width and height (from the bottom-left).
  Rgb At(float u, float v) const {
    const ImageRgba& image = capture_->Pixels();
    const uint8_t* p = image.At(static_cast<int>(u * (image.width - 1)), static_cast<int>(v * (image.height - 1)));
    return {p[0], p[1], p[2]};
  }
  static Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
  }
  static int Difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
  // How much bluer than the valley floor's own green a pixel is: the blue fog over the floor
  // raises the share of blue against green.
  float FogBlueing(Rgb pixel, const std::string& floorPath) {
    SceneObject* floor = Find(floorPath);
    EXPECT_NE(floor, nullptr) << floorPath;
    if (!floor) return 0;
    Color own = floor->GetComponent<MeshRenderer>()->color;
    return static_cast<float>(pixel.b) / static_cast<float>(pixel.g) - own.b / own.g;
  }

  std::unique_ptr<ScreenCapture> capture_;
};

TEST_F(FogScreenshotTest, TheDefaultLevelsSinkIntoABlueFogBelowTheCourse) {
  PlayAndShoot("", "fog_default.png");
  EXPECT_FALSE(GlobalObjectFogController::Exists());
  // The valley floor at the foot of the screen is green, seen through the blue fog.
  EXPECT_GT(FogBlueing(At(0.5f, 0.03f), "/OldEnvironment/OldScenery/Floor"), 0.1f) << "fogged, not the floor's own green";
}

TEST_F(FogScreenshotTest, TheInteriorLevelsGlobalFogPaintsTheBackgroundAndTheFloor) {
  PlayAndShoot(cohort::kOldControl, "fog_interior.png");
  GlobalObjectFogController* fog = GlobalObjectFogController::instance.Get();
  ASSERT_NE(fog, nullptr);
  ASSERT_TRUE(GlobalObjectFogController::Exists());
  const Rgb haze = ToRgb(fog->fogColor);
  EXPECT_LT(Difference(At(0.5f, 0.99f), haze), 6) << "the camera clears to the fog colour";
  EXPECT_LT(Difference(At(0.5f, 0.03f), haze), 40) << "the floor far below sinks into it";
}

TEST_F(FogScreenshotTest, TheEnvironmentSceneryWearsItsFog) {
  PlayAndShoot(cohort::kEnvironment, "fog_environment.png");
  EXPECT_GT(FogBlueing(At(0.5f, 0.03f), "/NewEnvironment/Meadow/Floor"), 0.1f) << "the meadow below the course is fogged";
}

}  // namespace
}  // namespace snake::testing
