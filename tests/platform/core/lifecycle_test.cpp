/*
 * Checks when a scene calls the hooks of its components, by comparing the lines that Recorder
 * writes to the shared journal with an exact expected list. Some tests drive whole frames through
 * a FrameLoop; others call RunPendingStarts, PhysicsStep, FramePass and EndFrame themselves to
 * look between the stages. Creation and enabling happen at once on an active object, starting
 * waits for the next round of pending starts, and destroyed objects read as gone before they are
 * freed.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/loop.h"
#include "recorder.h"

namespace snake::testing {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is a static shared by the process, so lines from an earlier test would otherwise
    // appear in this one.
    Journal().clear();
    Clock::Reset();
  }
  // Runs one frame of exactly one physics step (0.02 s).
  void Frame(FrameLoop& loop) { loop.RunFrame(0.02f); }
  // Empties the journal as it reads it, so an expectation covers just what happened since the
  // previous Take or clear.
  static Lines Take() {
    Lines l = Journal();
    Journal().clear();
    return l;
  }
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndStartPrecedesTheFirstStep) {
  FrameLoop loop([] {
    auto s = std::make_unique<Scene>();
    s->CreateObject("a").Attach<Recorder>().tag = "a";
    return s;
  });
  loop.Start();
  // Attach runs OnCreate/OnEnable before the tag is set.
  EXPECT_EQ(Take(), (Lines{"r:create", "r:enable"}));
  // The first frame brings the start, ahead of the physics step; the second has none, since a
  // component starts once.
  Frame(loop);
  EXPECT_EQ(Take(), (Lines{"a:start", "a:step", "a:frame"}));
  Frame(loop);
  EXPECT_EQ(Take(), (Lines{"a:step", "a:frame"}));
}

TEST_F(LifecycleTest, SpawnedCopyIsUsableAtOnceAndStartsBeforeItsFirstStep) {
  Scene scene;
  auto& a = scene.CreateObject("a").Attach<Recorder>();
  a.tag = "a";
  Recorder* spawned = nullptr;
  a.onFrame = [&](Recorder& self) {
    if (spawned) return;
    // Attaching from inside a frame hook adds to the scene while the pass is walking it, which the
    // pass has to withstand.
    spawned = &self.GetScene().CreateObject("b").Attach<Recorder>();
    spawned->tag = "b";
    Journal().push_back("spawned");
  };
  Journal().clear();
  scene.RunPendingStarts();
  scene.FramePass();
  // b was created inside the pass: created and enabled at once, but no frame in this pass.
  EXPECT_EQ(Take(), (Lines{"a:start", "a:frame", "r:create", "r:enable", "spawned"}));
  // The start that b missed is made up here, before the physics step, so b never steps without
  // having started.
  scene.RunPendingStarts();
  scene.PhysicsStep();
  EXPECT_EQ(Take(), (Lines{"b:start", "a:step", "b:step"}));
}

TEST_F(LifecycleTest, DestroyMidPassSkipsTheTargetAndFreesAtEndOfFrame) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& first = scene.CreateObject("first", &parent.GetTransform());
  SceneObject& second = scene.CreateObject("second", &parent.GetTransform());
  SceneObject& third = scene.CreateObject("third", &parent.GetTransform());
  auto& killer = first.Attach<Recorder>();
  killer.tag = "first";
  second.Attach<Recorder>().tag = "second";
  Ref<SceneObject> secondRef(&second);
  // Runs during first's frame hook, before the pass reaches second, so second gets its disable and
  // destroy lines but no frame line.
  killer.onFrame = [&](Recorder& self) { self.GetScene().Destroy(second); };
  scene.RunPendingStarts();
  Journal().clear();
  scene.FramePass();
  EXPECT_EQ(Take(), (Lines{"first:frame", "second:disable", "second:destroy"}));
  // The reference reads empty at once, although the object is not freed until EndFrame.
  EXPECT_FALSE(secondRef);
  // Until the end of the frame the destroyed child keeps its place among its siblings.
  ASSERT_EQ(parent.ChildCount(), 3);
  EXPECT_EQ(&parent.Child(2), &third);
  // Lookup by name already skips the destroyed child, while ChildCount and Child(i) still include
  // it. Code that loops by index can therefore destroy a child without shifting the rest.
  EXPECT_EQ(parent.Find("second"), nullptr);
  scene.EndFrame();
  ASSERT_EQ(parent.ChildCount(), 2);
  EXPECT_EQ(&parent.Child(1), &third);
}

TEST_F(LifecycleTest, ActivationRunsEnableDisableAndCreatesLazily) {
  Scene scene;
  SceneObject& holder = scene.CreateObject("holder");
  SceneObject& child = scene.CreateObject("child", &holder.GetTransform());
  // The child stays active itself; its parent alone makes it inactive in the hierarchy, and that
  // is enough to hold back creation.
  holder.Activate(false);
  auto& r = child.Attach<Recorder>();
  r.tag = "c";
  // An inactive object's components are created only when first activated.
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  holder.Activate(true);
  EXPECT_EQ(Take(), (Lines{"c:create", "c:enable"}));
  holder.Activate(false);
  EXPECT_EQ(Take(), (Lines{"c:disable"}));
  scene.RunPendingStarts();
  EXPECT_TRUE(Take().empty()) << "an inactive component does not start";
  holder.Activate(true);
  scene.RunPendingStarts();
  // The start held back while inactive runs now, and there is no second create line.
  EXPECT_EQ(Take(), (Lines{"c:enable", "c:start"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsPassesButKeepsItsObject) {
  Scene scene;
  auto& r = scene.CreateObject("a").Attach<Recorder>();
  r.tag = "a";
  scene.RunPendingStarts();
  Journal().clear();
  // Writes the disable line immediately; the frame pass after it adds nothing.
  r.SetEnabled(false);
  scene.FramePass();
  EXPECT_EQ(Take(), (Lines{"a:disable"}));
  EXPECT_EQ(scene.FindFirst<Recorder>(), nullptr);
  EXPECT_EQ(Singleton<Recorder>::Instance(), &r) << "singletons are found even when disabled";
}

TEST_F(LifecycleTest, RefsReadEmptyAfterDestroyAndDelayedDestroyWaitsForTheClock) {
  FrameLoop loop([] { return std::make_unique<Scene>(); });
  loop.Start();
  Scene& scene = loop.CurrentScene();
  SceneObject& now = scene.CreateObject("now");
  SceneObject& later = scene.CreateObject("later");
  auto& comp = scene.CreateObject("c").Attach<Recorder>();
  Ref<SceneObject> nowRef(&now), laterRef(&later);
  Ref<Recorder> compRef(&comp);
  scene.Destroy(now);
  scene.Destroy(later, 0.5f);
  // This overload takes a component and ends it alone, where the calls above end whole objects.
  scene.Destroy(comp);
  EXPECT_FALSE(nowRef);
  EXPECT_FALSE(compRef);
  EXPECT_TRUE(compRef.Get() == nullptr);
  EXPECT_TRUE(scene.Find("c")) << "destroying a component leaves its object";
  // 29 / 60 is 0.483, just short of the 0.5 s delay; the single frame after it makes 30 / 60.
  for (int i = 0; i < 29; ++i) loop.RunFrame(1.0f / 60);
  EXPECT_TRUE(laterRef) << "0.483 s have passed";
  loop.RunFrame(1.0f / 60);
  EXPECT_FALSE(laterRef) << "0.5 s have passed";
}

TEST_F(LifecycleTest, DestroyingAnObjectEndsItsSubtreeChildrenFirst) {
  Scene scene;
  SceneObject& p = scene.CreateObject("p");
  p.Attach<Recorder>().tag = "p";
  scene.CreateObject("c", &p.GetTransform()).Attach<Recorder>().tag = "c";
  Journal().clear();
  // Both hooks run for the child before either runs for the parent, so a parent's children are
  // already finished when its own hooks run.
  scene.Destroy(p);
  EXPECT_EQ(Take(), (Lines{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
}

}  // namespace
}  // namespace snake::testing
