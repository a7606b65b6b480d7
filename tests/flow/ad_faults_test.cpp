// Every rewarded-video place of the game against every way an ad service can fail it: no video,
// a video closed early, a service that fails to show, one that answers twice, one that answers
// inside the request, after the scene was reloaded or after the level started, and a second
// request while one is on screen. For each: the reward is granted exactly as often as a video was
// watched to the end in the scene that asked for it (never twice, never for a closed one), and the
// player is never left without a way on (a button to press or a level to play). Interstitials,
// which carry no reward, are checked for the same: the game goes on whatever becomes of them.
#include <functional>
#include <string>

#include "gold_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"

namespace snake::testing {
namespace {

enum class Fault {
  None,
  Unavailable,
  ClosedEarly,
  FailsToShow,
  AnswersTwice,
  AnswersInsideTheRequest,
  AnswersAfterTheSceneReloaded,
  AnswersAfterTheLevelStarted,
  SecondRequestWhileShowing,
};

const char* Name(Fault f) {
  switch (f) {
    case Fault::None: return "Watched";
    case Fault::Unavailable: return "Unavailable";
    case Fault::ClosedEarly: return "ClosedEarly";
    case Fault::FailsToShow: return "FailsToShow";
    case Fault::AnswersTwice: return "AnswersTwice";
    case Fault::AnswersInsideTheRequest: return "AnswersInsideTheRequest";
    case Fault::AnswersAfterTheSceneReloaded: return "AnswersAfterTheSceneReloaded";
    case Fault::AnswersAfterTheLevelStarted: return "AnswersAfterTheLevelStarted";
    case Fault::SecondRequestWhileShowing: return "SecondRequestWhileShowing";
  }
  return "?";
}

// The local service with one fault. Held answers model a service that shows nothing and does not
// pause the game, and answers "watched" whenever it likes.
class FaultyPublisher : public LocalPublisher {
 public:
  FaultyPublisher(const PublisherConfig& config, Fault fault) : LocalPublisher(config), fault_(fault) {}

  bool HoldsAnAnswer() const { return static_cast<bool>(held_); }
  void AnswerNow(bool watched) {
    if (!held_) return;
    WatchedCallback answer = std::move(held_);
    held_ = nullptr;
    answer(watched);
  }

 protected:
  void OpenRewardedVideo(WatchedCallback onDone, const std::string& tag) override {
    switch (fault_) {
      case Fault::FailsToShow: onDone(false); return;
      case Fault::AnswersInsideTheRequest: onDone(true); return;
      case Fault::AnswersTwice:
        LocalPublisher::OpenRewardedVideo([onDone](bool watched) { onDone(watched); onDone(watched); }, tag);
        return;
      case Fault::AnswersAfterTheSceneReloaded:
      case Fault::AnswersAfterTheLevelStarted: held_ = std::move(onDone); return;
      default: LocalPublisher::OpenRewardedVideo(std::move(onDone), tag);
    }
  }
  void ServiceSceneChanged() override {
    LocalPublisher::ServiceSceneChanged();
    answerAfterReload_ = fault_ == Fault::AnswersAfterTheSceneReloaded && held_;
  }
  void DeliverServiceCallbacks() override {
    LocalPublisher::DeliverServiceCallbacks();
    if (answerAfterReload_) {
      answerAfterReload_ = false;
      AnswerNow(true);
    }
  }

 private:
  Fault fault_;
  WatchedCallback held_;
  bool answerAfterReload_ = false;
};

class AdFaultFixture : public QuietGoldFixture {
 protected:
  void StartWith(Fault fault, const std::string& cohort) {
    PublisherConfig config;
    config.cohort = {true, cohort, false};
    config.fill = fault == Fault::Unavailable ? RewardedFill::Never : RewardedFill::Always;
    auto publisher = std::make_unique<FaultyPublisher>(config, fault);
    publisher_ = publisher.get();
    Publisher::Set(std::move(publisher));
    Publisher::ScriptAd(fault == Fault::ClosedEarly   ? AdOutcome::Close
                        : fault == Fault::Unavailable ? AdOutcome::Unavailable
                                                      : AdOutcome::Watch);
    loop_ = std::make_unique<FrameLoop>(LoadGameScene);
    loop_->SetRenderEnabled(false);
    AddAreaHooks(*loop_, areas_);
    loop_->Start();
    Frames(1);
  }

  // A button the player can press, or a level that input can drive.
  bool WayForward() {
    for (Component* c : CurrentScene().AllComponents())
      if (auto* b = dynamic_cast<Button*>(c); b && b->CanBePressed()) return true;
    LevelController* lc = Singleton<LevelController>::Instance();
    SnakeControllerVertical* scv = lc ? lc->SCV.Get() : nullptr;
    return lc && scv && !lc->levelFinished && !scv->isDead;
  }

  FaultyPublisher* publisher_ = nullptr;
};

// One ad place: how the scene is brought to the offer, the request, and how much was granted.
struct AdPlace {
  const char* name;
  const char* cohort;
  AdFaultFixture::Saved saved;
  std::function<void(LevelController&)> prepare;
  std::function<void(LevelController&)> request;
  // Rewards granted since `prepare`, from the store and the scene.
  std::function<int(LevelController&, const AdFaultFixture::Saved&)> granted;
  // Whether a watched answer that comes once the level is under way still counts.
  bool countsAfterTheStart;
  // The free upgrade's rule: any answer to its video grants it, watched to the end or not.
  bool anyAnswerRewards = false;
};

int StoredLevelGain(LevelController&, const AdFaultFixture::Saved& s) { return Store::GetInt(keys::kLevel) - s.level; }

const AdPlace kPlaces[] = {
    {"Skip", "", {.level = 3},
     [](LevelController& lc) {
       LevelController::levelFailsRoll = 2;
       lc.StartLevel();
       lc.Death(false);
     },
     [](LevelController& lc) { lc.SkipLevel(); }, StoredLevelGain, true},
    {"Bonus", "", {.level = 3, .gold = 10},
     [](LevelController& lc) {
       lc.fruitsCollectedN = {4, 0, 2, 0, 0};
       lc.StartLevel();
       lc.FinishLevel(5);
     },
     [](LevelController& lc) { lc.GetBonus(); },
     // The win pays 6; each bonus pays 4 × 4 + 2 × 4 more.
     [](LevelController&, const AdFaultFixture::Saved& s) { return (Store::GetInt(keys::kGold) - s.gold - 6) / 24; },
     true},
    {"StartLength", "", {.level = 3, .startSegments = 7},
     [](LevelController&) {}, [](LevelController& lc) { lc.BuyLengthWithAd(); },
     [](LevelController&, const AdFaultFixture::Saved& s) { return Store::GetInt(keys::kStartSegments) - s.startSegments; },
     true},
    {"ExtraLength", "", {.level = 3, .startSegments = 7},
     [](LevelController&) {}, [](LevelController& lc) { lc.ExtraLengthAd(); },
     [](LevelController& lc, const AdFaultFixture::Saved& s) {
       SnakeControllerVertical* scv = lc.SCV.Get();
       return scv ? (scv->segments - s.startSegments) / 5 : 0;
     },
     false},
    {"Skin", "Skins", {.level = 3, .curSkin = 1, .skins = {1, 0.75f, 0, 0, 0}},
     [](LevelController& lc) {
       lc.StartLevel();
       lc.FinishLevel(1);
     },
     [](LevelController& lc) { lc.GetIt(); }, StoredLevelGain, true},
    {"Upgrade", "newIncremental", {.level = 3},
     [](LevelController&) {},
     [](LevelController&) {
       if (UIManager* ui = Singleton<UIManager>::Instance()) ui->BuyIncrementalLength(true);
     },
     [](LevelController&, const AdFaultFixture::Saved&) { return Store::GetInt(keys::kIncrementalLength); }, true, true},
};

struct AdFaultCase {
  const AdPlace* place;
  Fault fault;
};

void PrintTo(const AdFaultCase& c, std::ostream* out) { *out << c.place->name << " " << Name(c.fault); }

class AdFaultTest : public AdFaultFixture, public ::testing::WithParamInterface<AdFaultCase> {};

TEST_P(AdFaultTest, GrantsOnlyWhatWasWatchedAndLeavesAWayOn) {
  const AdPlace& place = *GetParam().place;
  const Fault fault = GetParam().fault;
  SaveProgress(place.saved);
  StartWith(fault, place.cohort);
  place.prepare(Controller());
  Frames(2);
  place.request(Controller());
  if (fault == Fault::SecondRequestWhileShowing) {
    Frames(1);
    place.request(Controller());
  }
  if (fault == Fault::AnswersAfterTheLevelStarted) {
    Frames(2);
    Controller().StartLevel();
    publisher_->AnswerNow(true);
  }
  if (fault == Fault::AnswersAfterTheSceneReloaded) {
    ASSERT_TRUE(publisher_->HoldsAnAnswer());
    Controller().Restart();
  }
  Seconds(6);

  int expected = 1;
  if (fault == Fault::Unavailable || fault == Fault::AnswersAfterTheSceneReloaded) expected = 0;
  if ((fault == Fault::ClosedEarly || fault == Fault::FailsToShow) && !place.anyAnswerRewards) expected = 0;
  if (fault == Fault::AnswersAfterTheLevelStarted && !place.countsAfterTheStart) expected = 0;
  EXPECT_EQ(place.granted(Controller(), place.saved), expected);
  EXPECT_FALSE(Publisher::Get().PausesGame()) << "an ad is still on screen";
  EXPECT_TRUE(WayForward()) << "no button to press and no level to play";
  if ((fault == Fault::ClosedEarly || fault == Fault::FailsToShow) && !place.anyAnswerRewards) {
    EXPECT_TRUE(Log::Contains("YouStopped", LogLevel::Message) || Log::Contains("YouStopepd", LogLevel::Error));
  }
}

std::vector<AdFaultCase> AllCases() {
  std::vector<AdFaultCase> cases;
  for (const AdPlace& place : kPlaces)
    for (Fault f : {Fault::None, Fault::Unavailable, Fault::ClosedEarly, Fault::FailsToShow, Fault::AnswersTwice,
                    Fault::AnswersInsideTheRequest, Fault::AnswersAfterTheSceneReloaded,
                    Fault::AnswersAfterTheLevelStarted, Fault::SecondRequestWhileShowing})
      cases.push_back({&place, f});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, AdFaultTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<AdFaultCase>& row) {
                           return std::string(row.param.place->name) + "_" + Name(row.param.fault);
                         });

// The videos that change the snake: an answer once the level is under way must not rebuild the
// snake in the player's hands; extra length is then of no use, a bought length or a length
// upgrade waits for the next level.
TEST_F(AdFaultFixture, ALateLengthVideoLeavesTheSnakeAtPlayAlone) {
  for (int place : {0, 1, 2}) {
    const bool extra = place == 1, upgrade = place == 2;
    SCOPED_TRACE(extra ? "extra length" : upgrade ? "length upgrade" : "start length");
    LevelController::ResetStatics();
    SaveProgress({.level = 3, .startSegments = 7});
    StartWith(Fault::AnswersAfterTheLevelStarted, upgrade ? "newIncremental" : "");
    SnakeControllerVertical* atPlay = Controller().SCV.Get();
    if (extra) Controller().ExtraLengthAd();
    else if (upgrade) Singleton<UIManager>::Instance()->BuyIncrementalLength(true);
    else Controller().BuyLengthWithAd();
    Controller().StartLevel();
    publisher_->AnswerNow(true);
    Frames(2);
    EXPECT_EQ(Controller().SCV.Get(), atPlay) << "the snake was rebuilt during play";
    EXPECT_EQ(Store::GetInt(keys::kStartSegments), extra ? 7 : upgrade ? 6 + 1 : 8);
  }
}

// Interstitials carry no reward; refused, shown to the end or shown while a video is up, the game
// goes on after them.
TEST_F(AdFaultFixture, InterstitialsNeverHoldTheGame) {
  for (Fault fault : {Fault::None, Fault::Unavailable, Fault::SecondRequestWhileShowing}) {
    SCOPED_TRACE(Name(fault));
    LevelController::ResetStatics();
    EventLog::ClearCaptured();
    SaveProgress({.level = 3});
    StartWith(fault, "AdFS");
    Publisher::Get().SetInterstitialConditions({0, 0, 0, 0});
    if (fault == Fault::SecondRequestWhileShowing) Controller().BuyLengthWithAd();
    Controller().StartLevel();
    Controller().RestartInGame();
    Controller().RestartInGame();
    Seconds(12);
    EXPECT_FALSE(Publisher::Get().PausesGame());
    EXPECT_TRUE(WayForward());
    EXPECT_GE(CountEvents("level_loaded"), 2) << "the restart loaded the level again";
    if (fault == Fault::None) {
      EXPECT_GE(CountEvents("interstitial_closed"), 1) << "an interstitial was shown to its end";
    }
  }
}

}  // namespace
}  // namespace snake::testing
