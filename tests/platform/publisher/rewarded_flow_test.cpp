// Rewarded videos through the frame loop, with a small game scene built in code: the callback
// comes once, after the video, on the next game frame and never inside the show call; while the
// video is on screen no physics step, frame pass or routine of the game runs and the game clock
// stands still.
#include <optional>

#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/publisher/publisher_hook.h"
#include "publisher_fixture.h"

namespace snake::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts what the game runs; asks for a video in its frame pass when told to.
class GameProbe : public Component {
  SNAKE_COMPONENT(GameProbe)
 public:
  int steps = 0, frames = 0, routineTicks = 0;
  bool requestVideo = false;
  std::string tag = "BuyIncrementalFever";
  int callbacks = 0;
  std::optional<bool> watched;
  bool insideShowCall = false;
  bool calledInsideShow = false;
  int64_t callbackFrame = 0;

  void OnStart() override { StartRoutine(Tick()); }
  void OnPhysicsStep() override { ++steps; }
  void OnFrame() override {
    ++frames;
    if (!requestVideo) return;
    requestVideo = false;
    insideShowCall = true;
    Publisher::Get().ShowRewardedVideo([this](bool w) { Done(w); }, tag);
    insideShowCall = false;
  }
  void Done(bool w) {
    ++callbacks;
    watched = w;
    calledInsideShow |= insideShowCall;
    callbackFrame = Clock::FrameCount();
  }

 private:
  Routine Tick() {
    for (;;) {
      ++routineTicks;
      co_await NextFrame{};
    }
  }
};

class RewardedFlowTest : public PublisherTest {
 protected:
  void Build() {
    loop_ = std::make_unique<FrameLoop>([this] {
      auto scene = std::make_unique<Scene>();
      probe_ = &scene->CreateObject("Probe").Attach<GameProbe>();
      return scene;
    });
    loop_->AddHook(&hook_);
    loop_->Start();
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_->RunFrame(kFrame);
  }
  // Runs frames until the publisher stops pausing the game; returns how many were paused.
  int RunWhilePaused() {
    int paused = 0;
    while (Publisher::Get().PausesGame() && paused < 10000) {
      loop_->RunFrame(kFrame);
      ++paused;
    }
    return paused;
  }
  // Asks for a video in the next frame; returns the number of paused frames that followed.
  int RequestVideo() {
    probe_->requestVideo = true;
    Frames(1);
    return RunWhilePaused();
  }

  PublisherHook hook_;
  std::unique_ptr<FrameLoop> loop_;
  GameProbe* probe_ = nullptr;
};

struct FlowCase {
  const char* name;
  std::optional<AdOutcome> scripted;
  bool available;
  bool watched;
  const char* outcome;  // of the last `rewarded` event
  int pausedFrames;     // 5 s video, 1 s until a scripted close
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

const FlowCase kFlows[] = {
    {"watched_by_default", std::nullopt, true, true, "watched", 300},
    {"watched", AdOutcome::Watch, true, true, "watched", 300},
    {"closed_early", AdOutcome::Close, true, false, "closed", 60},
    {"unavailable", AdOutcome::Unavailable, false, false, "unavailable", 0},
};

class RewardedOutcomeTest : public RewardedFlowTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(RewardedOutcomeTest, CallbackOnceAfterTheVideoWithTheGamePaused) {
  const FlowCase& c = GetParam();
  LocalPublisher& publisher = Use();
  Build();
  if (c.scripted) Publisher::ScriptAd(*c.scripted);
  EXPECT_EQ(publisher.IsRewardedVideoAvailable(), c.available);

  int steps = probe_->steps, frames = probe_->frames, ticks = probe_->routineTicks;
  double gameClock = Clock::Now(), publisherClock = publisher.Now();
  int paused = RequestVideo();
  EXPECT_EQ(paused, c.pausedFrames);
  // The request frame ran in full; then nothing of the game ran while the video was up.
  EXPECT_EQ(probe_->frames, frames + 1);
  EXPECT_EQ(probe_->routineTicks, ticks + 1);
  EXPECT_LE(probe_->steps, steps + 1);
  EXPECT_NEAR(Clock::Now(), gameClock + kFrame, 1e-9);
  EXPECT_NEAR(publisher.Now(), publisherClock + (paused + 1) * kFrame, 1e-6);
  EXPECT_EQ(probe_->callbacks, 0) << "the callback came before the next game frame";

  int64_t requestFrame = Clock::FrameCount();
  Frames(1);
  EXPECT_EQ(probe_->callbacks, 1);
  EXPECT_FALSE(probe_->calledInsideShow);
  EXPECT_EQ(probe_->watched, c.watched);
  EXPECT_EQ(probe_->callbackFrame, requestFrame + 1);
  Frames(30);
  EXPECT_EQ(probe_->callbacks, 1) << "the callback came more than once";

  auto events = Events("rewarded");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(Text(events.back(), "outcome"), c.outcome);
  EXPECT_EQ(Text(events.back(), "tag"), "BuyIncrementalFever");
  EXPECT_EQ(events.size(), c.available ? 2u : 1u);  // "shown", then how it ended
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOutcomeTest, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<FlowCase>& p) { return std::string(p.param.name); });

TEST_F(RewardedFlowTest, SecondRequestWhileOneIsShownIsRefusedAndTheFirstCompletes) {
  Use();
  Build();
  probe_->requestVideo = true;
  Frames(1);
  ASSERT_TRUE(Publisher::Get().PausesGame());
  int secondCalls = 0;
  bool secondWatched = true;
  Publisher::Get().ShowRewardedVideo([&](bool w) { ++secondCalls; secondWatched = w; }, "BuyIncrementalLength");
  EXPECT_EQ(secondCalls, 0);
  EXPECT_TRUE(Publisher::Get().PausesGame());
  RunWhilePaused();
  Frames(1);
  EXPECT_EQ(probe_->watched, true);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_FALSE(secondWatched);
  auto events = Events("rewarded");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(Text(events[1], "tag"), "BuyIncrementalLength");
  EXPECT_EQ(Text(events[1], "outcome"), "refused");
  EXPECT_EQ(Text(events[2], "outcome"), "watched");
}

TEST_F(RewardedFlowTest, InterstitialWhileAVideoIsShownIsRefused) {
  PublisherConfig config;
  config.interstitials = {-1, -1, -1, -1};
  Use(config);
  Build();
  probe_->requestVideo = true;
  Frames(1);
  Publisher::Get().ShowInterstitial();
  EXPECT_EQ(Text(*EventLog::Last("interstitial"), "reason"), "ad_showing");
}

TEST_F(RewardedFlowTest, PlayerEndsTheVideoWithTheOverlayButtons) {
  PublisherConfig config;
  config.playerControlsAds = true;
  LocalPublisher& publisher = Use(config);
  Build();
  probe_->requestVideo = true;
  Frames(1);
  Frames(600);  // well past the countdown: only the player ends it
  ASSERT_TRUE(publisher.Ad());
  EXPECT_TRUE(publisher.Ad()->CanFinish());
  publisher.PressAdFinish();
  Frames(1);
  EXPECT_EQ(probe_->watched, true);

  probe_->requestVideo = true;
  Frames(2);
  publisher.PressAdFinish();  // the countdown is still running: finishing is not offered yet
  ASSERT_TRUE(publisher.Ad());
  EXPECT_GT(publisher.Ad()->SecondsLeft(), 4.0);
  publisher.PressAdClose();
  Frames(1);
  EXPECT_EQ(probe_->watched, false);
  EXPECT_EQ(probe_->callbacks, 2);
}

TEST_F(RewardedFlowTest, CallbacksOfAReloadedSceneAreDropped) {
  Use();
  Build();
  probe_->requestVideo = true;
  loop_->CurrentScene().RequestReload();
  Frames(1);  // asks for the video, then the scene reloads at the end of the frame
  RunWhilePaused();
  Frames(2);
  EXPECT_EQ(Text(Events("rewarded").back(), "outcome"), "watched");
  EXPECT_EQ(probe_->callbacks, 0);  // probe_ is the new scene's; the old one is gone
  EXPECT_TRUE(Log::Contains("publisher: 1 callback(s) of the old scene dropped", LogLevel::Message));
}

TEST_F(RewardedFlowTest, ConsentIsAnsweredOnALaterFrameAndItsScreenPausesTheGame) {
  Use();
  Build();
  Publisher::ScriptConsent(true);
  std::optional<bool> applies;
  Publisher::Get().AskConsentApplies([&](bool a) { applies = a; });
  EXPECT_FALSE(applies);
  Frames(1);
  EXPECT_EQ(applies, true);

  int closed = 0;
  Publisher::Get().OpenConsentSettings([&] { ++closed; });
  int frames = probe_->frames;
  EXPECT_EQ(RunWhilePaused(), 60);
  EXPECT_EQ(probe_->frames, frames);
  EXPECT_EQ(closed, 0);
  Frames(1);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace snake::testing

namespace snake::testing {
namespace {

TEST_F(PublisherTest, FillRateDrawsFromThePublishersOwnStream) {
  PublisherConfig config;
  config.fill = RewardedFill::Rate;
  config.fillRate = 0.5;
  Random::Seed(11);
  int expected[4];
  for (int& v : expected) v = Random::Int(0, 1000);

  LocalPublisher& publisher = Use(config);
  Random::Seed(11);
  int filled = 0;
  for (int i = 0; i < 200; ++i) filled += publisher.IsRewardedVideoAvailable();
  for (int v : expected) EXPECT_EQ(Random::Int(0, 1000), v) << "asking for an ad moved the game's draws";
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 140);
  // Only changes of the answer are logged, not every question.
  EXPECT_LT(EventLog::Count("rewarded_available"), 200);
}

TEST_F(PublisherTest, NeverFilledUntilTheScriptSaysOtherwise) {
  PublisherConfig config;
  config.fill = RewardedFill::Never;
  LocalPublisher& publisher = Use(config);
  EXPECT_FALSE(publisher.IsRewardedVideoAvailable());
  Publisher::ScriptAd(AdOutcome::Close);
  EXPECT_TRUE(publisher.IsRewardedVideoAvailable());
}

TEST_F(PublisherTest, RegionalBuildFlagFollowsTheScript) {
  LocalPublisher& publisher = Use();
  EXPECT_FALSE(publisher.IsRegionalBuild());
  Publisher::ScriptRegional(true);
  EXPECT_TRUE(publisher.IsRegionalBuild());
  ASSERT_NE(EventLog::Last("regional"), nullptr);
  EXPECT_TRUE(Flag(*EventLog::Last("regional"), "on"));
}

TEST(AdOutcomeText, ParsesTheScriptWordsOnly) {
  AdOutcome outcome{};
  EXPECT_TRUE(ParseAdOutcome("close", outcome));
  EXPECT_EQ(outcome, AdOutcome::Close);
  EXPECT_TRUE(ParseAdOutcome("unavailable", outcome));
  EXPECT_EQ(outcome, AdOutcome::Unavailable);
  EXPECT_FALSE(ParseAdOutcome("Watch", outcome));
  EXPECT_FALSE(ParseAdOutcome("", outcome));
}

}  // namespace
}  // namespace snake::testing
