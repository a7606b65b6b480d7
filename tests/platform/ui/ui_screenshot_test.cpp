// The interface drawn for real on an offscreen GL context and read back: the half-filled bar ends
// at its middle, the Latin and CJK texts put glyph pixels inside their rectangles, the faded group
// blends half-way into the panel, the invisible joystick draws nothing, and the world-space label
// shows where the camera sees it. The frame is also written as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/window.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_transform.h"
#include "ui_fixture.h"

namespace snake {
namespace {

struct Rgb {
  int r, g, b;
};

// What the fixture's main camera should give: at (0, 0, -10) looking along +z with a 60 degree
// vertical field of view, in a left-handed world with z flipped into GL's clip space.
bool ExpectedCamera(float m[16]) {
  const float aspect = 720.0f / 1280.0f, nearClip = 0.1f, farClip = 100.0f;
  const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
  float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -10, 1};  // z' = -(z + 10)
  float proj[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farClip + nearClip) / (nearClip - farClip), -1,
                    0, 0, 2 * farClip * nearClip / (nearClip - farClip), 0};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += proj[k * 4 + r] * view[c * 4 + k];
      m[c * 4 + r] = s;
    }
  return true;
}

class UiScreenshotTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    window = Window::Open({720, 1280, /*headless=*/true, "ui test"});
  }
  void TearDown() override {
    scene.reset();
    window.reset();  // the renderer's GL objects go with the window's context
    UiFixture::TearDown();
  }
  void Draw() {
    Frame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene->LayoutAndRender(true);
    image = window->ReadPixels();
  }
  Rgb At(int x, int y) const {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }
  Rgb At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Pixels inside a rectangle that are far from the panel colour: drawn glyphs.
  int InkIn(Vector2 min, Vector2 max, Rgb background) const {
    int ink = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
      for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
        Rgb c = At(x, y);
        if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 150) ++ink;
      }
    return ink;
  }
  void WritePng(const std::string& path) const { EXPECT_TRUE(WritePngFile(path, image)) << path; }
  UiPlacement Rect(const char* path) { return *PlacementOf(Object(path)); }

  std::unique_ptr<Window> window;
  ImageRgba image;
};

void ExpectColour(Rgb actual, Rgb expected, int tolerance, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(UiScreenshotTest, PanelBarTextsFadeAndWorldLabel) {
  Draw();
  WritePng(UI_TEST_OUTPUT_DIR "/ui_screenshot.png");
  const Rgb panel{26, 38, 89}, bar{230, 51, 26}, barBack{13, 13, 13};

  // The fill boundary: red up to the middle of the bar, its dark back after it.
  UiPlacement b = Rect("/Canvas/Panel/Bar");
  float middle = (b.Min().x + b.Max().x) * 0.5f, y = b.origin.y;
  ExpectColour(At(b.Min().x + 5, y), bar, 3, "bar start");
  ExpectColour(At(middle - 3, y), bar, 3, "just before the middle");
  ExpectColour(At(middle + 3, y), barBack, 3, "just after the middle");
  ExpectColour(At(b.Max().x - 5, y), barBack, 3, "bar end");

  // Texts: glyph pixels inside their rectangles, none in the empty panel beside them.
  UiPlacement title = Rect("/Canvas/Panel/Title"), cjk = Rect("/Canvas/Panel/Cjk");
  EXPECT_GT(InkIn(title.Min(), title.Max(), panel), 1500);
  EXPECT_GT(InkIn(cjk.Min(), cjk.Max(), panel), 1500);
  EXPECT_EQ(InkIn({100, 790}, {600, 880}, panel), 0);

  // The faded white square is half-way between white and the panel.
  Vector2 square = Rect("/Canvas/Panel/Faded/Square").origin;
  ExpectColour(At(square), {(255 + panel.r) / 2, (255 + panel.g) / 2, (255 + panel.b) / 2}, 3, "faded square");

  // The round button is green at its centre and panel in its rectangle's corner.
  UiPlacement next = Rect("/Canvas/Panel/Next");
  ExpectColour(At(next.origin), {51, 179, 77}, 3, "button centre");
  ExpectColour(At(next.Min() + Vector2{3, 3}), panel, 3, "outside the ellipse");

  // The joystick is not drawn without a touch: its place shows the panel.
  ExpectColour(At(Rect("/Canvas/Joystick").origin + Vector2{0, -100}), panel, 3, "no joystick");

  float expected[16], actual[16];
  ExpectedCamera(expected);
  ASSERT_TRUE(Ui::CameraMatrix(actual));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "camera matrix " << i;

  // The world label at (0, -2.5, 0), 10 units in front of the camera: below the screen centre,
  // under the panel (world-space canvases are drawn first, behind the screen's interface).
  float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
  float labelY = 640 + (-2.5f * f / 10.0f) * 640;
  int green = 0;
  for (int yy = static_cast<int>(labelY) - 60; yy < static_cast<int>(labelY) + 60; ++yy)
    for (int x = 260; x < 460; ++x)
      if (Rgb c = At(x, yy); c.g > 180 && c.r < 150) ++green;
  EXPECT_GT(green, 300);
}

TEST_F(UiScreenshotTest, AButtonThatCannotBePressedIsDrawnGreyedOut) {
  Object("/Canvas/Panel/Next").GetComponent<Button>()->interactable = false;
  Draw();
  const Rgb panel{26, 38, 89}, green{51, 179, 77};
  const float a = Button::kDisabledAlpha;
  auto mix = [a](int over, int under) { return static_cast<int>(std::lround(over * a + under * (1 - a))); };
  ExpectColour(At(Rect("/Canvas/Panel/Next").origin), {mix(green.r, panel.r), mix(green.g, panel.g), mix(green.b, panel.b)}, 3,
               "the button over the panel at part of its alpha");
}

TEST_F(UiScreenshotTest, AMaterialOfItsOwnReadsItsFloatProperties) {
  Image& reveal = *Object("/Canvas/Panel/Reveal").GetComponent<Image>();
  UiPlacement r = Rect("/Canvas/Panel/Reveal");
  const Rgb panel{26, 38, 89}, orange{255, 128, 0};
  for (float step : {0.0f, 0.25f, 0.8f}) {
    SCOPED_TRACE(step);
    reveal.Material().SetFloat("_Step", step);
    Draw();
    float edge = r.Min().x + step * (r.Max().x - r.Min().x);
    if (step > 0) ExpectColour(At(edge - 4, r.origin.y), orange, 3, "revealed");
    ExpectColour(At(edge + 4, r.origin.y), panel, 3, "not yet");
  }
  EXPECT_FLOAT_EQ(reveal.Material().GetFloat("_Step"), 0.8f);
}

TEST_F(UiScreenshotTest, UnchangedTextIsNotRenderedAgain) {
  Draw();
  int rendered = System().TextRenders();
  EXPECT_EQ(rendered, 3);  // title, CJK line, world label
  Draw();
  Draw();
  EXPECT_EQ(System().TextRenders(), rendered);
  Object("/Canvas/Panel/Title").GetComponent<Text>()->SetText("LEVEL 13");
  Draw();
  EXPECT_EQ(System().TextRenders(), rendered + 1);
  EXPECT_LE(System().DrawCalls(), 12);
}

TEST_F(UiScreenshotTest, AShadowDrawsTheTextOnceMoreBeneathIt) {
  Text& title = *Object("/Canvas/Panel/Title").GetComponent<Text>();
  UiPlacement t = Rect("/Canvas/Panel/Title");
  auto redPixels = [&] {
    int n = 0;
    for (int y = static_cast<int>(t.Min().y) - 10; y < static_cast<int>(t.Max().y); ++y)
      for (int x = static_cast<int>(t.Min().x); x < static_cast<int>(t.Max().x) + 10; ++x)
        if (Rgb c = At(x, y); c.r > 200 && c.g < 80 && c.b < 80) ++n;
    return n;
  };
  Draw();
  EXPECT_EQ(redPixels(), 0);
  const int calls = System().DrawCalls();
  title.shadowColor = {1, 0, 0, 1};
  title.shadowOffset = {6, -6};
  Draw();
  EXPECT_GT(redPixels(), 300) << "the red shadow shows below and right of the white glyphs";
  EXPECT_EQ(System().DrawCalls(), calls + 1);
  EXPECT_EQ(System().TextRenders(), 3) << "the shadow reuses the text's image";
}

TEST_F(UiScreenshotTest, ATouchShowsTheJoystickWhereItBegan) {
  ScriptInput::Touch(TouchPhase::Began, 200, 250);
  Frame();
  ScriptInput::Touch(TouchPhase::Moved, 300, 250);
  Draw();
  WritePng(UI_TEST_OUTPUT_DIR "/ui_screenshot_joystick.png");
  Rgb knob = At(300, 250);  // the handle followed the thumb 100 px to the right
  Rgb ring = At(200 - 120, 250);  // the ring, centred where the touch began
  EXPECT_NEAR(ring.r, 77, 3);
  EXPECT_GT(knob.r, 180);
  EXPECT_GT(knob.b, 180);
}

}  // namespace
}  // namespace snake
