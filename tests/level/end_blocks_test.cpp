// The snake against the level end on the real game: the course-end gate starts one end run, a
// numbered block eats one segment per unit until the snake is short enough to stop there, and a
// block numbered 0 is left alone.
#include <cmath>

#include "level/collision_layers.h"
#include "support/game_fixture.h"
#include "level/end_bonus.h"
#include "level/end_level_obstacle.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {
namespace {

class EndBlocksTest : public GameFixture {
 protected:
  SnakeControllerVertical& Snake() { return *Controller().SCV.Get(); }

  void StartWithSegments(int n) {
    StartGame();
    Snake().segments = n;
    Snake().InitializeSnake(false);
    Controller().StartLevel();
  }

  // A zone of multiplier `xMult` holding one block numbered `number`, far from the course.
  EndLevelObstacle& MakeBlock(int number, int xMult) {
    SceneObject& zone = CurrentScene().CreateObject("Zone");
    zone.GetTransform().SetPosition({500, 0, 0});
    zone.Attach<EndBonus>().xMult = xMult;
    SceneObject& block = CurrentScene().CreateObject("Block", &zone.GetTransform());
    block.SetLayer(layers::kEndBlock);
    block.GetTransform().SetPosition({505, 0.3f, 0.25f});
    SceneObject& label = CurrentScene().CreateObject("Number", &block.GetTransform());
    label.Attach<Text>();
    auto& o = block.Attach<EndLevelObstacle>();
    o.value = o.startValue = number;
    return o;
  }

  static Collision Touch(EndLevelObstacle& block) {
    Collision c;
    c.object = &block.Object();
    c.layer = block.Object().Layer();
    return c;
  }

  static std::string Shown(EndLevelObstacle& block) {
    return block.Object().GetComponentInChildren<Text>(true)->text;
  }
};

TEST_F(EndBlocksTest, TheRealHeadEntersTheCourseEndGateOnce) {
  StartGame();
  SceneObject* level = PlacedLevel();
  ASSERT_NE(level, nullptr);
  SceneObject* gate = level->Find("EndRun/CourseEndGate/Trigger");
  ASSERT_NE(gate, nullptr);
  // The gate brought to just ahead of the spawn, so the crawl reaches it at once.
  const float headX = Snake().GetTransform().Position().x;
  gate->GetTransform().SetPosition({headX + 1.0f, 0, 0});
  ScriptInput::Joystick(1, 0);
  int frames = 0;
  while (Snake().lType == 0 && frames < 300) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(Snake().lType, 2) << "the head never reached the gate";
  EXPECT_NEAR(Snake().endLevelY, 0.122f, 1e-5f);
  Seconds(2);  // the head and every segment pass through it
  EXPECT_EQ(Snake().lType, 2);
  EXPECT_FALSE(Controller().levelFinished) << "a second gate contact finished the level with 1";
  EXPECT_EQ(CountEvents("level_won"), 0);
}

TEST_F(EndBlocksTest, FourSegmentsAgainstFiveEatOneUnitThenStopWithTheZonesMultiplier) {
  StartWithSegments(4);
  EndLevelObstacle& block = MakeBlock(5, 6);
  block.step = 2;
  const Collision touch = Touch(block);

  Snake().endLevelTimer = 1;
  Snake().OnEndBlockBegin(touch);
  EXPECT_EQ(block.value, 4);
  EXPECT_EQ(Shown(block), "4");
  EXPECT_EQ(Snake().endLevelTimer, 0.0f);
  Frames(6);  // the cut lands four frames later
  EXPECT_EQ(Snake().segments, 3);
  EXPECT_FALSE(Controller().levelFinished);

  // Push time per unit 0.5 / 5^0.75 s, one physics step per stay.
  const float pushTime = 0.5f / std::pow(5.0f, 0.75f);
  const float x0 = block.GetTransform().Position().x;
  int stays = 0;
  while (!Snake().isDead && stays < 100) {
    Snake().OnEndBlockStay(touch);
    ++stays;
  }
  EXPECT_TRUE(Snake().isDead);
  EXPECT_EQ(stays, static_cast<int>(std::ceil(pushTime / 0.02f)) + 1);
  EXPECT_FLOAT_EQ(Snake().endLevelTimeStep, pushTime);
  EXPECT_NEAR(block.GetTransform().Position().x - x0, (stays - 1) * 0.02f * pushTime, 1e-4f) << "pushed along +x";
  EXPECT_EQ(block.value, 4) << "the finish eats nothing";
  EXPECT_TRUE(Controller().levelFinished);
  EXPECT_EQ(Controller().BonusValue(), 6);
  EXPECT_EQ(CountEvents("level_won"), 1);
}

TEST_F(EndBlocksTest, ABlockNumberedOneGoesWithTheUnitItCosts) {
  StartWithSegments(6);
  EndLevelObstacle& block = MakeBlock(1, 2);
  Snake().OnEndBlockBegin(Touch(block));
  EXPECT_EQ(block.value, 0);
  EXPECT_FALSE(block.IsAlive()) << "destroyed at 0";
  Frames(6);
  EXPECT_EQ(Snake().segments, 5);
}

TEST_F(EndBlocksTest, ABlockNumberedZeroIsIgnoredAndStaysPut) {
  StartWithSegments(4);
  EndLevelObstacle& block = MakeBlock(0, 3);
  const Vector3 at = block.GetTransform().Position();
  Snake().OnEndBlockBegin(Touch(block));
  for (int i = 0; i < 200; ++i) Snake().OnEndBlockStay(Touch(block));
  Frames(6);
  EXPECT_EQ(Snake().segments, 4);
  EXPECT_EQ(block.value, 0);
  EXPECT_TRUE(block.IsAlive());
  EXPECT_EQ(block.GetTransform().Position(), at);
  EXPECT_FALSE(Snake().isDead);
  EXPECT_FALSE(Controller().levelFinished);
}

TEST_F(EndBlocksTest, ThreeSegmentsStopAtTheFirstTouchAndADeadSnakeTouchesNothing) {
  StartWithSegments(3);
  EndLevelObstacle& block = MakeBlock(4, 5);
  Snake().OnEndBlockBegin(Touch(block));
  EXPECT_TRUE(Snake().isDead);
  EXPECT_EQ(Controller().BonusValue(), 5);
  EXPECT_EQ(block.value, 4);
  Snake().OnEndBlockBegin(Touch(block));
  Snake().OnEndBlockStay(Touch(block));
  EXPECT_EQ(block.value, 4);
  EXPECT_EQ(CountEvents("level_won"), 1);
}

}  // namespace
}  // namespace snake::testing
