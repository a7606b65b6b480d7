// Holders on the real game: which alternatives each cohort lets a holder draw from, and the food
// content itself (holders hold exactly fruits; every level's fruits hang where the head crawls).
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "flow/level_type.h"
#include "flow/progress_keys.h"
#include "level/collision_layers.h"
#include "food/food_holder.h"
#include "food_fixture.h"
#include "platform/physics/physics.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {
namespace {

constexpr uint32_t kCourse = 1u << 0;
constexpr uint32_t kShelves = 1u << layers::kShelf;

class FoodHolderTest : public FoodFixture {
 protected:
  // A holder of `fruits` apples built off the course; it draws when it becomes active.
  SceneObject& MakeHolder(int fruits) {
    SceneObject& holder = CurrentScene().CreateObject("Holder");
    holder.GetTransform().SetPosition({200, 5, 0});
    holder.Activate(false);
    holder.Attach<FoodHolder>();
    for (int i = 0; i < fruits; ++i) Spawn(Content::Template("food/apple"), &holder.GetTransform());
    holder.Activate(true);
    return holder;
  }
  static std::vector<int> Shown(const SceneObject& holder) {
    std::vector<int> shown;
    for (int i = 0; i < holder.ChildCount(); ++i)
      if (holder.Child(i).ActiveSelf()) shown.push_back(i);
    return shown;
  }
};

struct HolderCase {
  const char* cohort;
  int fruits;
  std::set<int> drawnFrom;  // child indices that must all turn up, and nothing else
  int fruitsLevel = 0;      // the shop's stored fruit upgrade level
};

TEST_F(FoodHolderTest, EachCohortDrawsFromItsShareOfTheAlternatives) {
  const HolderCase cases[] = {
      {"", 5, {0, 1, 2}},
      {"noFever", 5, {0, 1, 2}},
      {"newIncremental", 5, {0, 1}},
      {"starFever_newIncremental", 5, {0, 1}},
      {"", 3, {0}},
      {"newIncremental", 3, {0, 1}},
      {"", 1, {0}},
      {"newIncremental", 1, {0}},
      // the fruit upgrade widens the draw in the incremental cohorts only
      {"newIncremental", 5, {0, 1, 2}, 1},
      {"starFever_newIncremental", 5, {0, 1, 2, 3, 4}, 3},
      {"newIncremental", 3, {0, 1, 2}, 3},
      {"", 5, {0, 1, 2}, 3},
  };
  constexpr int kDraws = 120;  // a child of five missing from all draws: about 2e-12
  for (const auto& c : cases) {
    Store::SetInt(keys::kIncrementalFruits, c.fruitsLevel);
    StartGame(c.cohort);
    std::set<int> seen;
    for (int draw = 0; draw < kDraws; ++draw) {
      SceneObject& holder = MakeHolder(c.fruits);
      std::vector<int> shown = Shown(holder);
      ASSERT_EQ(shown.size(), 1u) << c.cohort << " with " << c.fruits << ": exactly one fruit shows";
      seen.insert(shown[0]);
      CurrentScene().Destroy(holder);
    }
    EXPECT_EQ(seen, c.drawnFrom) << "cohort '" << c.cohort << "' with " << c.fruits << " fruits at fruit level "
                                 << c.fruitsLevel;
  }
}

TEST_F(FoodHolderTest, ChoicesFollowTheFruitUpgradeLevelInTheIncrementalCohorts) {
  StartGame("newIncremental");
  const std::pair<int, int> levels[] = {{0, 2}, {1, 3}, {3, 5}, {9, 5}};
  for (auto [fruitsLevel, choices] : levels) EXPECT_EQ(FoodHolder::Choices(5, fruitsLevel), choices) << fruitsLevel;
}

TEST_F(FoodHolderTest, HolderTemplatesHoldExactlyTheirFruitsCheapestFirst) {
  StartGame();
  for (const char* name : {"food/holder_5", "food/holder_3"}) {
    SceneObject& holder = Spawn(Content::Template(name), {200, 5, 0}, Quaternion{});
    std::vector<Food*> fruits;
    holder.GetComponentsInChildren(fruits, /*includeInactive=*/true);
    ASSERT_EQ(static_cast<int>(fruits.size()), holder.ChildCount()) << name;
    for (int i = 0; i < holder.ChildCount(); ++i) {
      std::vector<Food*> inChild;
      holder.Child(i).GetComponentsInChildren(inChild, true);
      EXPECT_EQ(inChild.size(), 1u) << name << " child " << i;
      EXPECT_NE(holder.Child(i).Find("Canvas"), nullptr) << name << " child " << i << " has its label";
    }
    for (size_t i = 1; i < fruits.size(); ++i)
      EXPECT_LE(fruits[i - 1]->value, fruits[i]->value) << name << ": rarer alternatives come later";
  }
}

// Every level of both sets: fruits hang 0.3 above the course or a shelf (layer 16, course/shelf),
// where a crawling head, or one that flew up onto the shelf, meets them: on a flat course (kind 0)
// in the course's plane, a dozen or more of them; on a winding one (kind 1) on the path round the
// snake's axis, 2 from it, where the head runs pressed against the pillar.
TEST_F(FoodHolderTest, EveryLevelHasFruitsWhereTheHeadCrawls) {
  StartGame();
  LevelController& lc = Controller();
  const SnakeControllerVertical* snake = lc.SCV.Get();
  const Vector3 axis = snake ? snake->center : SnakeControllerVertical{}.center;
  std::vector<TemplateRef> all = lc.levelsInterNewObst;
  all.insert(all.end(), lc.levelsInterior.begin(), lc.levelsInterior.end());
  for (const TemplateRef& level : all) {
    SceneObject& placed = Spawn(level, {0, -50, 0}, Quaternion{});
    CurrentScene().RunPendingStarts();
    CurrentScene().PhysicsStep();
    std::vector<Food*> fruits;
    placed.GetComponentsInChildren(fruits, /*includeInactive=*/true);
    LevelType* kind = placed.GetComponent<LevelType>();
    ASSERT_NE(kind, nullptr) << level.name;
    if (kind->type == 0) {
      EXPECT_GE(fruits.size(), 12u) << level.name;
    }
    for (Food* f : fruits) {
      Vector3 at = f->GetTransform().Position();
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(at, {0, -1, 0}, hit, 2, kCourse | kShelves)) << level.name << " fruit at x = " << at.x;
      EXPECT_NEAR(hit.distance, 0.3f, 0.02f) << level.name << " fruit at x = " << at.x;
      if (kind->type == 0) {
        EXPECT_FLOAT_EQ(at.z, 0) << level.name;
      } else {
        EXPECT_NEAR(std::hypot(at.x - axis.x, at.z - axis.z), 2.0f, 0.02f) << level.name;
      }
    }
    CurrentScene().Destroy(placed);
    CurrentScene().EndFrame();
  }
}

}  // namespace
}  // namespace snake::testing
