// The publisher demo content run headless through the frame loop, with the ad outcomes of its
// script, as the headless app runs it: the event log shows the game-started report, the refused
// interstitial with its reason, and the watched and the closed rewarded video with their tags.
#include <fstream>
#include <sstream>

#include "platform/content/content.h"
#include "platform/core/loop.h"
#include "platform/demo/install.h"
#include "platform/demo/publisher_demo.h"
#include "platform/publisher/publisher_hook.h"
#include "platform/publisher/publisher_fixture.h"

namespace snake::testing {
namespace {

const std::string kDemo = std::string(SNAKE_SOURCE_DIR) + "/tests/fixtures/publisher_demo";

// The demo script's ad lines ("frame N ad X", "at S ad X") and its quit time; anything else in the
// file fails the test, so the fixture stays within what this test plays.
struct DemoScript {
  struct Line {
    bool atFrame;
    double when;
    AdOutcome outcome;
  };
  std::vector<Line> ads;
  double quitAt = 0;
};

DemoScript ReadScript(const std::string& path) {
  DemoScript script;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string unit, command, outcome;
    double when = 0;
    words >> unit >> when >> command;
    if (command == "quit" && unit == "at") {
      script.quitAt = when;
      continue;
    }
    AdOutcome parsed{};
    words >> outcome;
    EXPECT_TRUE(command == "ad" && ParseAdOutcome(outcome, parsed) && (unit == "at" || unit == "frame"))
        << path << ":" << number << ": not a line this test plays: " << text;
    script.ads.push_back({unit == "frame", when, parsed});
  }
  return script;
}

class PublisherDemoRun : public PublisherTest {};

TEST_F(PublisherDemoRun, EventLogShowsTheReportsTheRefusalAndBothVideos) {
  InstallDemo();
  Content::SetRoot(kDemo);
  Use();
  DemoScript script = ReadScript(kDemo + "/demo.script");
  ASSERT_GT(script.quitAt, 0);

  PublisherHook hook;
  FrameLoop loop([] {
    auto scene = std::make_unique<Scene>();
    Content::LoadScene(*scene);
    return scene;
  });
  loop.AddHook(&hook);
  loop.Start();
  size_t next = 0;
  for (int guard = 0; Clock::Now() < script.quitAt && guard < 100000; ++guard) {
    // Script lines are applied in the input step of the frame they are due in.
    for (; next < script.ads.size(); ++next) {
      const auto& line = script.ads[next];
      double now = line.atFrame ? static_cast<double>(Clock::FrameCount() + 1) : Clock::Now() + 1.0 / 60;
      if (now + 1e-9 < line.when) break;
      Publisher::ScriptAd(line.outcome);
    }
    loop.RunFrame(1.0f / 60.0f);
  }

  auto* demo = loop.CurrentScene().FindFirst<PublisherDemo>();
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(demo->finished);
  EXPECT_EQ(demo->videosWatched, 1);
  EXPECT_EQ(demo->videosStopped, 1);
  EXPECT_TRUE(Log::Contains("YouStopped", LogLevel::Message));

  auto started = Events("game_started");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(Text(started[0], "level"), "1");
  auto interstitials = Events("interstitial");
  ASSERT_EQ(interstitials.size(), 1u);
  EXPECT_FALSE(Flag(interstitials[0], "shown"));
  EXPECT_EQ(Text(interstitials[0], "reason"), "before_first");

  std::vector<std::string> videos;
  for (const auto& e : Events("rewarded")) videos.push_back(Text(e, "tag") + " " + Text(e, "outcome"));
  EXPECT_EQ(videos, (std::vector<std::string>{"BuyIncrementalFever shown", "BuyIncrementalFever watched",
                                              "BuyIncrementalLength shown", "BuyIncrementalLength closed"}));
  auto finished = Events("game_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(Flag(finished[0], "completed"));

  // The log as the headless app writes it, for a reader of the test output.
  for (const auto& e : EventLog::Captured()) std::printf("%s\n", e.Line().c_str());
}

}  // namespace
}  // namespace snake::testing
