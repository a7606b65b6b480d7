/*
 * Tests how FrameLoop turns frame times into fixed physics steps, replaces its scene on a reload
 * and calls its hooks around drawing. The loop builds scenes through the function it is given, so
 * the tests create their components there and read the results from counters or the shared
 * journal. A last test covers Event, whose handlers may subscribe others while it is being raised.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/event.h"
#include "platform/core/loop.h"
#include "recorder.h"

namespace snake::testing {
namespace {

// Counts scene loads in a static and physics steps in the instance, so a reload raises the first
// and starts the second again from zero.
class Counter : public Component {
  SNAKE_COMPONENT(Counter)
 public:
  static inline int loads = 0;  // process-wide: survives reloads
  int steps = 0;
  void OnCreate() override { ++loads; }
  void OnPhysicsStep() override { ++steps; }
};

TEST(FrameLoopTest, FixedStepsFollowTheAccumulatorAndCapAtFive) {
  Clock::Reset();
  Counter* c = nullptr;
  FrameLoop loop([&] {
    auto s = std::make_unique<Scene>();
    // Keeps a pointer into the scene the loop owns; it holds here because this test never reloads.
    c = &s->CreateObject("c").Attach<Counter>();
    return s;
  });
  loop.Start();
  // A frame of 1/60 s is shorter than a step of 0.02 s, so some frames make no step and the
  // remainder carries over.
  for (int i = 0; i < 60; ++i) loop.RunFrame(1.0f / 60);
  EXPECT_EQ(c->steps, 50) << "one second of frames makes 50 steps of 0.02 s";
  loop.RunFrame(1.0f);  // clamped to 0.1 s: five steps
  EXPECT_EQ(loop.PhysicsStepsLastFrame(), 5);
  // The clock advances by the clamped time: 1.0 s from the sixty frames plus 0.1 s, not 2.0 s.
  EXPECT_NEAR(Clock::Now(), 1.1, 1e-6);
}

TEST(FrameLoopTest, ReloadAtEndOfFrameKeepsStaticsAndTheClock) {
  Clock::Reset();
  Counter::loads = 0;
  FrameLoop loop([] {
    auto s = std::make_unique<Scene>();
    s->CreateObject("c").Attach<Counter>();
    return s;
  });
  loop.Start();
  loop.RunFrame(1.0f / 60);
  Scene* first = &loop.CurrentScene();
  Ref<SceneObject> old(first->Find("c"));
  // Asked for between frames, so the next RunFrame still runs on the old scene and replaces it at
  // its end. From then on first points to a scene that is gone.
  first->RequestReload();
  EXPECT_TRUE(old) << "the reload takes effect after the frame";
  loop.RunFrame(1.0f / 60);
  EXPECT_FALSE(old);
  EXPECT_EQ(Counter::loads, 2);
  EXPECT_NEAR(Clock::Now(), 2.0 / 60, 1e-6);
  EXPECT_EQ(Scene::Active(), &loop.CurrentScene());
}

// A window shows the last frame's picture in BeforeDrawing: after the frame's own passes, before
// the new picture is drawn, and also in a paused frame, which draws too.
TEST(FrameLoopTest, HooksAreToldBeforeAndAfterTheDrawingPausedOrNot) {
  Clock::Reset();
  struct Hook : FrameHook {
    bool paused = false;
    bool PausesGame() const override { return paused; }
    void PollInput() override { Journal().push_back("input"); }
    void PausedFrame(float) override { Journal().push_back("paused"); }
    void BeforeDrawing(Scene&) override { Journal().push_back("before drawing"); }
    void AfterLayout(Scene&) override { Journal().push_back("after layout"); }
    void EndFrame(Scene&) override { Journal().push_back("end"); }
  } hook;
  // Declared after the hook, so the loop, which is given the hook's address, is destroyed before
  // it.
  FrameLoop loop([] {
    auto s = std::make_unique<Scene>();
    s->CreateObject("r").Attach<Recorder>();
    return s;
  });
  loop.AddHook(&hook);
  loop.Start();
  loop.RunFrame(1.0f / 60);  // the recorder starts
  Journal().clear();
  // The first frame left 0.0167 s unspent, less than a step. Adding 0.02 s gives 0.0367 s: exactly
  // one step, hence a single "r:step" below.
  loop.RunFrame(0.02f);
  hook.paused = true;
  loop.RunFrame(0.02f);
  const std::vector<std::string> running{"input",          "r:step",       "r:frame",
                                         "before drawing", "after layout", "end"};
  // A paused frame calls neither PollInput nor EndFrame and runs no component hooks.
  const std::vector<std::string> paused{"paused", "before drawing", "after layout"};
  std::vector<std::string> expected = running;
  expected.insert(expected.end(), paused.begin(), paused.end());
  EXPECT_EQ(Journal(), expected);
}

TEST(EventTest, HandlersChangedDuringRaiseTakeEffectNextRaise) {
  Event<int> e;
  std::vector<int> seen;
  Subscription second;
  Subscription first = e.Subscribe([&](int v) {
    seen.push_back(v);
    // The check subscribes the second handler once; without it another would be added at each
    // raise. Adding 100 tells its entries apart, so the second raise gives 2 and then 102.
    if (!second) second = e.Subscribe([&](int w) { seen.push_back(100 + w); });
  });
  e.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
  e.Unsubscribe(first);
  e.Unsubscribe(second);
  EXPECT_FALSE(e.HasSubscribers());
  e.Raise(3);  // no subscriber: nothing happens
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace snake::testing
