/*
 * Starts the game under different cohort names and checks which snake, level set, scenery and
 * joystick result, then what the menu shows and which scenery belongs to which level. Loops reset
 * the level controller's statics before each start, so that one case does not leak into the next,
 * and write saved progress before the scene that reads it is started. The last test reloads the
 * scene to show that a setting made once is not made again.
 */
#include "support/game_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/fading_group.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_transform.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {
namespace {

class CohortTest : public GameFixture {};

struct CohortCase {
  const char* cohort;
  const char* levelSet;  // the set the first template comes from
  bool horizontal;
  bool joystickHidden;
};

TEST_F(CohortTest, EachCohortGetsItsSnakeLevelSetSceneryAndJoystick) {
  // The lower-case "oldcontrol" expects the same row as the empty name, so cohort names are
  // matched by case.
  const CohortCase cases[] = {
      {"", "levelsInterNewObst", false, true},        {"OldControl", "levelsInterior", false, false},
      {"LevelEnd", "levelsInterNewObst", false, false}, {"feverHelix", "levelsInterNewObst", false, false},
      {"Environment", "levelsInterNewObst", true, false}, {"AdFS", "levelsInterNewObst", true, false},
      {"Skins", "levelsInterNewObst", false, true},   {"oldcontrol", "levelsInterNewObst", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("cohort \"") + c.cohort + "\"");
    LevelController::ResetStatics();
    StartGame(c.cohort);
    LevelController& lc = Controller();
    ASSERT_FALSE(lc.levelsNew.empty());
    EXPECT_NE(lc.levelsNew[0].name.find(c.levelSet), std::string::npos);
    EXPECT_EQ(static_cast<bool>(lc.SC), c.horizontal);
    EXPECT_EQ(static_cast<bool>(lc.SCV), !c.horizontal);
    Frames(1);
    EXPECT_EQ(CurrentScene().FindFirst<SnakeController>() != nullptr, c.horizontal)
        << "the horizontal snake's object stays only in its cohorts";
    // AdFS shares the horizontal snake with Environment but keeps the old scenery, so this cannot
    // be derived from c.horizontal.
    bool newScenery = std::string(c.cohort) == "Environment";
    EXPECT_EQ(Find("/NewEnvironment")->ActiveSelf(), newScenery);
    EXPECT_EQ(Find("/OldEnvironment")->ActiveSelf(), !newScenery);
    SceneObject& stick = CurrentScene().FindSingleton<Joystick>()->Object();
    // A hidden joystick is faded to alpha 0. Its object stays in the scene, where the lookup above
    // still finds it.
    EXPECT_EQ(stick.GetComponent<FadingGroup>()->alpha == 0, c.joystickHidden);
    if (c.joystickHidden) {
      EXPECT_EQ(stick.GetComponent<UiTransform>()->size, (Vector2{150, 150}));
    }
    if (c.horizontal) {
      EXPECT_EQ(Camera::Main()->GetTransform().Parent(), nullptr) << "camera left in the world";
    }
  }
}

// The switch-board ends by showing the snake it built in the menu: its start length, the price
// of one more segment and the gold, even where start-up found no horizontal snake to read first.
TEST_F(CohortTest, TheMenuShowsTheSnakeTheCohortBuilt) {
  for (const char* cohort : {"", "OldControl"}) {
    SCOPED_TRACE(std::string("cohort \"") + cohort + "\"");
    LevelController::ResetStatics();
    for (const char* key : {"Level", "curLevel", "LastLevel", "PreLastLevel"}) Store::SetInt(key, 3);
    Store::SetInt("StartSegments", 9);
    Store::SetInt("Gold", 40);
    LoadGame(cohort);
    // Removed after loading but before the first frame, so that start-up runs without a horizontal
    // snake.
    CurrentScene().Destroy(CurrentScene().FindFirst<SnakeController>()->Object());
    Frames(1);
    ASSERT_TRUE(Controller().SCV);
    // The expected values fit 0.2 m and 3 gold for each segment after the first: 9 segments give 8
    // x 0.2 = 1.6 and 8 x 3 = 24.
    EXPECT_EQ(Find("/Canvas/Menu/PanelBuyNormal/CurStartLength")->GetComponent<Text>()->text, "1.6m");
    EXPECT_EQ(Find("/Canvas/Menu/PanelBuyNormal/NormalBuyBtn/Price")->GetComponent<Text>()->text, "24");
    EXPECT_EQ(Find("/Canvas/Menu/Gold/GoldText")->GetComponent<Text>()->text, "40");
  }
}

TEST_F(CohortTest, EnvironmentShowsTheSceneryChildOfItsLevel) {
  // The child is the level divided by 5 in whole numbers, wrapping after three: 9 gives 1, 10
  // gives 2, and 15 gives 3, which wraps to 0.
  const std::pair<int, int> cases[] = {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {15, 0}};
  for (auto [level, child] : cases) {
    SCOPED_TRACE(level);
    LevelController::ResetStatics();
    SaveProgressAt(level, 6);
    StartGame("Environment");
    SceneObject* env = Find("/NewEnvironment");
    for (int i = 0; i < env->ChildCount(); ++i) EXPECT_EQ(env->Child(i).ActiveSelf(), i == child) << i;
  }
}

TEST_F(CohortTest, AdFsSetsItsInterstitialPacingOncePerProcess) {
  StartGame("AdFS");
  EXPECT_EQ(CountEvents("interstitial_conditions"), 1);
  Controller().Restart();
  Frames(2);
  EXPECT_EQ(CountEvents("interstitial_conditions"), 1) << "not again after the reload";
}

}  // namespace
}  // namespace snake::testing
