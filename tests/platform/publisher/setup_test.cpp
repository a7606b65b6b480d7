// A run's publisher options as the service's settings.
#include "platform/publisher/publisher_setup.h"
#include "publisher_fixture.h"

namespace snake::testing {
namespace {

// Converts one filled set of options and checks which settings are copied and which are derived
// from the path, the seed and the headless flag.
TEST(PublisherSetup, OptionsBecomeTheServiceSettings) {
  PublisherOptions options;
  options.cohort = {true, "AdFS", true};
  options.seed = 7;
  options.headless = true;
  PublisherConfig config = PublisherConfigFrom(options, "/tmp/x/settings.db", true);
  EXPECT_TRUE(config.cohort.given);
  EXPECT_EQ(config.cohort.name, "AdFS");
  EXPECT_TRUE(config.cohort.keep);
  // Derived from the settings path: same directory, ".db" replaced by "_publisher.txt".
  EXPECT_EQ(config.statePath, "/tmp/x/settings_publisher.txt");
  EXPECT_NE(config.seed, 7u) << "the publisher's stream must not repeat the game's";
  // Equal options give an equal seed, so a run's draws can be repeated.
  EXPECT_EQ(PublisherConfigFrom(options, "/tmp/x/settings.db", true).seed, config.seed);
  EXPECT_FALSE(config.playerControlsAds) << "headless ads follow the script";
  options.headless = false;
  // Player control needs both a run that is not headless and a true last argument.
  EXPECT_TRUE(PublisherConfigFrom(options, "", true).playerControlsAds);
  EXPECT_FALSE(PublisherConfigFrom(options, "", false).playerControlsAds);
  EXPECT_FALSE(PublisherConfigFrom(PublisherOptions{}, "", false).cohort.given);
}

}  // namespace
}  // namespace snake::testing
