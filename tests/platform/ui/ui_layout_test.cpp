// Interface layout and presses, no drawing: reference-resolution scaling, anchors and pivots,
// screen-pixel positions, buttons pressed by path and by touch, and the joystick widget.
#include <gtest/gtest.h>

#include "support/vector_assertions.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_transform.h"
#include "ui_fixture.h"

namespace snake {
namespace {

using testing::VectorsNear;

TEST(CanvasScaleTest, ScalesFromTheReferenceResolution) {
  struct Case { int w, h; float match, expected; };
  // Match 0 takes the width ratio alone and match 1 the height ratio alone: 720 x 1440 gives 1 and
  // then 1440 / 1280 = 1.125. Between them the ratios blend as powers, so 0.5 gives sqrt(1 x
  // 1.125) = 1.0606602, where a plain average would give 1.0625.
  const Case cases[] = {
      {720, 1280, 0.5f, 1},   {1440, 2560, 0.5f, 2}, {1080, 1920, 0, 1.5f},
      {720, 1440, 0, 1},      {720, 1440, 1, 1.125f}, {720, 1440, 0.5f, 1.0606602f},
      {1280, 720, 0.5f, 1.0f},  // landscape: width ratio 16/9 and height ratio 9/16 cancel
  };
  Scene scene;
  SceneObject& o = scene.CreateObject("Canvas");
  Canvas& canvas = o.Attach<Canvas>();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
    canvas.match = c.match;
    EXPECT_NEAR(canvas.ScaleFor(c.w, c.h), c.expected, 1e-5);
  }
}

using UiLayoutTest = UiFixture;

TEST_F(UiLayoutTest, AnchorsPivotsAndSizesPlaceWidgetsInScreenPixels) {
  SceneObject& canvas = Object("/Canvas");
  struct Case { const char* what; Vector2 anchorMin, anchorMax, pivot, size, position, min, max; };
  // The position is counted from the anchor to the pivot. Top-right: (720, 1280) + (-10, -10) puts
  // the pivot, here the upper right corner, at (710, 1270), and the size reaches back to (610,
  // 1220). With anchors apart, the size is added to the span between them: stretched, 720 - 20 =
  // 700 wide and 1280 - 40 = 1240 high about the centre (360, 640).
  const Case cases[] = {
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {610, 1220}, {710, 1270}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20}, {710, 1260}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 100}, {260, 690}, {460, 790}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 1200}, {720, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& o = scene->CreateObject("Widget", &canvas.GetTransform());
    auto& t = o.Attach<UiTransform>();
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.size = c.size;
    t.SetLocalPosition(c.position);
    std::optional<UiPlacement> p = PlacementOf(o);
    // A widget without a placement ends the test here, because reading an empty optional below
    // would be undefined.
    ASSERT_TRUE(p);
    EXPECT_TRUE(VectorsNear(p->Min(), c.min, 1e-3f)) << "min";
    EXPECT_TRUE(VectorsNear(p->Max(), c.max, 1e-3f)) << "max";
  }
}

TEST_F(UiLayoutTest, ContentLayoutFollowsTheScreenSize) {
  struct Case { int w, h; Vector2 panelMin, barCentre; };
  const Case cases[] = {
      {720, 1280, {36, 448}, {360, 1162}},
      {1440, 2560, {72, 896}, {720, 2324}},  // twice the reference: everything twice as far
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    // No frame runs between the new size and the reads, so placements have to follow the current
    // screen size by themselves, not wait for a layout pass.
    Input::SetScreenSize(c.w, c.h);
    EXPECT_TRUE(VectorsNear(PlacementOf(Object("/Canvas/Panel"))->Min(), c.panelMin, 1e-3f)) << "panel";
    EXPECT_TRUE(VectorsNear(Object("/Canvas/Panel/Bar").GetComponent<UiTransform>()->ScreenPosition(), c.barCentre,
                            1e-3f)) << "bar";
  }
}

TEST_F(UiLayoutTest, ScreenPositionsReadBackWhatWasWritten) {
  Input::SetScreenSize(1080, 1920);  // canvas scale 1.5
  SceneObject& bar = Object("/Canvas/Panel/Bar");
  // The parent's scale of 2 comes on top of the canvas scale of 1.5, so one local unit of the bar
  // is 3 pixels. A conversion that left out either factor would not read back the same point.
  Object("/Canvas/Panel").GetTransform().SetLocalScale({2, 2, 1});
  auto* t = bar.GetComponent<UiTransform>();
  for (Vector2 p : {Vector2{0, 0}, Vector2{540, 960}, Vector2{1000.5f, 17}}) {
    t->SetScreenPosition(p);
    EXPECT_TRUE(VectorsNear(t->ScreenPosition(), p, 1e-3f)) << "read back";
  }
  // A local offset of 10 units moves it 10 x 2 x 1.5 pixels.
  t->SetScreenPosition({100, 100});
  Vector2 local = t->LocalPosition();
  t->SetLocalPosition(local + Vector2{10, 0});
  EXPECT_TRUE(VectorsNear(t->ScreenPosition(), {130, 100}, 1e-3f)) << "scaled offset";
}

TEST_F(UiLayoutTest, PressByPathRunsTheBoundOperation) {
  // A frame runs the pending starts, so the press meets components that have started.
  Frame();
  EXPECT_TRUE(Ui::Press(*scene, "/Canvas/Panel/Next"));
  EXPECT_EQ(Counter().presses, 1);
  EXPECT_EQ(Counter().lastArgument, 2);

  using Kind = PressResult::Kind;
  struct Case { const char* what; std::function<void()> arrange; const char* path; Kind kind; const char* refusal; };
  // The arrangements add up, since nothing is undone between cases, and their order matters. The
  // button is still not interactable when the group refuses, and both still hold when the panel is
  // hidden. The expected texts therefore also fix which reason is reported first: hidden, then the
  // group, then the button itself.
  const Case refused[] = {
      {"no such object", [] {}, "/Canvas/Panel/Nothing", Kind::NoObject, nullptr},
      {"no button on it", [] {}, "/Canvas/Panel/Title", Kind::NoButton, nullptr},
      {"not interactable", [&] { Object("/Canvas/Panel/Next").GetComponent<Button>()->interactable = false; },
       "/Canvas/Panel/Next", Kind::Refused, "not interactable"},
      {"group not interactable", [&] { Object("/Canvas/Panel").Attach<FadingGroup>().interactable = false; },
       "/Canvas/Panel/Next", Kind::Refused, "under a fading group that is not interactable"},
      {"hidden", [&] { Object("/Canvas/Panel").Activate(false); }, "/Canvas/Panel/Next", Kind::Refused, "hidden"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    c.arrange();
    PressResult result = Ui::Press(*scene, c.path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.kind, c.kind);
    // Two null pointers count as equal here, and null never equals a text, so the first two cases
    // also check that no refusal text is given.
    EXPECT_STREQ(result.refusal, c.refusal);
  }
  // Still the one press from the start: no refused press reached the counter.
  EXPECT_EQ(Counter().presses, 1);
}

TEST_F(UiLayoutTest, TouchPressesAButtonWhenItGoesDownAndUpOnIt) {
  Vector2 next = Object("/Canvas/Panel/Next").GetComponent<UiTransform>()->ScreenPosition();
  Frame();
  // Going down and letting go get a frame of their own, so the interface sees the touch held
  // before it sees it end.
  auto tap = [&](Vector2 down, Vector2 up) {
    ScriptInput::Touch(TouchPhase::Began, down.x, down.y);
    Frame();
    ScriptInput::Touch(TouchPhase::Ended, up.x, up.y);
    Frame();
  };
  tap(next, next + Vector2{20, 10});
  EXPECT_EQ(Counter().presses, 1);
  tap(next, {20, 20});  // dragged off before letting go
  EXPECT_EQ(Counter().presses, 1);
  tap({20, 20}, next);  // came onto it from elsewhere
  EXPECT_EQ(Counter().presses, 1);
  // Confirms that (20, 20) is off any button, which the two taps above rely on.
  EXPECT_EQ(Ui::ButtonAt(*scene, {20, 20}), nullptr);
}

TEST_F(UiLayoutTest, TheVirtualTouchNeverPressesAButton) {
  Object("/Canvas/Panel/Next").GetComponent<UiTransform>()->SetScreenPosition({360, 640});
  Frame();
  // This and the touch count below keep the test from passing for nothing: there must be a button
  // at the screen's centre and a touch made by the key before zero presses means anything.
  ASSERT_NE(Ui::ButtonAt(*scene, {360, 640}), nullptr);
  ScriptInput::Key("up", true);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  ScriptInput::Key("up", false);
  Frame();
  // One more frame, so that a press arriving late after the release would be counted too.
  Frame();
  EXPECT_EQ(Counter().presses, 0);
}

TEST_F(UiLayoutTest, JoystickResizedAndInvisibleStillSteers) {
  SceneObject& stick = Object("/Canvas/Joystick");
  Frame();
  EXPECT_FLOAT_EQ(Input::Stick().Travel(), 150);  // half of 300 at canvas scale 1
  EXPECT_FALSE(stick.GetComponent<Joystick>()->Showing());

  // The new size must reach the stick's travel at the next frame: half of 150 is 75 pixels.
  stick.GetComponent<UiTransform>()->SetSize({150, 150});
  stick.GetComponent<FadingGroup>()->alpha = 0;
  ScriptInput::Touch(TouchPhase::Began, 200, 300);
  Frame();
  EXPECT_FLOAT_EQ(Input::Stick().Travel(), 75);
  EXPECT_TRUE(stick.GetComponent<Joystick>()->Showing());
  EXPECT_TRUE(VectorsNear(stick.GetComponent<UiTransform>()->ScreenPosition(), {200, 300}, 1e-3f))
      << "widget at the touch";

  // 75 pixels to the right is the whole travel, so the axis reads 75 / 75 = 1 and the handle sits
  // right under the thumb.
  ScriptInput::Touch(TouchPhase::Moved, 200 + 75, 300);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-5);
  EXPECT_TRUE(VectorsNear(Object("/Canvas/Joystick/Handle").GetComponent<UiTransform>()->ScreenPosition(), {275, 300},
                          1e-3f)) << "handle";
  // The offset is taken from where the touch began, not from its last place: 30 pixels down of 75
  // gives -0.4.
  ScriptInput::Touch(TouchPhase::Moved, 200, 300 - 30);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.4f, 1e-5);
  // Showing the widget for the touch leaves the group's alpha at 0, so it steers while unseen.
  EXPECT_EQ(GroupAlpha(stick), 0);
}

TEST_F(UiLayoutTest, ABindingToAMissingOperationIsLoggedWithItsPaths) {
  // The error is expected, so it is kept out of the test output. The switch is static and outlives
  // the scene, so it is turned back on straight after the frame, before a check can fail.
  Log::SetEchoErrors(false);
  SceneObject& o = scene->CreateObject("Broken", &Object("/Canvas").GetTransform());
  auto& b = o.Attach<Button>();
  b.target = &Object("/Counter");
  // The target exists and PressCounter declares only "Count", so what fails is the lookup of the
  // operation. No press is needed for the message: the frame alone brings it.
  b.action = "Launch";
  Frame();
  Log::SetEchoErrors(true);
  EXPECT_TRUE(Log::Contains("button /Canvas/Broken: no component on /Counter has the operation \"Launch\"", LogLevel::Error));
}

}  // namespace
}  // namespace snake
