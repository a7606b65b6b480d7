/*
 * Brings a run to a loss and checks what follows: the buttons on the loss screen, restarts from
 * there and from the running level, the respawn at a checkpoint and the skip by video. The loss
 * streak is the static levelFailsRoll, which survives a scene load, so tests set it before
 * StartGame and read it after a reload. Timing matters: the loss screen is used 1.6 s after the
 * loss, once its overlay and panel are in place, and a reload needs a further frame before the new
 * scene can be checked.
 */
#include "flow/progress_keys.h"
#include "support/game_fixture.h"
#include "platform/physics/rigid_body.h"
#include "platform/input/script_input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_transform.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"

namespace snake::testing {
namespace {

class LosingTest : public GameFixture {
 protected:
  // Looked up on each call, because a reload replaces the snake and a reference kept across it
  // could dangle.
  SnakeControllerVertical& Snake() { return *Controller().SCV.Get(); }
  // Reads the object's own flag, not its parents', so a button can count as shown while the screen
  // around it is off. The path must exist, since the result of Find is dereferenced unchecked.
  bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
  static constexpr const char* kRestart = "/Canvas/DeathBg/Panel/RestartBtnEnd";
  static constexpr const char* kSkip = "/Canvas/DeathBg/Panel/SkipBtn";
  static constexpr const char* kNoThanks = "/Canvas/DeathBg/Panel/NoThankYou";
  // A checkpoint marker of our own at `at`, as the snake's head would have passed it.
  void PassCheckpointAt(Vector3 at) {
    // The scene owns the marker and the controller only points to it. It is assigned directly, so
    // the snake need not travel there.
    SceneObject& cp = CurrentScene().CreateObject("TestCheckpoint");
    cp.GetTransform().SetPosition(at);
    Controller().checkPoint = &cp;
  }
};

TEST_F(LosingTest, TheLossScreenFollowsTheStreakAndTheVideos) {
  struct Case {
    int streak;
    bool videos;
    bool skip, restart, noThanksLater;
  };
  // The skip button needs a streak of at least 2 and an available video. In the last case the
  // streak is there but the video is not, so restart takes its place and the later text still
  // appears.
  const Case cases[] = {
      {0, true, false, true, false}, {1, true, false, true, false}, {2, true, true, false, true},
      {5, true, true, false, true},  {2, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "streak " << c.streak << (c.videos ? " with" : " without") << " videos");
    LevelController::ResetStatics();
    // Set after the reset, which would otherwise discard it, and before the start.
    LevelController::levelFailsRoll = c.streak;
    StartGame("", c.videos);
    Controller().StartLevel();
    Snake().Death(false);
    Seconds(1.6);  // the overlay closes in 1 s, the panel fades in over 0.5 s
    EXPECT_TRUE(Shown("/Canvas/DeathBg"));
    EXPECT_EQ(Shown(kSkip), c.skip);
    EXPECT_EQ(Shown(kRestart), c.restart);
    EXPECT_FALSE(Shown(kNoThanks));
    // Together with the 1.6 s above this makes 4.6 s, just past the moment the text is due.
    Seconds(3.0);
    EXPECT_EQ(Shown(kNoThanks), c.noThanksLater) << "shown about 4.5 s after the loss";
    if (c.skip) {
      EXPECT_EQ(Find(kNoThanks)->GetComponentInChildren<Text>(true)->text, "No, thanks");
    }
  }
}

TEST_F(LosingTest, RestartAfterTheFirstLossReloadsCountsTheLossAndResetsFever) {
  Store::SetInt(keys::kFeverProgress, 2);
  StartGame();
  Controller().StartLevel();
  Snake().Death(false);
  Seconds(1.6);
  EXPECT_EQ(CountEvents("game_finished"), 1);
  EXPECT_TRUE(Ui::Press(CurrentScene(), kRestart));
  Frames(1);
  EXPECT_EQ(LevelController::levelFailsRoll, 1);
  EXPECT_EQ(Store::GetInt(keys::kFeverProgress), 0);
  EXPECT_EQ(CountEvents("interstitial"), 1) << "an interstitial is asked for (and refused so early)";
  Frames(1);
  EXPECT_FALSE(Controller().levelStarted) << "the scene was loaded again";
}

// The in-level restart sits in the top-left corner, away from the thumb that steers, and only
// while the level is played; a tap on it restarts the level as a failure.
TEST_F(LosingTest, TheInGameRestartButtonRestartsTheLevelAsAFailure) {
  Store::SetInt(keys::kFeverProgress, 2);
  StartGame();
  SceneObject* button = Find("/Canvas/InGame/RestartBtnInGame");
  ASSERT_NE(button, nullptr);
  // Asks for the whole chain of parents, because the button may be switched on itself while the
  // in-game interface around it is not.
  EXPECT_FALSE(button->ActiveInHierarchy()) << "not before the level starts";
  Controller().StartLevel();
  Seconds(0.6);  // the in-game interface fades in over 0.5 s
  std::optional<UiPlacement> placement = PlacementOf(*button);
  ASSERT_TRUE(placement.has_value());
  // The midpoint of the button's corners, used both for the position checks and as the point that
  // is tapped.
  const Vector2 centre = (placement->Min() + placement->Max()) * 0.5f;
  // On a screen of 720 x 1280 with y growing upwards, the centre has to lie left of 144 and above
  // 1126.4.
  EXPECT_LT(centre.x, 720 * 0.2f) << "at the left edge";
  EXPECT_GT(centre.y, 1280 * 0.88f) << "at the top";
  EXPECT_EQ(Ui::ButtonAt(CurrentScene(), centre), button->GetComponent<Button>()) << "nothing covers it";
  EXPECT_EQ(CountEvents("interstitial"), 0);

  // Began and Ended come in separate frames at the same point, so the interface sees a press and
  // then a release on the button.
  ScriptInput::Touch(TouchPhase::Began, centre.x, centre.y);
  Frames(1);
  ScriptInput::Touch(TouchPhase::Ended, centre.x, centre.y);
  Frames(1);
  EXPECT_EQ(LevelController::levelFailsRoll, 1);
  EXPECT_EQ(Store::GetInt(keys::kFeverProgress), 0);
  EXPECT_EQ(CountEvents("interstitial"), 1);
  EXPECT_EQ(CountEvents("game_finished"), 0) << "a restart is no finished game";
  Frames(1);
  EXPECT_FALSE(Controller().levelStarted) << "the scene was loaded again";
  // One event from the first start and one from the reload.
  EXPECT_EQ(CountEvents("level_loaded"), 2);
}

TEST_F(LosingTest, StarFeverKeepsTheStoredFeverOnRestart) {
  Store::SetInt(keys::kFeverProgress, 2);
  StartGame("starFever");
  // Elsewhere a restart sets the stored fever to 0; this cohort keeps its 2, while the failure
  // still counts towards the streak.
  Controller().RestartInGame();
  Frames(2);
  EXPECT_EQ(Store::GetInt(keys::kFeverProgress), 2);
  EXPECT_EQ(LevelController::levelFailsRoll, 1);
}

TEST_F(LosingTest, AFallPastACheckpointRespawnsThereInsteadOfReloading) {
  StartGame();
  Controller().StartLevel();
  PassCheckpointAt({20, 1, 0});
  // The fall happens at x 5 and the checkpoint is at x 20, so a head found at 20 afterwards has
  // been moved there.
  Snake().GetTransform().SetPosition({5, -3, 0});
  Frames(2);
  ASSERT_TRUE(Snake().isDead);
  Seconds(1.6);
  EXPECT_TRUE(Ui::Press(CurrentScene(), kRestart));
  Frames(3);
  Transform& head = Snake().GetTransform();
  EXPECT_NEAR(head.Position().x, 20, 1e-3);
  EXPECT_NEAR(head.Position().y, 0.6, 1e-3) << "0.4 below the checkpoint";
  EXPECT_TRUE(Snake().RB->isKinematic) << "frozen until the next touch";
  // Laid straight along x behind the checkpoint, 0.2 apart, at the head's height.
  for (size_t i = 0; i < Snake().elements.size(); ++i) {
    Vector3 p = Snake().elements[i]->GetTransform().Position();
    // Element 0 is due at 19.8, element 1 at 19.6, and so on backwards.
    EXPECT_NEAR(p.x, 20 - 0.2f * static_cast<float>(i + 1), 0.25) << "segment " << i + 1;
    EXPECT_GT(p.y, 0) << "on the course, not where it fell";
    if (i > 0) {
      Vector3 front = Snake().elements[i - 1]->GetTransform().Position();
      // The tolerance of 0.25 above is wider than one step of 0.2, so bunched or swapped
      // neighbours could pass it. This checks the gap and its direction.
      EXPECT_NEAR(front.x - p.x, 0.2, 0.1) << "segment " << i + 1;
    }
  }
  Seconds(0.6);
  EXPECT_EQ(LevelController::levelFailsRoll, 1);
  // The streak is counted before the respawn is complete; the snake is expected alive, with the
  // overlay gone, only after this further wait.
  Seconds(1.1);
  EXPECT_FALSE(Snake().isDead);
  EXPECT_FALSE(Shown("/Canvas/DeathBg")) << "the overlay has opened again";
  EXPECT_TRUE(Controller().levelStarted) << "the same scene plays on";
  ScriptInput::Touch(TouchPhase::Began, 360, 640);
  Frames(1);
  EXPECT_FALSE(Snake().RB->isKinematic) << "the touch releases the head";
  ScriptInput::Touch(TouchPhase::Ended, 360, 640);
}

TEST_F(LosingTest, ACollisionLossPastACheckpointRestarts) {
  StartGame();
  Controller().StartLevel();
  PassCheckpointAt({20, 1, 0});
  // Here the snake dies from losing a segment and not from a fall, so the checkpoint set above
  // must be ignored.
  Snake().RemoveSegments(1);
  Frames(5);
  ASSERT_TRUE(Snake().isDead);
  EXPECT_FALSE(Controller().DeathByFall());
  Seconds(1.6);
  Ui::Press(CurrentScene(), kRestart);
  Frames(2);
  EXPECT_FALSE(Controller().levelStarted) << "reloaded, not respawned";
  EXPECT_EQ(LevelController::levelFailsRoll, 1);
}

TEST_F(LosingTest, AWatchedSkipAdvancesAndReportsFifty) {
  // The two numbers differ on purpose: the event has to report level 12, while the last level
  // stored is the template choice 5.
  SaveProgress({.level = 12, .curLevel = 5});
  LevelController::levelFailsRoll = 3;
  StartGame();
  Publisher::ScriptAd(AdOutcome::Watch);
  Controller().SkipLevel();
  // Longer than the 5 s video, so the reward has been handled when the checks run.
  Seconds(6);
  EXPECT_EQ(Store::GetInt(keys::kLevel), 13);
  EXPECT_EQ(LevelController::levelFailsRoll, 0);
  const RecordedEvent* finished = EventLog::Last("game_finished");
  // Last returns a pointer that is dereferenced below, so the test stops here if no such event was
  // recorded.
  ASSERT_TRUE(finished);
  EXPECT_EQ(std::get<std::string>(*finished->Field("level")), "12");
  EXPECT_EQ(std::get<double>(*finished->Field("score")), 50.0);
  EXPECT_EQ(Store::GetInt(keys::kLastLevel), 5);
  EXPECT_EQ(CountEvents("next_level"), 0) << "a skip raises no next-level event";
}

TEST_F(LosingTest, ASkipClosedEarlyLogsAndChangesNothing) {
  SaveProgressAt(4, 6);
  LevelController::levelFailsRoll = 2;
  StartGame();
  Publisher::ScriptAd(AdOutcome::Close);
  Controller().SkipLevel();
  Seconds(3);
  EXPECT_TRUE(Log::Contains("YouStopepd", LogLevel::Error));
  EXPECT_EQ(Store::GetInt(keys::kLevel), 4);
  EXPECT_EQ(LevelController::levelFailsRoll, 2);
  EXPECT_EQ(CountEvents("game_finished"), 0);
  EXPECT_TRUE(Controller().IsActiveAndEnabled()) << "no reload";
}

TEST_F(LosingTest, AFinishAfterTheRunWasLostIsNoWin) {
  StartGame();
  Controller().StartLevel();
  // The loss has to come first, since it is what makes the finish below count for nothing.
  Snake().Death(false);
  Controller().FinishLevel(1);  // the dead snake crawled on into the gate
  EXPECT_FALSE(Controller().levelFinished);
  EXPECT_EQ(CountEvents("level_won"), 0);
}

}  // namespace
}  // namespace snake::testing
