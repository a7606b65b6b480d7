/*
 * Drives the skin bar from a win to the next level: each win adds a quarter to the current target,
 * a full bar offers the skin for a video, and taking or refusing it settles the target and
 * advances the level. A test stores a progress state, starts the game so that the scene start
 * loads it into LevelController's statics, acts through the controller, then compares statics,
 * store and buttons. The statics outlive a game start, so the tests that start the game in a loop
 * reset them first.
 */
#include "flow/cohort.h"
#include "gold_fixture.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/tube_generator.h"
#include "platform/ui/image.h"

namespace snake::testing {
namespace {

class SkinsTest : public GoldFixture {
 protected:
  // Reads the store rather than LevelController::skins, so a value changed only in memory fails
  // the check.
  float StoredSkin(int i) { return Store::GetFloat(SkinKey(i)); }
  int StoredLevel() { return Store::GetInt(keys::kLevel); }
  // The progress has to be saved before StartGame, because the scene start is what reads it.
  void StartSkins(const Progress& p, bool videos = true) {
    SaveProgress(p);
    StartGame(cohort::kSkins, videos);
  }
};

TEST_F(SkinsTest, FourWinsFillTheBarAndAFullBarOffersTheSkinThenTheWayOut) {
  StartGame(cohort::kSkins);
  EXPECT_EQ(LevelController::curSkin, 1);
  EXPECT_EQ(TextOf(Ui().snakeBarPercent), "0%");
  const char* percents[] = {"25%", "50%", "75%"};
  for (const char* percent : percents) {
    Controller().FinishLevel(1);
    EXPECT_EQ(TextOf(Ui().snakeBarPercent), percent);
    EXPECT_TRUE(Shown(Ui().nextBtn));
    EXPECT_FALSE(Shown(Ui().getItBtn));
    Controller().NextLevel();
    // Two frames let the reload and the new scene's start-up run, so the next FinishLevel acts on
    // a fresh level.
    Frames(2);
  }
  Controller().FinishLevel(1);
  // Exact equality holds because 0.25 and its sums up to 1 have no rounding error in a float.
  EXPECT_EQ(LevelController::skins[1], 1.0f);
  EXPECT_EQ(StoredSkin(1), 1.0f);
  EXPECT_EQ(TextOf(Ui().snakeBarPercent), "100%");
  EXPECT_FLOAT_EQ(Ui().snakeBar->fillAmount, 1.0f);
  EXPECT_TRUE(Shown(Ui().getItBtn));
  EXPECT_FALSE(Shown(Ui().nextBtn));
  EXPECT_FALSE(Shown(Ui().loseItBtn));
  // 1.9 s and then 2.1 s bracket the two-second delay from both sides.
  Seconds(1.9);
  EXPECT_FALSE(Shown(Ui().loseItBtn));
  Seconds(0.2);
  EXPECT_TRUE(Shown(Ui().loseItBtn)) << "the way out 2 s after the offer";
}

// Passed by with next, a full bar stays full and offers the skin again at the following win.
TEST_F(SkinsTest, ProgressIsHeldAtOne) {
  // The target is already full here: another quarter would make 1.25, so the checks fail if the
  // progress is not capped.
  StartSkins({.level = 5, .curSkin = 2, .skins = {1, 0, 1.0f, 0, 0}});
  Controller().FinishLevel(1);
  EXPECT_EQ(LevelController::skins[2], 1.0f);
  EXPECT_EQ(StoredSkin(2), 1.0f);
  EXPECT_EQ(TextOf(Ui().snakeBarPercent), "100%");
  EXPECT_TRUE(Shown(Ui().getItBtn));
}

// With every skin won there is no target, and a win still refreshes the win screen: only the way
// on, however the content left its buttons.
TEST_F(SkinsTest, AWinWithNoTargetLeftOffersOnlyNext) {
  // A curSkin of 100 stands for no target; the real skins are 0 to 4.
  StartSkins({.level = 9, .curSkin = 100, .equippedSkin = 3, .skins = {1, 1, 1, 1, 1}});
  EXPECT_FALSE(Ui().snakeBar->Object().Parent()->ActiveSelf()) << "no bar without a target";
  Ui().nextBtn->Activate(false);
  Ui().getItBtn->Activate(true);
  Controller().FinishLevel(1);
  EXPECT_TRUE(Shown(Ui().nextBtn));
  EXPECT_FALSE(Shown(Ui().getItBtn));
  EXPECT_FALSE(Shown(Ui().loseItBtn));
  EXPECT_EQ(LevelController::curSkin, 100);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(StoredSkin(i), 1.0f) << "skin " << i;
}

TEST_F(SkinsTest, AFullBarWithoutAVideoOffersOnlyNext) {
  StartSkins({.level = 5, .curSkin = 2, .skins = {1, 0, 0.75f, 0, 0}}, /*videos=*/false);
  Controller().FinishLevel(1);
  EXPECT_EQ(StoredSkin(2), 1.0f);
  EXPECT_TRUE(Shown(Ui().nextBtn));
  EXPECT_FALSE(Shown(Ui().getItBtn));
  // Waits beyond the 2 s after which a skin offer would show its way out.
  Seconds(2.5);
  EXPECT_FALSE(Shown(Ui().loseItBtn));
}

// With skins 0 and 1 unlocked, the new target has to be 2, 3 or 4; several seeds try different
// draws.
TEST_F(SkinsTest, GettingSkinOneWearsItDrawsANewTargetAndAdvances) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    LevelController::ResetStatics();
    Random::Seed(seed);
    StartSkins({.level = 3, .curSkin = 1, .skins = {1, 0.75f, 0, 0, 0}});
    Controller().FinishLevel(1);
    Video(AdOutcome::Watch, [&] { Controller().GetIt(); });
    EXPECT_EQ(StoredSkin(1), 1.0f);
    EXPECT_EQ(Store::GetInt(keys::kEquippedSkin), 1);
    const int next = Store::GetInt(keys::kCurSkin);
    EXPECT_TRUE(next >= 2 && next <= 4) << next;
    EXPECT_EQ(StoredLevel(), 4);
    EXPECT_EQ(LevelController::equippedSkin, 1) << "worn in the next level";
  }
}

// Without the reward nothing moves: level 3 and skin 0 stay, and the offer remains so that the
// player can try again.
TEST_F(SkinsTest, AClosedSkinVideoKeepsTheWinScreen) {
  StartSkins({.level = 3, .curSkin = 1, .skins = {1, 0.75f, 0, 0, 0}});
  Controller().FinishLevel(1);
  Video(AdOutcome::Close, [&] { Controller().GetIt(); });
  EXPECT_TRUE(Log::Contains("YouStopped", LogLevel::Message));
  EXPECT_EQ(StoredLevel(), 3);
  EXPECT_EQ(Store::GetInt(keys::kEquippedSkin), 0);
  EXPECT_TRUE(Shown(Ui().getItBtn));
}

// The win takes skin 4 from 0.75 to 1, and refusing it writes 0. Although it is locked again, the
// skin just refused is not drawn as the next target, so none is left and curSkin becomes 100.
TEST_F(SkinsTest, LosingTheLastLockedSkinLeavesNoTarget) {
  StartSkins({.level = 8, .curSkin = 4, .skins = {1, 1, 1, 1, 0.75f}});
  Controller().FinishLevel(1);
  Controller().LoseIt();
  EXPECT_EQ(Store::GetInt(keys::kCurSkin), 100);
  EXPECT_EQ(StoredSkin(4), 0.0f);
  EXPECT_EQ(StoredLevel(), 9);
  Frames(2);
  EXPECT_FALSE(Ui().snakeBar->Object().Parent()->ActiveSelf()) << "no target: the bar is hidden";
}

TEST_F(SkinsTest, ChangeSkinCyclesTheUnlockedSkinsAndTheVerticalSnakeKeepsItsLook) {
  StartSkins({.level = 4, .curSkin = 1, .equippedSkin = 3, .skins = {1, 0, 0, 1, 0}});
  MeshRenderer* tube = SnakeControllerVertical::FindBodyTube(CurrentScene())->GetComponent<MeshRenderer>();
  ASSERT_NE(tube, nullptr);
  const Color look = tube->color;
  // Only skins 0 and 3 are unlocked, so from 3 the cycle wraps to 0, skips 1 and 2 to reach 3, and
  // wraps again.
  for (int expected : {0, 3, 0}) {
    Controller().ChangeSkin();
    EXPECT_EQ(LevelController::equippedSkin, expected);
    EXPECT_EQ(Store::GetInt(keys::kEquippedSkin), expected);
    EXPECT_EQ(tube->GetMaterial(0)->MainTexture(), nullptr) << "skins are the horizontal snake's";
    EXPECT_EQ(tube->color, look);
  }
}

TEST_F(SkinsTest, TheSkinButtonNeedsTwoUnlockedSkins) {
  struct Case {
    std::vector<float> skins;
    bool button;
  };
  // Progress of 0.75 is not an unlocked skin, so the last row has one skin to wear, just like the
  // first.
  const Case cases[] = {{{1, 0, 0, 0, 0}, false}, {{1, 0, 0, 1, 0}, true}, {{1, 0.75f, 0, 0, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "skin 3 at " << c.skins[3] << ", skin 1 at " << c.skins[1]);
    LevelController::ResetStatics();
    StartSkins({.level = 2, .skins = c.skins});
    EXPECT_EQ(Shown(Ui().skinBtn), c.button);
  }
}

TEST_F(SkinsTest, OutsideTheCohortNoProgressIsMadeButTheSkinIsStillLoaded) {
  // In the skins cohort this state would show the button, with skins 0 and 3 unlocked, and the win
  // would raise skin 1 to 0.75.
  SaveProgress({.level = 2, .curSkin = 1, .equippedSkin = 3, .skins = {1, 0.5f, 0, 1, 0}});
  StartGame();
  Controller().FinishLevel(1);
  EXPECT_EQ(LevelController::skins[1], 0.5f);
  EXPECT_EQ(StoredSkin(1), 0.5f);
  EXPECT_FALSE(Shown(Ui().skinBtn));
  EXPECT_TRUE(Shown(Ui().nextBtn));
  EXPECT_EQ(LevelController::equippedSkin, 3);
}

}  // namespace
}  // namespace snake::testing
