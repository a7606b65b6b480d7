// The horizontal snake's contact rules and its end: the fall line, the course-end gate and the
// revive behind a checkpoint after a fall.
#include <gtest/gtest.h>

#include "hsnake_fixture.h"
#include "level/collision_layers.h"

namespace snake::testing {
namespace {

class ContactTest : public HSnakeFixture {
 protected:
  // The course-end gate's trigger of the placed level.
  SceneObject* GateTrigger() {
    // Returns the object of the first active component on the gate layer, whatever the component's
    // type, or null when there is none.
    for (Component* c : CurrentScene().AllComponents())
      if (c->Object().Layer() == layers::kGate && c->IsActiveAndEnabled()) return &c->Object();
    return nullptr;
  }
};

TEST_F(ContactTest, FallLineIsMinusOnePointFive) {
  struct Case {
    float y;
    bool dead;
  } cases[] = {{-1.2f, false}, {-1.6f, true}};
  // Both cases share one test, so TearDown and SetUp are called by hand to give each a fresh game;
  // the framework's own TearDown then closes the last SetUp.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Build(4);
    Steer(1, 0, 1);
    // The difference puts the head exactly at c.y, and the pin keeps gravity from carrying the
    // -1.2 case over the line.
    MoveAndPin({0, c.y - HeadPosition().y, 0});
    Frames(2);
    EXPECT_EQ(snake->isDead, c.dead);
    EXPECT_EQ(CountEvents("level_lost"), c.dead ? 1 : 0);
    EXPECT_EQ(Controller().DeathByFall(), c.dead);
    TearDown();
    SetUp();
  }
}

TEST_F(ContactTest, GateFinishesWithOneAndBrakesTheHead) {
  Build(4);
  Steer(1, 0, 1);
  SceneObject* gate = GateTrigger();
  ASSERT_NE(gate, nullptr) << "the flat level ends in a course-end gate";
  MoveAndPin(gate->GetTransform().Position() + Vector3{0, 0.4f, 0} - HeadPosition());
  Frames(3);
  EXPECT_TRUE(Controller().levelFinished);
  EXPECT_EQ(Controller().BonusValue(), 3) << "a multiplier of 1 leaves the bonus video's default";
  EXPECT_FLOAT_EQ(Head().drag, 1000.0f);
  EXPECT_EQ(CountEvents("level_won"), 1);
  EXPECT_EQ(snake->axis.Length(), 0.0f) << "the joystick is ignored once finished";
}

TEST_F(ContactTest, FallBehindACheckpointRevivesTheSnakeThereStraightAlongX) {
  Build(5);
  Steer(1, 0, 1);
  SceneObject& cp = CurrentScene().CreateObject("Checkpoint");
  cp.GetTransform().SetPosition({6, 1.2f, 0});
  Controller().checkPoint = &cp;
  // A height of -2.6 is well below the fall line at -1.5.
  MoveAndPin({0, -2.6f - HeadPosition().y, 0});
  Frames(2);
  ASSERT_TRUE(snake->isDead);
  // Undoes the pin from MoveAndPin, so that the revived snake is not held by the test.
  Head().FreezePosition(false);
  // The revive places the snake within this call: positions are read before another frame, with
  // the five segments at x = 5.8 down to 5.0.
  Controller().NoThankYouBtn();
  EXPECT_LT(Distance(HeadPosition(), {6, 1.2f, 0}), 1e-4f);
  for (int i = 0; i < 5; ++i) {
    const Vector3 p = Element(i).GetTransform().Position();
    EXPECT_NEAR(p.x, 6 - 0.2f * static_cast<float>(i + 1), 1e-4f) << i;
    EXPECT_NEAR(p.y, 1.2f, 1e-4f) << i;
  }
  Seconds(1.8);
  // An assertion, because after a reload the stored snake pointer would be stale and the next line
  // reads through it.
  ASSERT_EQ(Controller().SC.Get(), snake) << "the same scene: no reload";
  EXPECT_FALSE(snake->isDead) << "alive again once the overlay has cleared";
  EXPECT_EQ(LevelController::levelFailsRoll, 1);
}

}  // namespace
}  // namespace snake::testing
