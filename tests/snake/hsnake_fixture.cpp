/*
 * Brings a test to a horizontal snake of a chosen length, either the scene's own or one spawned
 * where the cohort left none. Both ways set the length before InitializeSnake and store the snake,
 * which MoveAndPin relies on, so one of them has to run first.
 */
#include "hsnake_fixture.h"

#include "platform/content/content.h"

namespace snake::testing {

SnakeController& HSnakeFixture::Build(int segments, const std::string& cohort) {
  StartGame(cohort);
  snake = Controller().SC.Get();
  EXPECT_NE(snake, nullptr) << "cohort " << cohort << " keeps the horizontal snake";
  snake->segments = segments;
  snake->InitializeSnake(true, true);
  Frames(1);  // segments start
  return *snake;
}

SnakeController& HSnakeFixture::SpawnInto(const std::string& cohort, int segments) {
  StartGame(cohort);
  EXPECT_EQ(Controller().SC.Get(), nullptr);
  SceneObject& head = Spawn(Content::Template("snake_h/head"), {0, 1, 0}, Quaternion::Identity());
  snake = head.GetComponent<SnakeController>();
  snake->segments = segments;
  snake->InitializeSnake(false, false);
  Frames(1);
  return *snake;
}

void HSnakeFixture::Steer(float x, float y, int frames) {
  // The joystick is not released afterwards.
  ScriptInput::Joystick(x, y);
  Frames(frames);
}

void HSnakeFixture::MoveAndPin(Vector3 offset) {
  Transform& head = snake->GetTransform();
  head.SetPosition(head.Position() + offset);
  // Segments shift by the head's offset, so the spacing at the joints is unchanged; only the head
  // is frozen.
  for (auto& e : snake->elements) {
    Transform& t = e->GetTransform();
    t.SetPosition(t.Position() + offset);
  }
  Head().SetVelocity({});
  Head().FreezePosition(true);
}

}  // namespace snake::testing
