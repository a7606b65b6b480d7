// The game's own course content, loaded through the content loader: the course pieces keep the
// sizes the levels are laid out with, every level template of both sets is a flat course that starts
// under the snake's spawn, can be crawled and climbed end to end and ends in a flat run marked by
// "CourseEnd", and the sceneries are static, collider-free backdrops that stay out of the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/install_game.h"
#include "flow/level_type.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/install.h"
#include "platform/physics/physics.h"
#include "platform/render/install.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/install.h"
#include "platform/ui/install.h"

namespace snake::testing {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(SNAKE_SOURCE_DIR) + "/content";
constexpr float kHoleWidth = 0.6f;   // the widest hole a course may have
constexpr float kStepHeight = 0.4f;  // the highest climb that is not a ramp
constexpr float kSample = 0.05f;     // spacing of the rays cast down along a course
constexpr uint32_t kCourseLayer = 1u << 0;  // the course is ground on layer 0

// Template names ("levels/levelsInterior/01") of every file in a template folder, sorted.
std::vector<std::string> TemplatesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kContent + "/templates/" + folder))
    if (entry.path().extension() == ".json") names.push_back(folder + "/" + entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> AllLevels() {
  std::vector<std::string> all = TemplatesIn("levels/levelsInterNewObst");
  for (const auto& name : TemplatesIn("levels/levelsInterior")) all.push_back(name);
  return all;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(info.param.find('/') + 1);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The course surface under a point of the snake's plane, as the snake's physics sees it.
struct Surface {
  bool hit = false;
  float y = 0;
  int layer = -1;
};

class ContentLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPhysics();
    InstallRender();
    InstallSpline();
    InstallUi();
    InstallGame();
    Clock::Reset();
    Content::SetRoot(kContent);
    scene = std::make_unique<Scene>();
  }
  void TearDown() override {
    scene.reset();
    Content::SetRoot("content");
  }

  // Places a template at its own pose and lets physics take in its colliders.
  SceneObject& Place(const std::string& name, Vector3 position = {}) {
    SceneObject& obj = Spawn(Content::Template(name), position, Quaternion{});
    scene->RunPendingStarts();
    scene->PhysicsStep();
    return obj;
  }

  // Only the course's own layer by default, so that level elements standing on it (added to the
  // templates on their own layers) are not taken for the course.
  static Surface Under(float x, uint32_t layers = kCourseLayer) {
    RaycastHit hit;
    Surface s;
    if (Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit, 20, layers)) {
      s.hit = true;
      s.y = hit.point.y;
      s.layer = hit.object ? hit.object->Layer() : -1;
    }
    return s;
  }

  std::unique_ptr<Scene> scene;
};

// --- the pieces the levels are laid out with

struct PieceCase {
  const char* name;
  float length;   // along +x from the piece's origin
  float startTop;  // surface height just after the start edge
  float endTop;    // surface height just before the far edge
};

class CoursePieces : public ContentLevels, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(CoursePieces, SurfaceRunsFromTheOriginToTheFarEdgeAtItsHeights) {
  const PieceCase& c = GetParam();
  Place("course/" + std::string(c.name), {100, 0, 0});
  EXPECT_FALSE(Under(100 - 0.02f).hit) << "nothing before the start edge";
  Surface start = Under(100 + 0.02f), end = Under(100 + c.length - 0.02f);
  ASSERT_TRUE(start.hit && end.hit);
  EXPECT_NEAR(start.y, c.startTop, 0.02f);
  EXPECT_NEAR(end.y, c.endTop, 0.02f);
  EXPECT_EQ(Under(100 + 0.02f, Physics::kAllLayers).layer, 0) << "the course is ground for the snake";
  EXPECT_FALSE(Under(100 + c.length + 0.02f).hit) << "nothing past the far edge";
}

INSTANTIATE_TEST_SUITE_P(Table, CoursePieces,
                         ::testing::Values(PieceCase{"straight", 10, 0, 0}, PieceCase{"ramp", 2.598f, 0, 1.5f},
                                           PieceCase{"ramp_down", 2.598f, 1.5f, 0}, PieceCase{"step", 4, 0.4f, 0.4f},
                                           PieceCase{"step_high", 4, 0.8f, 0.8f},
                                           PieceCase{"platform", 6, 1.5f, 1.5f}, PieceCase{"gap", 10.6f, 0, 0}),
                         [](const ::testing::TestParamInfo<PieceCase>& piece) { return std::string(piece.param.name); });

TEST_F(ContentLevels, RampRisesAtThirtyDegrees) {
  Place("course/ramp");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.3f, 5, 0}, {0, -1, 0}, hit, 20));
  float degrees = std::acos(std::clamp(hit.normal.y, -1.0f, 1.0f)) * 180 / 3.14159265f;
  EXPECT_NEAR(degrees, 30, 0.5f);
  EXPECT_LT(hit.normal.x, 0) << "the slope faces back down the course";
}

TEST_F(ContentLevels, GapIsAHoleOfSixTenthsBetweenTwoSlabs) {
  Place("course/gap");
  EXPECT_TRUE(Under(4.98f).hit);
  EXPECT_FALSE(Under(5.02f).hit);
  EXPECT_FALSE(Under(5.58f).hit);
  EXPECT_TRUE(Under(5.62f).hit);
}

// --- the level templates

class LevelTemplates : public ContentLevels, public ::testing::WithParamInterface<std::string> {
 protected:
  SceneObject& Level() { return Place(GetParam()); }
  static SceneObject* CourseEnd(SceneObject& level) {
    for (int i = 0; i < level.ChildCount(); ++i)
      if (level.Child(i).Name() == "CourseEnd") return &level.Child(i);
    return nullptr;
  }
};

TEST_P(LevelTemplates, IsOneFlatCourseNamedAfterItsNumber) {
  SceneObject& level = Level();
  std::vector<LevelType*> types;
  level.GetComponentsInChildren(types, /*includeInactive=*/true);
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0]->type, 0);
  EXPECT_EQ(&types[0]->Object(), &level) << "the marker sits on the template's root";
  std::string number = GetParam().substr(GetParam().size() - 2);
  EXPECT_EQ(level.Name(), "Level " + number);
}

TEST_P(LevelTemplates, StartsUnderTheSpawnPoint) {
  Level();
  for (float x = -3; x <= 0.001f; x += 0.25f) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({x, 1, 0}, {0, -1, 0}, hit, 5)) << "no course under x = " << x;
    EXPECT_NEAR(hit.point.y, 0, 0.01f) << "at x = " << x;
    EXPECT_EQ(hit.object->Layer(), 0);
  }
}

TEST_P(LevelTemplates, EndsInAFlatRunMarkedByCourseEnd) {
  SceneObject* end = CourseEnd(Level());
  ASSERT_NE(end, nullptr) << "no child named CourseEnd";
  Vector3 at = end->GetTransform().Position();
  EXPECT_GE(at.x, 60) << "a course runs at least 60 units past the spawn";
  EXPECT_LE(at.x, 120) << "a course fits in under a minute of crawling";
  // A ray within a few hundredths of a box edge may still graze it, so the run is sampled from just inside.
  for (float x = at.x - 11.95f; x < at.x - 0.02f; x += kSample) {
    Surface s = Under(x);
    ASSERT_TRUE(s.hit) << "hole at x = " << x << " in the final run";
    ASSERT_NEAR(s.y, at.y, 0.01f) << "the final run is not flat at x = " << x;
  }
}

// Every hole can be bridged and every climb is a ramp or a 0.4 step, from the spawn to the end.
TEST_P(LevelTemplates, CanBeCrawledEndToEnd) {
  SceneObject* end = CourseEnd(Level());
  ASSERT_NE(end, nullptr);
  float endX = end->GetTransform().Position().x;
  float holeStart = 0, lastY = 0;
  bool inHole = false;
  for (float x = -3; x < endX; x += kSample) {
    Surface s = Under(x);
    if (!s.hit) {
      if (!inHole) holeStart = x;
      inHole = true;
      ASSERT_LE(x - holeStart, kHoleWidth) << "hole wider than " << kHoleWidth << " from x = " << holeStart;
      continue;
    }
    inHole = false;
    ASSERT_LE(s.y - lastY, kStepHeight + 0.02f) << "a climb higher than a step at x = " << x;
    lastY = s.y;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, LevelTemplates, ::testing::ValuesIn(AllLevels()), TestName);

TEST(LevelSets, EachHoldsEightTemplatesNumberedFromOne) {
  for (const char* set : {"levels/levelsInterNewObst", "levels/levelsInterior"}) {
    std::vector<std::string> names = TemplatesIn(set);
    ASSERT_GE(names.size(), 8u) << set;
    for (size_t i = 0; i < names.size(); ++i) {
      std::string number = std::to_string(i + 1);
      if (number.size() < 2) number = "0" + number;
      EXPECT_EQ(names[i], std::string(set) + "/" + number);
    }
  }
}

// --- the sceneries

class Sceneries : public ContentLevels, public ::testing::WithParamInterface<std::string> {};

TEST_P(Sceneries, AreStaticBackdropsThatKeepClearOfTheCourse) {
  SceneObject& scenery = Place(GetParam());
  std::vector<Collider*> colliders;
  scenery.GetComponentsInChildren(colliders, true);
  EXPECT_TRUE(colliders.empty()) << "a backdrop must not touch the snake";
  std::vector<MeshRenderer*> renderers;
  scenery.GetComponentsInChildren(renderers, true);
  ASSERT_GT(renderers.size(), 20u);
  for (MeshRenderer* r : renderers) {
    EXPECT_TRUE(r->isStatic) << r->Object().Path();
    ASSERT_NE(r->Mesh(), nullptr) << r->Object().Path();
    // Behind the course, or below the height at which a fall is already lost.
    Bounds b = r->WorldBounds();
    EXPECT_TRUE(b.min.z >= 2 || b.max.y <= -1) << r->Object().Path() << " reaches into the course";
  }
}

INSTANTIATE_TEST_SUITE_P(All, Sceneries,
                         ::testing::Values("scenery/old_environment", "scenery/new_environment_0",
                                           "scenery/new_environment_1", "scenery/new_environment_2"),
                         TestName);

}  // namespace
}  // namespace snake::testing
