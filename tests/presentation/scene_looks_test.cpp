// The cosmetic pieces as the scene places them: the DEV badge exists only in development builds,
// the start hint's hand traces its figure-eight, and the clouds face another way at each load.
#include <gtest/gtest.h>

#include <optional>

#include "support/game_fixture.h"
#include "platform/core/build_kind.h"
#include "presentation/infinity_movement.h"

namespace snake::testing {
namespace {

class SceneLooksTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    BuildKind::Pretend(std::nullopt);
  }
};

TEST_F(SceneLooksTest, TheDevBadgeShowsOnlyInADevelopmentBuild) {
  for (bool development : {false, true}) {
    SCOPED_TRACE(development ? "development build" : "release build");
    BuildKind::Pretend(development);
    StartGame();
    SceneObject* badge = Find("/DevBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->ActiveSelf(), development);
    loop_.reset();
  }
}

TEST_F(SceneLooksTest, TheStartHintsHandTracesTheFigureEight) {
  StartGame();
  SceneObject* hand = Find("/Canvas/TapToStart/HandPath/Hand");
  ASSERT_NE(hand, nullptr);
  Frames(30);
  EXPECT_EQ(hand->GetTransform().LocalPosition(), InfinityMovement::PositionAt(Clock::Now()));
}

TEST_F(SceneLooksTest, TheCloudsFaceAnotherWayAtEachLoad) {
  StartGame();
  const float first = Find("/Clouds")->GetTransform().LocalEulerAngles().y;
  Controller().Restart();
  Frames(2);
  const float second = Find("/Clouds")->GetTransform().LocalEulerAngles().y;
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace snake::testing
