// One primary pointer per gesture: touch 0 is the touch that began the gesture, until it ends. The
// keyboard's and the gamepad's virtual touch never takes over a drag mid-way: touch 0 changes from
// one pointer to another only at a touch's beginning, where the game anchors its drags.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input_model.h"

namespace snake {

void PrintTo(TouchPhase phase, std::ostream* out) {
  const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
  *out << names[static_cast<int>(phase)];
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What a frame of the game sees of its primary pointer.
struct Primary {
  bool any = false;
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0;
};

class PrimaryPointerTest : public ::testing::Test {
 protected:
  // Runs `frames` frames, feeding `feed` before the first, and checks the rule after each one.
  void Run(int frames, const std::function<void()>& feed = {}) {
    if (feed) feed();
    for (int i = 0; i < frames; ++i) {
      model.BeginFrame(kFrame);
      Check();
    }
  }

  void Check() {
    const std::vector<Touch>& touches = model.Touches();
    Primary now;
    if (!touches.empty()) now = {true, touches[0].id, touches[0].phase, touches[0].position.x};
    if (now.any && last.any && now.id != last.id) {
      EXPECT_EQ(now.phase, TouchPhase::Began)
          << "touch " << now.id << " took over from touch " << last.id << " mid-way";
    }
    // The lane drag of the end run, as the game reads it: anchored where touch 0 begins, moved by
    // touch 0 while any touch is down.
    bool down = false;
    for (const Touch& t : touches) down = down || t.phase != TouchPhase::Ended;
    if (now.any && now.phase == TouchPhase::Began) anchor = now.x;
    if (now.any && down) {
      drag += now.x - anchor;
      anchor = now.x;
    }
    last = now;
  }

  const Touch* Find(int id) const {
    for (const Touch& t : model.Touches())
      if (t.id == id) return &t;
    return nullptr;
  }
  void Mouse(TouchPhase phase, float x) { model.QueuePointer(phase, Touch::kMouseId, {x, 640}); }

  InputModel model;
  Primary last;
  float anchor = 0;
  float drag = 0;  // pixels the game's lane drag has moved
};

TEST_F(PrimaryPointerTest, AMouseDragLetGoWhileAnArrowIsHeldIsNotTakenOverByTheVirtualTouch) {
  Run(1, [&] { Mouse(TouchPhase::Began, 300); });
  Run(1, [&] { Mouse(TouchPhase::Moved, 320); });
  Run(60, [&] { model.QueueKey("right", true); });  // long enough for the keys to reach the edge
  EXPECT_EQ(model.Touches()[0].id, Touch::kMouseId) << "the drag that began first stays primary";
  Run(1, [&] { Mouse(TouchPhase::Ended, 320); });
  Run(30);
  EXPECT_FLOAT_EQ(drag, 20) << "the drag moved only by the mouse";
  ASSERT_FALSE(model.Touches().empty());
  EXPECT_TRUE(model.Touches()[0].isVirtual) << "the held key goes on as a touch of its own";
}

TEST_F(PrimaryPointerTest, AGamepadHeldWhileTheMouseDragsAndLetGoKeepsOnePrimary) {
  struct Case {
    const char* what;
    std::function<void(InputModel&)> press, release;
  };
  const Case cases[] = {
      {"gamepad stick", [](InputModel& m) { m.QueuePadAxes({1, 0}); }, [](InputModel& m) { m.QueuePadAxes({}); }},
      {"arrow key", [](InputModel& m) { m.QueueKey("left", true); }, [](InputModel& m) { m.QueueKey("left", false); }},
      {"script joystick", [](InputModel& m) { m.QueueScriptAxes({0, 1}); },
       [](InputModel& m) { m.QueueScriptAxes({}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model.Reset();
    last = {};
    drag = 0;
    // Pressed before the drag: the virtual touch makes way for the mouse, which drives the drag.
    Run(10, [&] { c.press(model); });
    drag = 0;
    Run(1, [&] { Mouse(TouchPhase::Began, 400); });
    EXPECT_EQ(model.Touches()[0].id, Touch::kMouseId);
    Run(1, [&] { Mouse(TouchPhase::Moved, 430); });
    EXPECT_EQ(Find(Touch::kVirtualId), nullptr) << "no second pointer beside the drag";
    Run(20);
    Run(1, [&] { Mouse(TouchPhase::Ended, 430); });
    EXPECT_FLOAT_EQ(drag, 30) << "the mouse's 30 pixels and nothing else";
    Run(20);
    Run(1, [&] { c.release(model); });
    Run(2);
    EXPECT_TRUE(model.Touches().empty());
  }
}

TEST_F(PrimaryPointerTest, TheVirtualTouchBeginsAgainWhereTheKeysHaveTakenIt) {
  Run(1, [&] { model.QueueKey("right", true); });
  Run(20);
  const float before = Find(Touch::kVirtualId)->position.x;
  Run(1, [&] { Mouse(TouchPhase::Began, 100); });
  Run(1, [&] { Mouse(TouchPhase::Ended, 100); });
  Run(1);
  const Touch* again = Find(Touch::kVirtualId);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->phase, TouchPhase::Began);
  EXPECT_GT(again->position.x, before) << "the keys kept moving it while the mouse was down";
}

TEST_F(PrimaryPointerTest, ATapWithinOneFrameWhileAKeyIsHeldStillBeginsAndEnds) {
  Run(5, [&] { model.QueueKey("up", true); });
  Run(1, [&] {
    Mouse(TouchPhase::Began, 50);
    Mouse(TouchPhase::Ended, 50);
  });
  EXPECT_EQ(model.Touches()[0].id, Touch::kMouseId);
  EXPECT_EQ(model.Touches()[0].phase, TouchPhase::Began);
  Run(1);
  EXPECT_EQ(model.Touches()[0].phase, TouchPhase::Ended);
  Run(1);
  ASSERT_EQ(model.Touches().size(), 1u);
  EXPECT_TRUE(model.Touches()[0].isVirtual);
  EXPECT_EQ(model.Touches()[0].phase, TouchPhase::Began);
}

}  // namespace
}  // namespace snake
