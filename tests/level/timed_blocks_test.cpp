// Timed blocks. Beep blocks: the red set is solid first, the solid set flashes white as a warning
// and the sets swap every 4.5 s at the defaults, every block of a set changing at once through the
// shared material; a snake on a set that turns see-through falls through it; without flashes the
// swap comes in the very frame the countdown runs out, every time. Crumbling blocks: contact time
// adds up only while some body of the snake touches the block and starts again from 0 once the
// last one leaves; then the block shakes, falls, fades, waits and stands again, solid and opaque.
#include <cmath>
#include <memory>
#include <vector>

#include "element_fixture.h"
#include "level/beep_blocks_beeper.h"
#include "level/crumbling_block_crumbler.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"

namespace snake::testing {
namespace {

constexpr float kBlockTop = 0.2f;  // blocks are 1 x 0.4 x 1, centred on y = 0

const Color kBlue{0.2f, 0.4f, 1, 1};
const Color kRed{1, 0.25f, 0.2f, 1};

// --- beep blocks

class BeepBlocksTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    blue = std::make_shared<Material>("test_beep_blue", ShaderKind::Transparent);
    red = std::make_shared<Material>("test_beep_red", ShaderKind::Transparent);
    blue->SetMainColor(kBlue);
    red->SetMainColor(kRed);
    MaterialLibrary::Register("test_beep_blue", blue);
    MaterialLibrary::Register("test_beep_red", red);
  }

  // Two blocks of each set in a row over nothing: red at x = 0 and 1, blue at x = 2 and 3.
  BeepBlocksBeeper& MakeBeeper(int blinks = 3) {
    SceneObject& controller = GetScene().CreateObject("BeepBlocks");
    for (int i = 0; i < 4; ++i) {
      SceneObject& block = MakeObject(GetScene(), i < 2 ? "Red" : "Blue", {static_cast<float>(i), 0, 0}, layers::kLevelElement);
      AddBox(block, {1, 0.4f, 1});
      (i < 2 ? reds : blues).push_back(&block);
    }
    BeepBlocksBeeper& beeper = controller.Attach<BeepBlocksBeeper>();
    for (SceneObject* b : blues) beeper.blueBlocks.emplace_back(b);
    for (SceneObject* r : reds) beeper.redBlocks.emplace_back(r);
    beeper.blueMat = {"test_beep_blue"};
    beeper.redMat = {"test_beep_red"};
    beeper.blinks = blinks;
    return beeper;
  }

  static bool Solid(const std::vector<SceneObject*>& set) {
    bool on = set.front()->GetComponent<BoxCollider>()->Enabled();
    for (SceneObject* b : set) EXPECT_EQ(b->GetComponent<BoxCollider>()->Enabled(), on);
    return on;
  }

  std::shared_ptr<Material> blue, red;
  std::vector<SceneObject*> blues, reds;
};

TEST_F(BeepBlocksTest, AtTheFirstFrameRedIsSolidAndBlueSeeThrough) {
  BeepBlocksBeeper& beeper = MakeBeeper();
  Frames(1);
  EXPECT_FALSE(beeper.isBlueUp);
  EXPECT_TRUE(Solid(reds));
  EXPECT_FALSE(Solid(blues));
  EXPECT_FLOAT_EQ(red->GetMainColor().a, 1);
  EXPECT_FLOAT_EQ(blue->GetMainColor().a, 0.45f);
  EXPECT_FLOAT_EQ(blue->GetMainColor().b, kBlue.b) << "its own colour, see-through";
  EXPECT_FLOAT_EQ(beeper.blueMatColor.a, 0.45f) << "recorded after the first swap";
  EXPECT_FLOAT_EQ(beeper.redMatColor.a, 1);
  EXPECT_NEAR(beeper.uptime, 3 - kFrame, 1e-5f);
}

TEST_F(BeepBlocksTest, RedFlashesWhileStillSolidAndBlueTakesOverAboutFourAndAHalfSecondsOn) {
  BeepBlocksBeeper& beeper = MakeBeeper();
  Until(2.95);
  EXPECT_FALSE(beeper.blinking);
  EXPECT_EQ(red->GetMainColor().g, kRed.g);
  Until(3.05);
  EXPECT_TRUE(beeper.blinking);
  EXPECT_GT(red->GetMainColor().g, 0.85f) << "a flash jumps to nearly white";
  EXPECT_TRUE(Solid(reds)) << "the warning set stays solid";
  Until(3.45);
  EXPECT_LT(red->GetMainColor().g, 0.4f) << "and fades back to red";
  Until(3.55);
  EXPECT_EQ(beeper.currentBlinks, 1);
  EXPECT_GT(red->GetMainColor().g, 0.85f) << "the second flash";
  double swapped = 0;
  while (!beeper.isBlueUp && Clock::Now() < 6) {
    Frames(1);
    swapped = Clock::Now();
  }
  EXPECT_NEAR(swapped, 4.5, 0.05);
  EXPECT_TRUE(Solid(blues));
  EXPECT_FALSE(Solid(reds));
  EXPECT_EQ(blue->GetMainColor(), (Color{kBlue.r, kBlue.g, kBlue.b, 1}));
  EXPECT_EQ(red->GetMainColor(), (Color{kRed.r, kRed.g, kRed.b, 0.45f})) << "back to its colour, see-through";
  EXPECT_EQ(beeper.currentBlinks, 0);
  EXPECT_FALSE(beeper.blinking);
  Until(swapped + 4.45);
  EXPECT_TRUE(beeper.isBlueUp);
  Until(swapped + 4.55);
  EXPECT_FALSE(beeper.isBlueUp) << "and red again 4.5 s later";
}

TEST_F(BeepBlocksTest, ASnakeRestingOnRedFallsThroughOnceRedTurnsSeeThrough) {
  MakeBeeper();
  Chain snake = MakeChain(GetScene(), 3, {1.3f, kBlockTop + 0.15f, 0}, false);
  Until(4.3);
  EXPECT_NEAR(snake.head->Position().y, kBlockTop + 0.15f, 0.05f) << "carried while red is solid";
  for (RigidBody* s : snake.segments) EXPECT_GT(s->Position().y, kBlockTop);
  Until(5.5);
  EXPECT_LT(snake.head->Position().y, -1) << "fell through";
  for (RigidBody* s : snake.segments) EXPECT_LT(s->Position().y, -1);
}

TEST_F(BeepBlocksTest, WithoutFlashesTheSetsSwapInTheFrameTheCountdownRunsOutAndKeepSwapping) {
  BeepBlocksBeeper& beeper = MakeBeeper(/*blinks=*/0);
  std::vector<int64_t> swaps;
  bool was = beeper.isBlueUp;
  float before = 0;
  for (int i = 0; i < 60 * 10; ++i) {
    before = beeper.uptime;
    Frames(1);
    EXPECT_FALSE(beeper.blinking);
    EXPECT_LT(red->GetMainColor().g, 0.5f) << "no flash";
    if (beeper.isBlueUp != was && Clock::FrameCount() > 1) {
      swaps.push_back(Clock::FrameCount());
      EXPECT_LE(before - kFrame, 1e-4f) << "the countdown ran out in this very frame";
    }
    was = beeper.isBlueUp;
  }
  ASSERT_EQ(swaps.size(), 3u) << "every three seconds";
  EXPECT_NEAR(static_cast<double>(swaps[1] - swaps[0]), 180, 1);
  EXPECT_NEAR(static_cast<double>(swaps[2] - swaps[1]), 180, 1);
}

TEST_F(BeepBlocksTest, TheRecordedColoursGoBackOnTheMaterialsWhenTheControllerGoes) {
  BeepBlocksBeeper& beeper = MakeBeeper();
  Until(3.05);  // mid-flash
  ASSERT_GT(red->GetMainColor().g, 0.85f);
  GetScene().Destroy(beeper.Object());
  EXPECT_EQ(red->GetMainColor(), kRed);
  EXPECT_EQ(blue->GetMainColor(), (Color{kBlue.r, kBlue.g, kBlue.b, 0.45f}));
}

// --- crumbling blocks

class CrumblingTest : public ElementTest {
 protected:
  // A 1 x 0.4 x 1 block at local x = 0 under a parent at (5, 0, 0), over nothing.
  CrumblingBlockCrumbler& MakeBlock() {
    SceneObject& parent = MakeObject(GetScene(), "Crumbling", {5, 0, 0});
    SceneObject& block = GetScene().CreateObject("Block", &parent.GetTransform());
    block.SetLayer(layers::kLevelElement);
    AddBox(block, {1, 0.4f, 1});
    MeshRenderer& r = block.Attach<MeshRenderer>();
    r.material = {"Transparent"};
    r.color = Color::White();
    CrumblingBlockCrumbler& c = block.Attach<CrumblingBlockCrumbler>();
    c.rend = &r;
    return c;
  }

  // A ball of the snake's layer resting on the block, `dx` from its middle.
  RigidBody& Touch(float dx, int layer = layers::kSnake) {
    SceneObject& ball = MakeObject(GetScene(), "Ball", {5 + dx, kBlockTop + 0.15f, 0}, layer);
    AddSphere(ball, 0.15f);
    return AddBody(ball, 0.5f);
  }
  // Off the block, far away and held there.
  static void Leave(RigidBody& ball) {
    ball.useGravity = false;
    ball.SetVelocity({});
    ball.GetTransform().SetPosition({-50, 10, 0});
  }
  static void Return(RigidBody& ball, float dx) {
    ball.useGravity = true;
    ball.SetVelocity({});
    ball.GetTransform().SetPosition({5 + dx, kBlockTop + 0.15f, 0});
  }
  // Frames until the block starts breaking (or `limit` seconds of clock); the clock then.
  double UntilBreaking(const CrumblingBlockCrumbler& c, double limit) {
    while (!c.breaking && Clock::Now() < limit) Frames(1);
    return Clock::Now();
  }
};

TEST_F(CrumblingTest, ABlockLeftAfterOnePointNineSecondsBreaksTwoSecondsAfterTheNextTouch) {
  CrumblingBlockCrumbler& c = MakeBlock();
  RigidBody& ball = Touch(0);
  Frames(2);
  ASSERT_EQ(c.currentCollisions, 1);
  const double firstTouch = Clock::Now();
  Until(firstTouch + 1.9);
  EXPECT_NEAR(c.snakeContactTimer, 1.9f, 0.05f);
  Leave(ball);
  Frames(3);
  EXPECT_EQ(c.currentCollisions, 0);
  EXPECT_EQ(c.snakeContactTimer, 0) << "starts again from 0";
  Until(Clock::Now() + 1);
  Return(ball, 0);
  Frames(2);
  ASSERT_EQ(c.currentCollisions, 1);
  const double secondTouch = Clock::Now();
  double broke = UntilBreaking(c, secondTouch + 3);
  EXPECT_NEAR(broke - secondTouch, 2, 0.05);
}

TEST_F(CrumblingTest, TwoSegmentsTouchingAndOneLeavingKeepTheTimerRunning) {
  CrumblingBlockCrumbler& c = MakeBlock();
  RigidBody& front = Touch(-0.25f);
  Touch(0.25f);
  Frames(2);
  ASSERT_EQ(c.currentCollisions, 2);
  const double touched = Clock::Now();
  Until(touched + 1);
  Leave(front);
  Frames(2);
  EXPECT_EQ(c.currentCollisions, 1);
  EXPECT_NEAR(c.snakeContactTimer, 1.03f, 0.05f) << "still counting";
  EXPECT_NEAR(UntilBreaking(c, touched + 3) - touched, 2, 0.05);
}

TEST_F(CrumblingTest, OnlyTheSnakesBodiesCount) {
  CrumblingBlockCrumbler& c = MakeBlock();
  Touch(0, /*layer=*/0);
  Until(4);
  EXPECT_EQ(c.currentCollisions, 0);
  EXPECT_FALSE(c.breaking);
}

TEST_F(CrumblingTest, TheWholeBreakShakesFallsFadesWaitsAndStandsAgainSolidAndOpaque) {
  CrumblingBlockCrumbler& c = MakeBlock();
  MeshRenderer& r = *c.rend.Get();
  Transform& t = c.GetTransform();
  BoxCollider& collider = *c.GetComponent<BoxCollider>();
  RigidBody& ball = Touch(0);
  const double start = UntilBreaking(c, 5);
  ASSERT_TRUE(c.breaking);
  Leave(ball);
  // Shaking for 2 s about local x = 0, at its rest height.
  float widest = 0;
  while (Clock::Now() < start + 1.95) {
    Frames(1);
    widest = std::max(widest, std::fabs(t.LocalPosition().x));
    ASSERT_LE(std::fabs(t.LocalPosition().x), 0.1f + 1e-5f);
    ASSERT_FLOAT_EQ(t.LocalPosition().y, 0);
  }
  EXPECT_GT(widest, 0.09f);
  EXPECT_TRUE(collider.Enabled());
  // Falling about 4 units in the next 2 s, faster and faster, still solid.
  Until(start + 3);
  const float halfway = t.LocalPosition().y;
  EXPECT_NEAR(halfway, -1, 0.1f);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 0);
  EXPECT_TRUE(collider.Enabled());
  Until(start + 3.98);
  EXPECT_LT(t.LocalPosition().y, -3.8f);
  EXPECT_NEAR(t.LocalPosition().y - halfway, -2.9f, 0.15f) << "the second second drops about three times the first";
  Until(start + 4.05);
  EXPECT_NEAR(t.LocalPosition().y, -4, 0.1f);
  EXPECT_FALSE(collider.Enabled()) << "gone through once it has fallen";
  EXPECT_TRUE(r.UsesInstance()) << "faded on its own material instance";
  EXPECT_GT(r.SharedMaterial()->GetMainColor().a, 0.9f);
  Until(start + 4.5);
  EXPECT_NEAR(r.SharedMaterial()->GetMainColor().a, 0.5f, 0.05f);
  Until(start + 5.02);
  const float lastAlpha = r.SharedMaterial()->GetMainColor().a;
  EXPECT_GT(lastAlpha, 0);
  EXPECT_LT(lastAlpha, 0.05f) << "the last alpha set is just above 0";
  Until(start + 5.9);
  EXPECT_FALSE(collider.Enabled());
  EXPECT_EQ(r.SharedMaterial()->GetMainColor().a, lastAlpha) << "nearly invisible for the cooldown";
  EXPECT_TRUE(c.breaking);
  Until(start + 6.1);
  EXPECT_FALSE(c.breaking);
  EXPECT_TRUE(collider.Enabled());
  EXPECT_EQ(r.SharedMaterial()->GetMainColor(), Color::White());
  EXPECT_EQ(t.LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(c.currentCollisions, 0);
  EXPECT_EQ(c.snakeContactTimer, 0);
  EXPECT_EQ(MaterialLibrary::Get("Transparent")->GetMainColor().a, 1) << "the shared material never faded";
}

TEST_F(CrumblingTest, ContactsThatBeginDuringTheBreakAreNotCounted) {
  CrumblingBlockCrumbler& c = MakeBlock();
  RigidBody& first = Touch(0);
  const double start = UntilBreaking(c, 5);
  Leave(first);
  Frames(2);
  Touch(0.2f);
  Frames(5);
  EXPECT_LE(c.currentCollisions, 0);
  Until(start + 6.1);
  ASSERT_FALSE(c.breaking);
  EXPECT_EQ(c.snakeContactTimer, 0);
}

}  // namespace
}  // namespace snake::testing
