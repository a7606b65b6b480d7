// The level end's elements on the real game and content: the starting zone's row, the number
// draw and colour bands of a block set, a hit block's palette, the limits of a set, and the
// checkpoint flag's rise.
#include <algorithm>
#include <set>
#include <vector>

#include "support/game_fixture.h"
#include "level/check_point.h"
#include "level/end_bonus.h"
#include "level/end_level_obstacle.h"
#include "level/end_level_obstacle_set.h"
#include "platform/core/random.h"
#include "platform/physics/collision.h"
#include "platform/render/material.h"
#include "platform/math/functions.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace snake::testing {
namespace {

constexpr float kCourseEndX = 62;  // level 1

// The renderer is looked up on the block's own object and not null-checked, so each block passed
// in must carry a MeshRenderer with a material.
Color MaterialColor(EndLevelObstacle& block) {
  return block.GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_Color");
}

// Alpha is not compared, so a difference in opacity alone passes.
void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
}

class LevelEndTest : public GameFixture {
 protected:
  // Each call adds another zone at the same place and leaves the earlier ones in the scene; the
  // blocks returned come from the new zone only.
  std::vector<EndLevelObstacle*> SpawnBlockSet(int startSegments, uint64_t seed) {
    // Stored before the spawn, so the length is in place whenever the new set reads it.
    Store::SetInt("StartSegments", startSegments);
    SceneObject& zone = Spawn(Content::Template("level_end/bonus_zone"), {400, 0, 0}, Quaternion::Identity());
    // Seeded after the spawn and right before the frame, so random numbers drawn in that frame
    // repeat for a given seed, whatever was drawn while spawning.
    Random::Seed(seed);
    Frames(1);
    std::vector<EndLevelObstacle*> blocks;
    zone.GetComponentsInChildren(blocks);
    return blocks;
  }
};

TEST_F(LevelEndTest, TheStartingZoneBuildsNineZonesUpToTenWithTheLastOneBare) {
  StartGame();
  SceneObject* start = PlacedLevel()->Find("EndRun/StartingZone");
  ASSERT_NE(start, nullptr);
  std::vector<EndBonus*> zones;
  start->Parent()->GetComponentsInChildren(zones, /*includeInactive=*/true);
  // Fatal on a mismatch, because the loop below indexes up to zones[9].
  ASSERT_EQ(zones.size(), 10u);
  EXPECT_EQ(&zones[0]->Object(), start);
  EXPECT_EQ(zones[0]->xMult, 1);
  // The starting zone's child count also indexes the children of the built zones, so all ten must
  // keep the same number and order of children. The last three are off here and on only in the
  // last zone.
  const int k = start->ChildCount();
  for (int i = k - 3; i < k; ++i) EXPECT_FALSE(start->Child(i).ActiveSelf()) << "starting zone child " << i;
  // Built zone a is zones[a + 1] with multiplier a + 2, 8 units further along each time: a = 0 is
  // x2 at 62 + 8 = 70, a = 8 is x10 at 62 + 72 = 134.
  for (int a = 0; a < 9; ++a) {
    EndBonus& zone = *zones[static_cast<size_t>(a + 1)];
    const bool last = a == 8;
    const std::string what = "zone x" + std::to_string(a + 2);
    EXPECT_FALSE(zone.startingPoint) << what;
    EXPECT_EQ(zone.xMult, a + 2) << what;
    EXPECT_NEAR(zone.GetTransform().Position().x, kCourseEndX + 8.0f * static_cast<float>(a + 1), 1e-4f) << what;
    EXPECT_NEAR(zone.GetTransform().Position().y, 0, 1e-5f) << what;
    ASSERT_NE(zone.xMultText.Get(), nullptr) << what;
    EXPECT_EQ(zone.xMultText.Get()->text, "x" + std::to_string(a + 2)) << what;
    // Comparing with `last` checks both directions: the last zone has the special font size and no
    // other zone does.
    EXPECT_EQ(zone.xMultText.Get()->fontSize == EndBonus::kLastZoneFontSize, last) << what;
    EXPECT_EQ(zone.Object().GetComponentInChildren<EndLevelObstacleSet>(true) != nullptr, !last) << what;
    for (int i = k - 3; i < k; ++i) EXPECT_EQ(zone.Object().Child(i).ActiveSelf(), last) << what << " child " << i;
  }
  // The last zone ends the run: its trailing children hold the final finish on layer 19.
  SceneObject* finish = zones.back()->Object().Find("FinalFinish/Trigger");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->Layer(), 19);
  EXPECT_TRUE(finish->ActiveInHierarchy());
}

TEST_F(LevelEndTest, StartLengthSixNumbersFourBlocksApartWithAnEasyOneAndBandsOverTheLargest) {
  StartGame();
  int easyBlocks = 0, sevens = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    std::vector<EndLevelObstacle*> blocks = SpawnBlockSet(6, seed);
    ASSERT_EQ(blocks.size(), 4u);
    // The set drops duplicates, so a size of 4 proves the numbers distinct, and its order makes
    // begin() the smallest.
    std::set<int> numbers;
    int highest = 0;
    for (EndLevelObstacle* b : blocks) {
      EXPECT_EQ(b->value, b->startValue);
      EXPECT_GE(b->value, 1);
      EXPECT_LE(b->value, 7);
      EXPECT_EQ(b->Object().GetComponentInChildren<Text>(true)->text, std::to_string(b->value));
      numbers.insert(b->value);
      highest = std::max(highest, b->value);
    }
    EXPECT_EQ(numbers.size(), 4u) << "seed " << seed;
    // (6 + 2) / 3 = 2.67: a set whose smallest draw was 3 or more has it changed to 2.
    EXPECT_LE(*numbers.begin(), 2) << "seed " << seed;
    // Counts sets whose smallest number is 2, whether drawn as 2 or changed to it.
    if (*numbers.begin() == 2) ++easyBlocks;
    // Three bands span 1 to the largest number: a highest of 7 gives 6 / 3 = 2, a highest of 4
    // gives 1. Four distinct numbers from 1 up reach at least 4, so the band is never zero.
    const float band = static_cast<float>(highest - 1) / 3.0f;
    for (EndLevelObstacle* b : blocks) {
      EXPECT_FLOAT_EQ(b->step, band);
      ExpectColor(MaterialColor(*b), EndLevelObstacle::BandColor(b->value, band, EndLevelObstacleSet::SetPalette()),
                  "seed " + std::to_string(seed));
    }
    // With band 2, a block's place in the palette is its value / 2: 7 gives 3.5, held at the last
    // colour, and 1 gives 0.5, midway between the first two.
    if (highest == 7) {
      ++sevens;
      const auto& c = EndLevelObstacleSet::SetPalette();
      for (EndLevelObstacle* b : blocks) {
        if (b->value == 7) ExpectColor(MaterialColor(*b), c[3], "7 is the last colour");
        if (b->value == 1) ExpectColor(MaterialColor(*b), Lerp(c[0], c[1], 0.5f), "1 is halfway to the second");
      }
    }
  }
  // Both counters guard against a vacuous pass: without a set reaching 7, the two fixed colour
  // checks above would never have run.
  EXPECT_GT(easyBlocks, 0);
  EXPECT_GT(sevens, 0);
}

TEST_F(LevelEndTest, AHitBlockRecoloursWithTheBlockPalette) {
  StartGame();
  std::vector<EndLevelObstacle*> blocks = SpawnBlockSet(6, 3);
  EndLevelObstacle& b = *blocks[0];
  // Band width 2: a 4 sits at the start of the third band, where the two palettes differ.
  b.step = 2;
  // Painted as a 5 first, so the block starts with another number's colour and the checks below
  // depend on UpdateColor repainting it.
  b.value = 5;
  b.Paint(EndLevelObstacle::BandColor(b.value, b.step, EndLevelObstacleSet::SetPalette()));
  b.value = 4;
  b.UpdateColor();
  // The two green values, 0.62 and 0.72, pin down that the palettes differ at this number; if they
  // agreed here, the test could not tell which one was used.
  EXPECT_NEAR(MaterialColor(b).g, 0.62f, 1e-5f);
  EXPECT_NEAR(EndLevelObstacle::BandColor(4, 2, EndLevelObstacleSet::SetPalette()).g, 0.72f, 1e-5f);
  ExpectColor(MaterialColor(b), EndLevelObstacle::BandColor(4, 2, EndLevelObstacle::BlockPalette()), "block palette");
  EXPECT_EQ(b.colors, EndLevelObstacle::BlockPalette()) << "filled when the block started";
}

TEST_F(LevelEndTest, ShortStartLengthsNeverDrawOutOfRange) {
  StartGame();
  struct Case { int startSegments; std::vector<int> expected; };
  // One segment: two numbers for four blocks, the rest stand at 0. None: only a 1, which the
  // empty easy range leaves as it is.
  const Case cases[] = {{1, {0, 0, 1, 2}}, {0, {0, 0, 0, 1}}, {-3, {0, 0, 0, 0}}};
  // Numbers run from 1 to the start length plus one: length 1 allows 1 and 2, length 0 only 1, and
  // -3 nothing. Every allowed number gets used, so the sorted result does not depend on the seed.
  for (const Case& c : cases) {
    std::vector<EndLevelObstacle*> blocks = SpawnBlockSet(c.startSegments, 7);
    std::vector<int> values;
    for (EndLevelObstacle* b : blocks) values.push_back(b->startValue);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, c.expected) << "StartSegments " << c.startSegments;
  }
}

TEST_F(LevelEndTest, ASetOfMoreThanSevenBlocksIsAContentError) {
  StartGame();
  SceneObject& set = CurrentScene().CreateObject("Blocks");
  // Eight blocks are one over the limit. They are attached before the set because the error is
  // expected from attaching the set itself, with no frame run.
  for (int i = 0; i < 8; ++i) CurrentScene().CreateObject("Block", &set.GetTransform()).Attach<EndLevelObstacle>();
  EXPECT_THROW(set.Attach<EndLevelObstacleSet>(), ContentError);
}

TEST_F(LevelEndTest, CheckpointFlagsRiseFromBelowAHundredDegreesOnly) {
  StartGame();
  struct Case { float startAngle; int framesToUp; float endAngle; };
  // The frame counts fit 3 degrees a frame plus one closing frame: 90 / 3 + 1 = 31 and 45 / 3 + 1
  // = 16. From 120 the flag is up after one frame without turning.
  const Case cases[] = {{90, 31, 0}, {120, 1, 120}, {45, 16, 0}};
  for (const Case& c : cases) {
    SceneObject& marker = CurrentScene().CreateObject("Marker");
    auto& checkPoint = marker.Attach<CheckPoint>();
    // Created after the CheckPoint is attached, so the component has to find its flag later than
    // that.
    SceneObject& flag = CurrentScene().CreateObject("Flag", &marker.GetTransform());
    flag.GetTransform().SetLocalEulerAngles({c.startAngle, 0, 0});
    Frames(3);
    EXPECT_FALSE(checkPoint.activated);
    Collision other;
    other.layer = 12;
    checkPoint.OnVolumeEnter(other);
    EXPECT_FALSE(checkPoint.activated) << "only the snake's layer counts";
    other.layer = 9;
    checkPoint.OnVolumeEnter(other);
    EXPECT_TRUE(checkPoint.activated);
    int frames = 0;
    // The cap keeps a flag that never gets up from hanging the test; it then fails on the frame
    // count.
    while (!checkPoint.up && frames < 200) {
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToUp) << "from " << c.startAngle;
    float x = flag.GetTransform().LocalEulerAngles().x;
    // Angles above 180 are mapped to negative ones, so a flag resting a hair below zero, read as
    // 359.995, counts as -0.005 and stays within the tolerance.
    if (x > 180) x -= 360;
    EXPECT_NEAR(x, c.endAngle, 0.01f) << "from " << c.startAngle;
    Frames(10);
    float after = flag.GetTransform().LocalEulerAngles().x;
    if (after > 180) after -= 360;
    EXPECT_NEAR(after, x, 1e-4f) << "stays once up";
  }
}

}  // namespace
}  // namespace snake::testing
