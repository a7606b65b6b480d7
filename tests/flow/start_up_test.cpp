/*
 * Starts the game on a prepared store and checks the result: the keys of a new game, the template
 * placed for a stored level, the advance to the next one, and when the skip is offered. Progress
 * has to be saved, and the failure streak set, before StartGame, since the scene start reads both.
 * NextLevel writes the store at once but the scene changes only over the following frames, so
 * tests step frames before looking at the placed level. The last tests rebuild the snake's body at
 * chosen lengths and check its points, sizes and masses.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "flow/progress_keys.h"
#include "support/game_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {
namespace {

class StartUpTest : public GameFixture {
 protected:
  // The default cohort's level set as the scene lists it: its length and its last template's name.
  std::pair<int, std::string> LevelSet() {
    // This start uses the store as it is, so a caller that wants its own progress must save it
    // afterwards and start again.
    StartGame();
    const std::vector<TemplateRef>& set = Controller().levelsInterNewObst;
    const std::string& last = set.back().name;
    // Takes the number from the last two characters, so the list must not be empty and its last
    // name must end in two digits.
    return {static_cast<int>(set.size()), "Level " + last.substr(last.size() - 2)};
  }
};

TEST_F(StartUpTest, FirstRunWritesANewGameAndPlacesTemplateZeroOnce) {
  StartGame();
  // The keys are written out instead of taken from the constants, so changing a key's text, which
  // would cut players off from their saved progress, fails here.
  const std::pair<const char*, int> ints[] = {{"Level", 1},     {"curLevel", 1}, {"LastLevel", 1},
                                              {"PreLastLevel", 1}, {"StartSegments", 6}, {"Gold", 0},
                                              {"curSkin", 1},   {"equippedSkin", 0}};
  for (auto [key, value] : ints) {
    EXPECT_TRUE(Store::HasKey(key)) << key;
    EXPECT_EQ(Store::GetInt(key), value) << key;
  }
  EXPECT_EQ(Store::GetFloat("Skin0"), 1.0f);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Store::GetFloat("Skin" + std::to_string(i)), 0.0f);
  // There are five skins, 0 to 4, so no sixth key may be written.
  EXPECT_FALSE(Store::HasKey("Skin5"));
  EXPECT_EQ(Store::PendingWrites(), 0) << "the new game is saved";

  int levels = 0;
  // Destroyed roots are left out, so only a second living level would raise the count.
  for (SceneObject* r : CurrentScene().Roots()) levels += !r->IsDestroyed() && r->Name() == "Level 01";
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(CountEvents("level_loaded"), 1);
  ASSERT_EQ(CountEvents("game_started"), 1);
  EXPECT_EQ(std::get<std::string>(*EventLog::Last("game_started")->Field("level")), "1");
}

// A level without a start length marks the old installation: level 7 and gold 300 go back to 1 and
// 0, while the fever upgrade 2 and the gauge's 4 are kept.
TEST_F(StartUpTest, OldInstallationWithoutStartLengthStartsOverKeepingUpgradesAndFever) {
  Store::SetInt(keys::kLevel, 7);
  Store::SetInt(keys::kGold, 300);
  Store::SetInt(keys::kIncrementalFever, 2);
  Store::SetInt(keys::kFeverProgress, 4);
  Store::Save();
  StartGame();
  EXPECT_EQ(LevelController::Level, 1);
  EXPECT_EQ(LevelController::Gold, 0);
  EXPECT_EQ(Store::GetInt(keys::kStartSegments), 6);
  EXPECT_EQ(Store::GetInt(keys::kIncrementalFever), 2);
  EXPECT_EQ(Store::GetInt(keys::kFeverProgress), 4);
  ASSERT_TRUE(PlacedLevel());
  EXPECT_EQ(PlacedLevel()->Name(), "Level 01");
  EXPECT_EQ(CountEvents("level_loaded"), 1) << "the level is created exactly once";
}

TEST_F(StartUpTest, SavedLevelPicksItsTemplateAndTheLastOneHoldsAtTheListLength) {
  const auto [length, lastName] = LevelSet();
  // Levels count from 1 and the list from 0, so level 3 takes index 2, and a level equal to the
  // list's length takes the last entry.
  const std::pair<int, std::string> cases[] = {{3, "Level 03"}, {length, lastName}};
  for (const auto& [level, expected] : cases) {
    SaveProgressAt(level, 6);
    StartGame();
    ASSERT_TRUE(PlacedLevel()) << level;
    EXPECT_EQ(PlacedLevel()->Name(), expected);
  }
}

TEST_F(StartUpTest, NextLevelStoresTheAdvanceAndTheReloadPlacesTheNextTemplate) {
  StartGame();
  Controller().NextLevel();
  EXPECT_EQ(Store::GetInt(keys::kLevel), 2);
  EXPECT_EQ(Store::GetInt(keys::kCurLevel), 2);
  EXPECT_EQ(Store::GetInt(keys::kLastLevel), 1);
  EXPECT_EQ(Store::GetInt(keys::kPreLastLevel), 1);
  // Nothing may still be waiting to be written, because the reloaded scene starts from the stored
  // progress.
  EXPECT_EQ(Store::PendingWrites(), 0);
  const RecordedEvent* finished = EventLog::Last("game_finished");
  ASSERT_TRUE(finished);
  EXPECT_EQ(std::get<double>(*finished->Field("score")), 100.0);
  // The event names the level just left, not level 2, which is already stored by now.
  EXPECT_EQ(std::get<std::string>(*finished->Field("level")), "1");
  Frames(2);  // the reload happens at the end of the frame, start-up in the next
  ASSERT_TRUE(PlacedLevel());
  EXPECT_EQ(PlacedLevel()->Name(), "Level 02");
}

TEST_F(StartUpTest, PastTheFixedOrderTheNextTemplateAvoidsTheLastTwo) {
  const int length = LevelSet().first;
  for (int round = 0; round < 5; ++round) {
    // The advance shifts the history: 6 becomes LastLevel and 5 becomes PreLastLevel, so the pick
    // must be from 3 to length - 1 without those two. Five rounds give a bad pick several chances
    // to show.
    SaveProgress({.level = length, .curLevel = 6, .lastLevel = 5});
    StartGame();
    Controller().NextLevel();
    int chosen = Store::GetInt(keys::kCurLevel);
    EXPECT_GE(chosen, 3);
    EXPECT_LT(chosen, length);
    EXPECT_NE(chosen, 6) << "LastLevel is now the level just left";
    EXPECT_NE(chosen, 5) << "PreLastLevel";
  }
}

// Repeated calls must do nothing: a second finish that got through would log another win, and its
// argument of 5 could change the bonus.
TEST_F(StartUpTest, StartAndFinishRunOnceEach) {
  StartGame();
  LevelController& lc = Controller();
  lc.StartLevel();
  lc.StartLevel();
  lc.FinishLevel(1);
  lc.FinishLevel(5);
  EXPECT_EQ(CountEvents("level_started"), 1);
  EXPECT_EQ(CountEvents("level_won"), 1);
  EXPECT_EQ(lc.BonusValue(), 3) << "a plain finish offers no bonus";
  EXPECT_EQ(LevelController::levelFailsRoll, 0);
  Seconds(0.6);
  EXPECT_FALSE(Find("/Canvas/InGame")->ActiveSelf()) << "faded out over half a second";
  EXPECT_TRUE(Find("/Canvas/EndGame")->ActiveSelf());
}

TEST_F(StartUpTest, SkipOfferAppearsAfterThirtyOneSecondsOfPlay) {
  StartGame();
  SceneObject* skip = Find("/Canvas/InGame/SkipBtnInGame");
  Seconds(5);
  EXPECT_FALSE(skip->ActiveSelf()) << "time in the menu does not count";
  Controller().StartLevel();
  // Play time counts in whole seconds: after 30.5 s it reads 30 and the offer is still hidden, and
  // the next second brings it up.
  Seconds(30.5);
  EXPECT_FALSE(skip->ActiveSelf());
  EXPECT_EQ(LevelController::levelTime, 30);
  Seconds(1.0);
  EXPECT_TRUE(skip->ActiveSelf());
}

TEST_F(StartUpTest, NoSkipOfferWithoutVideos) {
  // Both ways to the offer are open, a streak of 3 failures and more than 31 s of play, so only
  // the missing videos can keep it hidden.
  LevelController::levelFailsRoll = 3;
  StartGame("", /*videos=*/false);
  Controller().StartLevel();
  Seconds(32);
  EXPECT_FALSE(Find("/Canvas/InGame/SkipBtnInGame")->ActiveSelf());
}

TEST_F(StartUpTest, AFailureStreakShowsTheSkipAtOnce) {
  // Set before the start, which reads the streak; the offer must then be there without StartLevel
  // or any play time.
  LevelController::levelFailsRoll = 2;
  StartGame();
  EXPECT_TRUE(Find("/Canvas/InGame/SkipBtnInGame")->ActiveSelf());
}

// --- the body

SnakeControllerVertical& BuildSnake(LevelController& lc, int segments) {
  SnakeControllerVertical& scv = *lc.SCV.Get();
  // InitializeSnake builds as many elements as this says, so it has to be set first. The call also
  // replaces the body that the game start built.
  scv.segments = segments;
  scv.InitializeSnake(true);
  return scv;
}

// A body of n segments has n + 2 points, so 8 give 10. The tail narrows over the last three, at
// indices n - 1, n and n + 1, here 7, 8 and 9.
TEST_F(StartUpTest, BodyIsLaidBehindTheHeadAlongItsNegativeRightAxis) {
  StartGame();
  SnakeControllerVertical& scv = BuildSnake(Controller(), 8);
  Transform& head = scv.GetTransform();
  ASSERT_EQ(scv.elements.size(), 8u);
  // Names and ids count from 1 while the list counts from 0, so index 6 is segment 7.
  SegmentVertical* seventh = scv.elements[6].Get();
  ASSERT_TRUE(seventh);
  EXPECT_EQ(seventh->Object().Name(), "7");
  EXPECT_EQ(seventh->id, 7);
  // Segments lie 0.2 apart, which puts the seventh 7 * 0.2 = 1.4 behind the head.
  Vector3 expected = head.Position() - head.Right() * 1.4f;
  EXPECT_NEAR(Distance(seventh->GetTransform().Position(), expected), 0, 1e-4);
  EXPECT_EQ(scv.points.size(), 10u);
  EXPECT_FLOAT_EQ(scv.points[0].size, scv.startP);
  EXPECT_FLOAT_EQ(scv.points[7].size, scv.prepreLastP);
  EXPECT_FLOAT_EQ(scv.points[8].size, scv.preLastP);
  EXPECT_FLOAT_EQ(scv.points[9].size, scv.lastP);
  EXPECT_EQ(scv.points[9].normal, Vector3::Up()) << "the tail tip keeps the constructor's normal";
  EXPECT_EQ(scv.points[3].normal, (Vector3{0, 0, 1}));
  // The factor shrinks by half a percent for each segment; eight give about 0.961.
  EXPECT_NEAR(scv.lengthK, std::pow(0.995f, 8.0f), 1e-6);
  EXPECT_FLOAT_EQ(scv.elements[0]->RB->mass, 7.0f / 9.0f) << "masses spread by length";
  EXPECT_FLOAT_EQ(scv.RB->mass, 0.5f);
}

TEST_F(StartUpTest, OneSegmentIsAlsoTheEndAndTwentySegmentsCapTheFieldOfView) {
  StartGame();
  SnakeControllerVertical& one = BuildSnake(Controller(), 1);
  // With n = 1 the third size from the end would fall on index 0, the head's own point, so only
  // the last two are checked.
  ASSERT_EQ(one.points.size(), 3u);
  EXPECT_FLOAT_EQ(one.points[1].size, one.preLastP);
  EXPECT_FLOAT_EQ(one.points[2].size, one.lastP);
  auto* capsule = one.elements[0]->capsuleCollider.Get();
  EXPECT_FLOAT_EQ(capsule->radius, one.radiusEnd);
  EXPECT_FLOAT_EQ(capsule->height, one.heightEnd);
  EXPECT_TRUE(one.elements[0]->Object().GetComponent<SegmentVertical>() != nullptr);

  // This is the same controller object as the one above, so the checks of the single segment have
  // to come before this rebuild.
  SnakeControllerVertical& twenty = BuildSnake(Controller(), 20);
  EXPECT_EQ(twenty.elements.size(), 20u) << "the old body was destroyed first";
  EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 64.0f);
  // Gives the earlier bodies a frame to go; the count then has to find the twenty new segments and
  // no leftovers among the scene's roots.
  Frames(1);
  int bodies = 0;
  for (SceneObject* r : CurrentScene().Roots()) bodies += !r->IsDestroyed() && r->GetComponent<SegmentVertical>();
  EXPECT_EQ(bodies, 20);
}

TEST_F(StartUpTest, TouchFlagsClearWithinSixFramesAndTheHeadsWithinThree) {
  StartGame();
  SnakeControllerVertical& scv = *Controller().SCV.Get();
  Frames(10);
  // Sets the flags by hand after the start has settled, so the frames counted below measure only
  // how long clearing takes. The head's flag, index 0, is due after 3 frames and the rest after 3
  // more.
  std::fill(scv.isTouching.begin(), scv.isTouching.end(), true);
  Frames(3);
  EXPECT_FALSE(scv.isTouching[0]);
  Frames(3);
  for (size_t i = 0; i < scv.isTouching.size(); ++i) EXPECT_FALSE(scv.isTouching[i]) << i;
}

}  // namespace
}  // namespace snake::testing
