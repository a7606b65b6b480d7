// Eating on the real game: who may eat, the growth the fruit asks for, the label's text by cohort,
// and the label's flight until it and the fruit are gone.
#include <cmath>
#include <string>

#include "food_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace snake::testing {
namespace {

class FoodTest : public FoodFixture {
 protected:
  // Starts the game and lets the snake come to rest on the course.
  void StartSettled(const std::string& cohort = "") {
    StartGame(cohort);
    Seconds(1);
  }
  // Steps frames until the fruit has been eaten; false if it is not within a few frames.
  bool FramesUntilEaten(const Ref<Food>& fruit) {
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      if (!fruit || fruit->LabelFlying()) return true;
    }
    return false;
  }
};

TEST_F(FoodTest, BodySegmentPassingThroughDoesNotEatTheHeadDoesAndGrowthComesAfterTheWave) {
  StartSettled();
  SnakeControllerVertical& snake = Snake();
  const int before = snake.segments;
  SceneObject* segment5 = Find("/5");
  ASSERT_NE(segment5, nullptr) << "segments are roots named by number";

  Ref<Food> byBody(&PlaceFruit("food/orange", segment5->GetTransform().Position()));
  Seconds(1);
  ASSERT_TRUE(byBody) << "a body segment must not eat";
  EXPECT_FALSE(byBody->LabelFlying());
  EXPECT_EQ(snake.segments, before);
  EXPECT_EQ(Controller().fruitsCollectedN[1], 0);

  // An orange: value 2, kind 1. The snake grows only when the swelling reaches its tail.
  Ref<Food> byHead(&PlaceFruit("food/orange", HeadPosition()));
  ASSERT_TRUE(FramesUntilEaten(byHead));
  EXPECT_EQ(snake.segments, before) << "growth waits for the eating wave";
  Seconds(1.5);
  EXPECT_FALSE(byHead) << "the eaten fruit is destroyed";
  EXPECT_EQ(snake.segments, before + 2);
  EXPECT_EQ(Controller().fruitsCollectedN[1], 1);
  EXPECT_EQ(Controller().fruitsCollectedN[0] + Controller().fruitsCollectedN[2], 0);
}

struct LabelTextCase {
  const char* cohort;
  const char* expected;  // for an orange (value 2) given incrementalValue 4
};

TEST_F(FoodTest, LabelKeepsItsContentTextExceptInTheIncrementalCohorts) {
  const LabelTextCase cases[] = {{"", "+2"}, {"noFever", "+2"}, {"starFever", "+2"},
                                 {"newIncremental", "+4"}, {"starFever_newIncremental", "+4"}};
  for (const auto& c : cases) {
    StartGame(c.cohort);
    Food& fruit = PlaceFruit("food/orange", {100, 1, 0}, [](Food& f) { f.incrementalValue = 4; });
    ASSERT_NE(fruit.LabelText(), nullptr) << c.cohort;
    EXPECT_EQ(fruit.LabelText()->text, c.expected) << c.cohort;
    ASSERT_NE(fruit.LabelCanvas(), nullptr);
    EXPECT_FALSE(fruit.LabelCanvas()->ActiveSelf()) << "the label waits hidden";
  }
}

TEST_F(FoodTest, LabelRisesFacesTheCameraFadesAndGoesWithTheFruitAfterHalfASecond) {
  StartSettled();
  SnakeControllerVertical& snake = Snake();
  const int before = snake.segments;
  Ref<Food> fruit(&PlaceFruit("food/orange", HeadPosition()));
  Ref<SceneObject> canvas(fruit->LabelCanvas());
  Ref<Text> label(fruit->LabelText());
  const Vector3 fruitAt = fruit->GetTransform().Position();
  ASSERT_TRUE(FramesUntilEaten(fruit));
  const double eatenAt = Clock::Now();

  ASSERT_TRUE(canvas && label);
  EXPECT_TRUE(canvas->ActiveInHierarchy());
  EXPECT_EQ(canvas->GetTransform().Parent(), nullptr) << "detached into the world";
  EXPECT_LT(Distance(canvas->GetTransform().Position(), fruitAt), 1e-4f);
  EXPECT_FALSE(fruit->GetComponent<MeshRenderer>()->Enabled()) << "the fruit vanishes at once";

  Camera* camera = Camera::Main(CurrentScene());
  ASSERT_NE(camera, nullptr);
  float lastY = label->GetTransform().Position().y, lastRise = 1;
  int framesFlown = 1;  // the eating frame's pass already moved it
  for (; Clock::Now() - eatenAt < 0.45; ++framesFlown) {
    Frames(1);
    ASSERT_TRUE(fruit && canvas && label) << "both live for half a second, frame " << framesFlown;
    Transform& t = label->GetTransform();
    float rise = t.Position().y - lastY;
    EXPECT_GT(rise, 0) << "frame " << framesFlown;
    EXPECT_LT(rise, lastRise) << "slowing, frame " << framesFlown;
    lastY = t.Position().y;
    lastRise = rise;
    EXPECT_GT(Dot(t.Forward(), camera->GetTransform().Forward()), 0.9999f) << "frame " << framesFlown;
    float remaining = 1 - 2 * GameFixture::kFrame * static_cast<float>(framesFlown + 1);
    EXPECT_NEAR(label->color.a, std::sqrt(std::max(0.0f, remaining)), 1e-3f) << "frame " << framesFlown;

    // A second touch while the label flies: the fruit is taken off the head and put back.
    if (framesFlown == 5) fruit->GetTransform().SetPosition(fruitAt + Vector3{0, 3, 0});
    if (framesFlown == 8) fruit->GetTransform().SetPosition(HeadPosition());
  }
  EXPECT_NEAR(lastY - fruitAt.y, 0.6f, 0.06f) << "about 0.63 units in half a second";
  EXPECT_LT(label->color.a, 0.35f) << "nearly clear by the end";

  Frames(6);
  EXPECT_FALSE(fruit) << "the fruit goes 0.5 s after eating";
  EXPECT_FALSE(canvas) << "and its label with it";
  Seconds(1.5);
  EXPECT_EQ(snake.segments, before + 2) << "eaten once";
  EXPECT_EQ(Controller().fruitsCollectedN[1], 1);
}

}  // namespace
}  // namespace snake::testing
