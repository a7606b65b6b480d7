// A bonus zone's multiplier label, painted on the floor, drawn by the real renderer with the snake
// lying across it: where the body covers the label the body shows (world-space interface items are
// depth-tested against the scene), and beside the body the label still reads. The frame is kept as
// a PNG (zone_label.png) for people to look at.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "snake/segment_vertical.h"
#include "support/game_fixture.h"
#include "support/screen_capture.h"

namespace snake::testing {
namespace {

// The label's yellow (1, 0.92, 0.3), also where glyph edges blend it into the floor or the body.
bool LabelYellow(const uint8_t* p) { return p[0] > 170 && p[1] > 150 && p[2] < 140 && p[0] - p[2] > 90; }

class ZoneLabelScreenshotTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    capture_.reset();
  }

  std::vector<Vector3> BodyCentres() {
    std::vector<Vector3> centres;
    for (Component* c : CurrentScene().AllComponents())
      if (auto* segment = dynamic_cast<SegmentVertical*>(c); segment && segment->IsActiveAndEnabled())
        centres.push_back(segment->GetTransform().Position());
    return centres;
  }

  // Label-yellow pixels within `radius` pixels of where each point is drawn.
  int YellowNear(const std::vector<Vector3>& points, int radius) {
    const ImageRgba& image = capture_->Pixels();
    Camera* camera = Camera::Main();
    int yellow = 0;
    for (Vector3 p : points) {
      Vector3 s = camera->WorldToScreenPoint(p, image.width, image.height);
      for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y)
        for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x) {
          bool inside = (x - s.x) * (x - s.x) + (y - s.y) * (y - s.y) <= static_cast<float>(radius * radius);
          if (inside && x >= 0 && y >= 0 && x < image.width && y < image.height) yellow += LabelYellow(image.At(x, y));
        }
    }
    return yellow;
  }

  std::unique_ptr<ScreenCapture> capture_;
};

TEST_F(ZoneLabelScreenshotTest, TheSnakesBodyHidesTheFloorLabelItLiesAcross) {
  capture_ = std::make_unique<ScreenCapture>();
  StartGame();
  capture_->Attach(*loop_);
  Seconds(2.5);  // the snake settles on the course and the start reveal opens

  std::vector<Vector3> body = BodyCentres();
  ASSERT_GE(body.size(), 5u);
  Vector3 middle = body[body.size() / 2];
  ASSERT_NEAR(middle.y, 0.15f, 0.08f) << "the body lies on the flat start of the course";
  // The starting zone's label, brought from the level end to the floor under the body's middle.
  SceneObject* label = PlacedLevel()->Find("EndRun/StartingZone/Multiplier");
  ASSERT_NE(label, nullptr);
  label->GetTransform().SetPosition({middle.x, 0.02f, 0});
  label->GetComponentInChildren<Text>(true)->SetText("x8");
  ASSERT_TRUE(capture_->Shoot(std::string(LEVEL_TEST_OUTPUT_DIR) + "/zone_label.png"));

  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  // A body segment's drawn radius, in pixels, and well inside it.
  Vector3 centre = camera->WorldToScreenPoint(middle, 720, 1280);
  Vector3 top = camera->WorldToScreenPoint(middle + Vector3{0, 0.1f, 0}, 720, 1280);
  int inside = std::max(2, static_cast<int>((top.y - centre.y) * 0.8f));
  EXPECT_EQ(YellowNear(body, inside), 0) << "the label shows through the body";
  // The label still reads where the body leaves the floor free: its glyphs reach out in front of
  // the body, towards the camera.
  std::vector<Vector3> beside;
  for (float dx : {-0.15f, 0.0f, 0.15f})
    for (float z : {-0.25f, -0.35f}) beside.push_back({middle.x + dx, 0.02f, z});
  EXPECT_GT(YellowNear(beside, 12), 100) << "no label to be seen beside the body";
}

}  // namespace
}  // namespace snake::testing
