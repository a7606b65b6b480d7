// The four display conditions on the publisher's clock, advanced by hand: each case plays a short
// history and then asks for an interstitial, expecting it shown ("") or refused with a reason.
#include <optional>

#include "publisher_fixture.h"

namespace snake::testing {
namespace {

// Runs one parameterized test per table row: the row's conditions go into a fresh publisher, its
// acts are replayed in order, and one last request is made. The verdict is read from the newest
// "interstitial" event in the captured log and checked against the ad actually on screen. Time
// moves only through Update, so the delays are exact. Each act must leave the screen free, or the
// last request would meet a running ad instead of the conditions.
struct Act {
  enum Kind { Wait, Game, Interstitial, Rewarded } kind;
  double seconds = 0;
  std::optional<InterstitialConditions> conditions = std::nullopt;  // given with the request
};
Act Wait(double s) { return {Act::Wait, s}; }
const Act kGame{Act::Game};
const Act kInterstitial{Act::Interstitial};  // shown and left to end (3 s on the clock)
const Act kRewarded{Act::Rewarded};          // watched to its end (5 s on the clock)
// 45 s and three games against the defaults' 60 s and two, so a row can tell which set was
// applied: after Wait(45) the defaults would answer before_first.
const InterstitialConditions kAdFS{45, 45, 3, -1};

struct Case {
  const char* name;
  // -1 switches a condition off; {} keeps the defaults of 60 s, 60 s, 2 games and 30 s.
  InterstitialConditions conditions;  // {first, between, games, after rewarded}
  std::vector<Act> history;
  const char* reason;  // "" when shown
  std::optional<InterstitialConditions> atCall = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// "between" runs from the interstitial's start: 3 s of ad plus 50 is 53, short of 60, and 3 plus
// 57 just reaches it. The rewarded delay runs from the video's end: 5 plus 29 would exceed 30, yet
// that row is refused. In the last row two games would satisfy the defaults, but not the three
// that the earlier call put in force.
const Case kCases[] = {
    {"refused before the first delay", {60, 60, 0, -1}, {Wait(59.9)}, "before_first"},
    {"first allowed once the delay has passed", {60, 60, 0, -1}, {Wait(60)}, ""},
    {"no first delay when switched off", {-1, 60, 0, -1}, {}, ""},
    {"refused too soon after the last", {0, 60, 0, -1}, {kInterstitial, Wait(50)}, "between"},
    {"the last ad's own time counts towards between", {0, 60, 0, -1}, {kInterstitial, Wait(57)}, ""},
    {"between switched off", {0, -1, 0, -1}, {kInterstitial}, ""},
    {"refused with too few games finished", {0, 0, 2, -1}, {kGame}, "games_between"},
    {"allowed once enough games finished", {0, 0, 2, -1}, {kGame, kGame}, ""},
    {"games count again from the last interstitial", {0, 0, 1, -1}, {kGame, kInterstitial}, "games_between"},
    {"games switched off", {0, 0, -1, -1}, {}, ""},
    {"refused soon after a rewarded video", {0, 0, 0, 30}, {kRewarded, Wait(29)}, "after_rewarded"},
    {"allowed once the rewarded delay passed", {0, 0, 0, 30}, {kRewarded, Wait(30)}, ""},
    {"after rewarded switched off", {0, 0, 0, -1}, {kRewarded}, ""},
    {"the first failing condition is the reason", {60, 60, 2, 30}, {kRewarded}, "before_first"},
    {"defaults: every second game after a minute", {}, {Wait(60), kGame}, "games_between"},
    {"defaults: shown at a minute after two games", {}, {Wait(60), kGame, kGame}, ""},
    {"conditions at the call replace the defaults", {}, {Wait(45), kGame, kGame, kGame}, "", kAdFS},
    {"and stay for later requests", {}, {Wait(45), kGame, kGame, kGame, {Act::Interstitial, 0, kAdFS}, kGame, kGame, Wait(60)}, "games_between"},
};

class InterstitialConditionsTest : public PublisherTest, public ::testing::WithParamInterface<Case> {};

TEST_P(InterstitialConditionsTest, ShownOrRefusedWithItsReason) {
  const Case& c = GetParam();
  PublisherConfig config;
  config.interstitials = c.conditions;
  LocalPublisher& publisher = Use(config);
  for (const Act& act : c.history) {
    switch (act.kind) {
      case Act::Wait: publisher.Update(static_cast<float>(act.seconds)); break;
      case Act::Game: publisher.ReportGameFinished(true, 100, "1"); break;
      case Act::Interstitial:
        publisher.ShowInterstitial(act.conditions);
        ASSERT_TRUE(publisher.Ad()) << "the history's interstitial was refused";
        publisher.Update(config.interstitialSeconds);
        break;
      case Act::Rewarded:
        publisher.ShowRewardedVideo(nullptr, "tag");
        publisher.Update(config.rewardedSeconds);
        break;
    }
    ASSERT_FALSE(publisher.Ad()) << "an ad of the history is still on screen";
  }
  // nullopt keeps the conditions in force, whether they came from the config or an earlier call.
  publisher.ShowInterstitial(c.atCall);
  const RecordedEvent* e = EventLog::Last("interstitial");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Text(*e, "reason"), c.reason);
  EXPECT_EQ(Flag(*e, "shown"), std::string(c.reason).empty());
  EXPECT_EQ(publisher.Ad().has_value(), std::string(c.reason).empty());
  EXPECT_EQ(Text(*e, "cohort"), "");
}

INSTANTIATE_TEST_SUITE_P(Table, InterstitialConditionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           // Test names may not hold spaces or punctuation, so "defaults: shown"
                           // becomes "defaults__shown"; rows must still differ after that.
                           std::string name;
                           for (const char* c = p.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST_F(PublisherTest, RefusalIsKeptForTheDevelopmentOverlay) {
  LocalPublisher& publisher = Use();
  publisher.Update(10);
  publisher.ShowInterstitial(std::nullopt);
  EXPECT_NE(publisher.StateText().find("last interstitial refusal: before_first at 10.0 s"), std::string::npos)
      << publisher.StateText();
  EXPECT_NE(publisher.StateText().find("first 60 s, between 60 s, games 2, after rewarded 30 s"), std::string::npos);
}

}  // namespace
}  // namespace snake::testing
