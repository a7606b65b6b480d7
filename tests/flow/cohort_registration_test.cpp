// The game tells the publisher its cohorts, in the order `--cohort random` draws them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/install_game.h"
#include "platform/publisher/cohort_registry.h"

namespace snake {
namespace {

TEST(CohortRegistrationTest, TheGameRegistersItsTenCohortsInOrder) {
  CohortRegistry::Register({});
  InstallGame();
  const std::vector<std::string> expected = {"OldControl",     "LevelEnd",  "feverHelix",
                                             "Environment",    "AdFS",      "newIncremental",
                                             "starFever",      "starFever_newIncremental",
                                             "noFever",        "Skins"};
  EXPECT_EQ(CohortRegistry::Names(), expected);
  EXPECT_FALSE(CohortRegistry::IsKnown("oldcontrol"));
}

}  // namespace
}  // namespace snake
