// Fever on the real game and a real store: what fills the gauge in each cohort, how long fever
// lasts and what a pickup does meanwhile, the wings it opens and their beat, the end of fever at a
// win, a loss and the end run, and the stars.
#include <cmath>
#include <string>
#include <vector>

#include "flow/cohort.h"
#include "flow/progress_keys.h"
#include "food/fever_bar.h"
#include "food/star.h"
#include "food/wings_segment.h"
#include "food_fixture.h"
#include "level/collision_layers.h"
#include "platform/input/script_input.h"
#include "platform/math/functions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "snake/segment.h"
#include "snake/snake_controller.h"

namespace snake::testing {
namespace {

class FeverTest : public FoodFixture {
 protected:
  void TearDown() override {
    Input::Reset();
    FoodFixture::TearDown();
  }

  // The game in `cohort` with stored fever progress, the level started (the gauge lives in the
  // in-game interface, which the start shows) and the snake at rest.
  void StartPlaying(const std::string& cohort, int storedProgress, int feverLevel = 0) {
    Store::SetInt(keys::kFeverProgress, storedProgress);
    Store::SetInt(keys::kIncrementalFever, feverLevel);
    Store::Save();
    StartGame(cohort);
    Controller().StartLevel();
    Seconds(1);
    EventLog::ClearCaptured();
  }

  FeverBar& Gauge() { return *Singleton<FeverBar>::Instance(); }
  float Fill() { return Gauge().FillBar()->fillAmount; }
  WingsSegment& Wings() { return *Snake().wingsSegment.Get(); }
  bool WingsOpen() { return Wings().isFlying && Wings()._wings->ActiveSelf(); }

  Star& PlaceStar(Vector3 position) {
    SceneObject& star = Spawn(Content::Template("food/star"), position, Quaternion{});
    return *star.GetComponent<Star>();
  }

  // One pickup at the head; true once it has been taken (within a few frames).
  bool EatFruit() {
    Ref<Food> fruit(&PlaceFruit("food/apple", HeadPosition()));
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      if (!fruit || fruit->LabelFlying()) return true;
    }
    return false;
  }
  bool TakeStar() {
    Ref<Star> star(&PlaceStar(HeadPosition()));
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      if (!star || star->Taken()) return true;
    }
    return false;
  }
  bool TakePickup(bool star) { return star ? TakeStar() : EatFruit(); }

  // Frames until fever is over, at most `limit` seconds; the seconds it took.
  double SecondsUntilFeverEnds(double limit) {
    const double from = Clock::Now();
    while (Gauge().IsFever() && Clock::Now() - from < limit) Frames(1);
    return Clock::Now() - from;
  }
};

// --- what feeds the gauge, how long fever lasts and what a pickup does meanwhile, per cohort

enum class DuringFever { Refills, Ignored, DrawnFull };

struct CohortCase {
  const char* cohort;
  int stored;            // "feverProgress" before the level
  bool gauge;            // shown and fed at all
  int target;
  int atStart;           // progress read at the start
  bool stars;            // stars feed it (else fruits do)
  double feverSeconds;   // with fever upgrade level 2
  DuringFever pickup;    // a pickup in the middle of fever
  int afterStart;        // progress once fever has started
};

TEST_F(FeverTest, EachCohortFeedsTimesAndRefillsTheGaugeItsOwnWay) {
  const CohortCase cases[] = {
      {"", 9, true, 10, 9, false, 15, DuringFever::Refills, 10},
      {"newIncremental", 9, true, 10, 9, false, 5, DuringFever::Ignored, 0},
      {"starFever", 5, true, 3, 0, true, 15, DuringFever::Refills, 3},
      {"starFever_newIncremental", 5, true, 3, 0, true, 5, DuringFever::DrawnFull, 3},
      {"noFever", 9, false, 0, 0, false, 0, DuringFever::Ignored, 0},
  };
  for (const CohortCase& c : cases) {
    SCOPED_TRACE(std::string("cohort '") + c.cohort + "'");
    StartPlaying(c.cohort, c.stored, /*feverLevel=*/2);
    if (!c.gauge) {
      EXPECT_FALSE(Gauge().Object().ActiveSelf()) << "the gauge is hidden";
      for (int i = 0; i < 12; ++i) ASSERT_TRUE(EatFruit());
      ASSERT_FALSE(TakeStar()) << "no star is seen outside the star cohorts";
      EXPECT_FALSE(Gauge().IsFever());
      EXPECT_FALSE(WingsOpen());
      EXPECT_EQ(Store::GetInt(keys::kFeverProgress), c.stored) << "nothing wrote the gauge";
      EXPECT_EQ(CountEvents("fever"), 0);
      continue;
    }
    EXPECT_TRUE(Gauge().Object().ActiveInHierarchy());
    EXPECT_EQ(Gauge().FruitTarget(), c.target);
    EXPECT_EQ(Gauge().FeverProgress(), c.atStart);
    EXPECT_EQ(Store::GetInt(keys::kFeverProgress), c.atStart) << "a reset at the start is written";
    EXPECT_FLOAT_EQ(Fill(), static_cast<float>(c.atStart) / static_cast<float>(c.target));

    // The other kind of pickup does not touch the gauge; the own kind fills it.
    ASSERT_EQ(TakePickup(!c.stars), c.stars) << "stars are not seen where fruits feed the gauge";
    EXPECT_EQ(Gauge().FeverProgress(), c.atStart);
    for (int n = c.atStart; n < c.target; ++n) {
      EXPECT_FALSE(Gauge().IsFever()) << "after " << n << " pickups";
      ASSERT_TRUE(TakePickup(c.stars));
    }
    ASSERT_TRUE(Gauge().IsFever());
    EXPECT_TRUE(WingsOpen());
    EXPECT_EQ(Store::GetInt(keys::kFeverProgress), 0) << "a fever's gauge is never carried on";
    EXPECT_EQ(Gauge().FeverProgress(), c.afterStart);
    EXPECT_GT(Fill(), 0.98f) << "full";

    // Some way into fever (away from a half pickup, where the rounding turns), one more pickup.
    const double startedAt = Clock::Now() - GameFixture::kFrame;
    while (Clock::Now() - startedAt < 0.4 * c.feverSeconds) Frames(1);
    const float before = Gauge().FeverProgressFloat();
    const float fillBefore = Fill();
    const float remainingBefore = static_cast<float>(c.feverSeconds - (Clock::Now() - startedAt));
    if (c.pickup == DuringFever::Refills)
      EXPECT_NEAR(fillBefore, before / static_cast<float>(c.target), 1e-4f) << "the gauge drains";
    else
      EXPECT_NEAR(fillBefore, remainingBefore / static_cast<float>(c.feverSeconds), 0.01f) << "the gauge shows the time left";
    ASSERT_TRUE(TakePickup(c.stars));
    const double eatenAt = Clock::Now() - startedAt - GameFixture::kFrame;
    double expectedEnd = c.feverSeconds;
    switch (c.pickup) {
      case DuringFever::Refills: {
        const int refilled = std::min(RoundHalfEven(before) + 1, c.target);
        EXPECT_NEAR(Gauge().FeverProgressFloat(), static_cast<float>(refilled), 0.05f);
        // From its new level the gauge drains at target / feverSeconds pickups a second.
        expectedEnd = eatenAt + refilled * c.feverSeconds / c.target;
        break;
      }
      case DuringFever::Ignored:
        EXPECT_EQ(Gauge().FeverProgress(), 0) << "neither extends nor counts";
        break;
      case DuringFever::DrawnFull:
        EXPECT_EQ(Gauge().FeverProgress(), c.target);
        break;
    }
    SecondsUntilFeverEnds(60);
    const double lasted = Clock::Now() - startedAt;
    EXPECT_NEAR(lasted, expectedEnd, 0.1) << "seconds of fever";
    EXPECT_FALSE(WingsOpen()) << "folded when fever ends";
    EXPECT_LT(Fill(), 0.01f) << "drained";
    EXPECT_EQ(Gauge().FeverProgress(), c.pickup == DuringFever::DrawnFull ? c.target : 0);
    if (c.pickup == DuringFever::DrawnFull) {
      // Taken in the frame after the last fever ran out, while its timer has yet to notice.
      ASSERT_TRUE(TakeStar());
      EXPECT_TRUE(Gauge().IsFever()) << "the progress left at the target starts the next fever at once";
      EXPECT_NEAR(SecondsUntilFeverEnds(60), c.feverSeconds, 0.1) << "and it lasts its full time";
    }
  }
}

TEST_F(FeverTest, StoredProgressNineAndTheFirstFruitStartFeverThatDrainsTheFullGaugeInFifteenSeconds) {
  StartPlaying("", 9);
  EXPECT_FLOAT_EQ(Fill(), 0.9f);
  ASSERT_TRUE(EatFruit());
  ASSERT_TRUE(Gauge().IsFever());
  EXPECT_EQ(Store::GetInt(keys::kFeverProgress), 0);
  const double startedAt = Clock::Now() - GameFixture::kFrame;
  float lastFill = Fill();
  while (Gauge().IsFever() && Clock::Now() - startedAt < 20) {
    Frames(1);
    EXPECT_LE(Fill(), lastFill) << "draining at " << Clock::Now() - startedAt << " s";
    const double t = Clock::Now() - startedAt;
    if (Gauge().IsFever()) {
      EXPECT_NEAR(Fill(), 1 - t / 15, 0.005) << "at " << t << " s";
    }
    lastFill = Fill();
  }
  EXPECT_NEAR(Clock::Now() - startedAt, 15, 0.05);
  EXPECT_LT(Fill(), 0.002f);
  EXPECT_EQ(Gauge().FeverProgress(), 0);
  EXPECT_EQ(Store::GetInt(keys::kFeverProgress), 0);
}

TEST_F(FeverTest, DuringFeverAPickupSetsTheGaugeToOneMoreThanItsRoundedLevel) {
  const std::pair<float, int> cases[] = {{6.4f, 7}, {6.6f, 8}};
  for (auto [level, expected] : cases) {
    StartPlaying("", 9);
    ASSERT_TRUE(EatFruit());
    ASSERT_TRUE(Gauge().IsFever());
    // The drain is 1/90 of a pickup a frame: stop within a frame of the level.
    while (Gauge().FeverProgressFloat() > level + 0.005f) Frames(1);
    ASSERT_NEAR(Gauge().FeverProgressFloat(), level, 0.012f);
    ASSERT_TRUE(EatFruit());
    EXPECT_EQ(Gauge().FeverProgress(), expected) << "at " << level;
    EXPECT_NEAR(Gauge().FeverProgressFloat(), static_cast<float>(expected), 0.03f) << "at " << level;
  }
}

// --- the end of a level

TEST_F(FeverTest, AWinOrALossDuringFeverFoldsTheWingsAtOnceAndTheGaugeKeepsItsFill) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    StartPlaying("", 9);
    ASSERT_TRUE(EatFruit());
    Seconds(3);
    ASSERT_TRUE(WingsOpen());
    const float fill = Fill();
    if (win) Controller().FinishLevel(1);
    else Snake().Death(true);
    EXPECT_FALSE(WingsOpen()) << "at once";
    EXPECT_FALSE(Gauge().IsFever());
    EXPECT_EQ(Gauge().FeverProgress(), 0);
    Seconds(2);
    EXPECT_FLOAT_EQ(Fill(), fill) << "the gauge shows its last fill until the scene reloads";
    EXPECT_FALSE(WingsOpen());
    EXPECT_EQ(CountEvents("wings_boost"), 0) << "no input, no boost";
  }
}

TEST_F(FeverTest, TheEndRunStopsFeverAndEmptiesTheGauge) {
  StartPlaying("", 9);
  ASSERT_TRUE(EatFruit());
  ASSERT_TRUE(Gauge().IsFever());
  // The course-end gate of the level, brought to the head.
  SceneObject* gate = nullptr;
  std::vector<Collider*> colliders;
  PlacedLevel()->GetComponentsInChildren(colliders);
  for (Collider* c : colliders)
    if (c->Object().Layer() == layers::kGate) gate = &c->Object();
  ASSERT_NE(gate, nullptr);
  // Its volume rises 3 from its object.
  gate->GetTransform().SetPosition(HeadPosition() - Vector3{0, 1, 0});
  Frames(3);
  ASSERT_EQ(Snake().lType, 2) << "the end run began";
  EXPECT_FALSE(Gauge().IsFever());
  EXPECT_EQ(Fill(), 0.0f);
  EXPECT_EQ(Gauge().FeverProgress(), 0);
  EXPECT_FALSE(WingsOpen());
}

// --- the wings

struct BeatCase {
  const char* input;
  bool touch;        // a touch held still (the stick centred) rather than the stick
  Vector2 stick;
  bool flaps;
  float lift;        // the boost's share of the full force
};

TEST_F(FeverTest, WhileTheScreenIsHeldTheWingsBeatOnceASecondAndLiftAsFarAsTheStickIsUp) {
  const BeatCase cases[] = {
      {"stick full up", false, {0, 1}, true, 1},
      {"stick half up and right", false, {0.5f, 0.5f}, true, 0.5f},
      {"touch held, stick centred", true, {0, 0}, true, 0},
      {"stick down", false, {0, -1}, true, 0},
      {"nothing held", false, {0, 0}, false, 0},
  };
  for (const BeatCase& c : cases) {
    SCOPED_TRACE(c.input);
    StartPlaying("", 9);
    if (c.touch) ScriptInput::Touch(TouchPhase::Began, 360, 300);
    else if (c.stick.x != 0 || c.stick.y != 0) ScriptInput::Joystick(c.stick.x, c.stick.y);
    Frames(2);
    EventLog::ClearCaptured();
    ASSERT_TRUE(EatFruit());
    ASSERT_TRUE(WingsOpen());
    Seconds(4.2);
    std::vector<const RecordedEvent*> flaps, boosts;
    for (const RecordedEvent& e : EventLog::Captured()) {
      if (e.name == "wings_flap") flaps.push_back(&e);
      if (e.name == "wings_boost") boosts.push_back(&e);
    }
    if (!c.flaps) {
      EXPECT_TRUE(flaps.empty());
      EXPECT_TRUE(boosts.empty());
      EXPECT_EQ(Wings()._wingsAnim->CurrentState(), "Idle");
      continue;
    }
    ASSERT_EQ(flaps.size(), 5u) << "one beat when the wings open and one a second after each boost";
    for (size_t i = 1; i < flaps.size(); ++i)
      EXPECT_NEAR(static_cast<double>(flaps[i]->frame - flaps[i - 1]->frame), 62, 1) << "a second and a boost apart";
    // Every beat pushes for one or two frames, starting in the frame of its flap.
    // The wing body's weight changes as the snake grows: each boost says what it was.
    for (const RecordedEvent* flap : flaps) {
      int frames = 0;
      for (const RecordedEvent* b : boosts) {
        if (b->frame < flap->frame || b->frame > flap->frame + 2) continue;
        ++frames;
        const double full = std::get<double>(*b->Field("weight")) * Wings()._flyForce;
        EXPECT_NEAR(std::get<double>(*b->Field("force")), full * c.lift, full * 1e-4) << "frame " << b->frame;
      }
      EXPECT_GE(frames, 1);
      EXPECT_LE(frames, 2);
    }
    EXPECT_LE(boosts.size(), 2 * flaps.size()) << "no force between the beats";
    Input::Reset();
  }
}

TEST_F(FeverTest, AFlapPlaysTheFlyingStateAtTheBoostsPaceAndReleasesFeathers) {
  StartPlaying("", 9);
  ParticleSystem& feathers = *Wings()._wingsPS.Get();
  EXPECT_EQ(feathers.AliveCount(), 0);
  ASSERT_TRUE(EatFruit());
  EXPECT_GE(feathers.AliveCount(), WingsSegment::kOpenFeathersMin) << "feathers when the wings open";
  ScriptInput::Joystick(0, 1);
  Seconds(1.2);
  Animator& anim = *Wings()._wingsAnim.Get();
  EXPECT_EQ(anim.CurrentState(), "Flying");
  EXPECT_FLOAT_EQ(anim.speed, WingsSegment::kFlapPlayback / Wings()._flyBoostDurationInSec);
}

// Folding and opening the wings again while a beat waits out its interval leaves one beat per
// interval, not two side by side.
TEST_F(FeverTest, WingsOpenedAgainWithinAnIntervalKeepOneBeat) {
  StartPlaying("", 9);
  ScriptInput::Joystick(0, 1);
  Frames(2);
  WingsSegment& wings = Wings();
  wings.ToggleFever(true);
  Seconds(0.5);
  wings.ToggleFever(false);
  Frames(3);
  EventLog::ClearCaptured();
  wings.ToggleFever(true);
  Seconds(5.02);
  EXPECT_EQ(CountEvents("wings_flap"), 5) << "one at the opening and one a second and a boost after each";
}

TEST_F(FeverTest, TheHorizontalSnakeFliesOnItsOwnWings) {
  StartPlaying("Environment", 9);
  SnakeController& sc = *Controller().SC.Get();
  ASSERT_NE(sc.wingsSegment.Get(), nullptr) << "the first segment carries the wings";
  EXPECT_EQ(&sc.wingsSegment->Object(), &sc.elements[0]->Object());
  Ref<Food> fruit(&PlaceFruit("food/apple", sc.GetTransform().Position()));
  Seconds(0.2);
  ASSERT_TRUE(Gauge().IsFever());
  EXPECT_TRUE(sc.wingsSegment->isFlying);
  EXPECT_TRUE(sc.wingsSegment->_wings->ActiveSelf());
}

// --- stars

TEST_F(FeverTest, AStarCountsOnceShowsItsBurstAndGoesASecondLater) {
  StartPlaying("starFever", 0);
  Ref<Star> star(&PlaceStar(HeadPosition()));
  SceneObject& look = star->Object().Child(0);
  SceneObject& burst = star->Object().Child(star->Object().ChildCount() - 1);
  EXPECT_FALSE(burst.ActiveSelf());
  Frames(3);
  ASSERT_TRUE(star && star->Taken());
  EXPECT_EQ(Gauge().FeverProgress(), 1);
  EXPECT_TRUE(burst.ActiveSelf());
  EXPECT_FALSE(look.GetComponent<MeshRenderer>()->Enabled());
  // Taken off the head and put back while it waits: it counts no more.
  star->GetTransform().SetPosition(HeadPosition() + Vector3{0, 3, 0});
  Frames(3);
  star->GetTransform().SetPosition(HeadPosition());
  Frames(3);
  EXPECT_EQ(Gauge().FeverProgress(), 1);
  Seconds(1);
  EXPECT_FALSE(star) << "gone a second after the take";
}

TEST_F(FeverTest, StarsOfTheLevelsShowOnlyInTheStarCohorts) {
  for (const char* cohort : {"", "newIncremental", "noFever", "starFever", "starFever_newIncremental"}) {
    SCOPED_TRACE(cohort);
    StartPlaying(cohort, 0);
    std::vector<Star*> stars;
    PlacedLevel()->GetComponentsInChildren(stars, /*includeInactive=*/true);
    ASSERT_FALSE(stars.empty()) << "the first level has stars";
    for (Star* s : stars) EXPECT_EQ(s->Object().ActiveInHierarchy(), cohort::IsStarFever());
  }
}

}  // namespace
}  // namespace snake::testing
