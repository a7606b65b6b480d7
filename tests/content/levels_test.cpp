// The game's own course content, loaded through the content loader: the course pieces keep the
// sizes the levels are laid out with; every flat level template (kind 0) starts under the snake's
// spawn, can be crawled and climbed end to end (over holes that its timed blocks and bridges span
// and up walls that its fans lift the snake over) and ends in a flat run marked by "CourseEnd"; every
// winding one (kind 1) climbs round the snake's axis from just under the spawn, the way holding
// right carries the snake, against a pillar the snake is pressed to, and ends on a flat landing at
// "CourseEnd"; and the sceneries are static, collider-free backdrops that stay out of the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/install_game.h"
#include "flow/level_type.h"
#include "level/beep_blocks_beeper.h"
#include "level/crumbling_block_crumbler.h"
#include "level/fan.h"
#include "level/in_out.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/install.h"
#include "platform/physics/physics.h"
#include "platform/render/install.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/install.h"
#include "platform/ui/install.h"
#include "snake/snake_controller_vertical.h"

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

// A template's root component of that type as its file writes it; null when absent. (Read from the
// file, so the test lists can be made before any scene exists.)
nlohmann::json RootComponent(const std::string& name, const std::string& key, const std::string& type) {
  std::ifstream in(kContent + "/templates/" + name + ".json");
  nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_object() && root.contains("components"))
    for (const auto& c : root["components"])
      if (c.is_object() && c.value(key, "") == type) return c;
  return nullptr;
}

// The `type` of the LevelType marker on a level's root; -1 without one.
int KindOf(const std::string& name) {
  nlohmann::json marker = RootComponent(name, "component", "LevelType");
  return marker.is_null() ? -1 : marker.value("type", 0);
}

// The axis of the winding courses: the snake's `center`, as its template leaves it.
Vector3 SnakeAxis() {
  Vector3 c = SnakeControllerVertical{}.center;
  nlohmann::json controller = RootComponent("snake/head_vertical", "type", "SnakeControllerVertical");
  if (controller.is_object() && controller.contains("center")) {
    const auto& v = controller["center"];
    c = {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
  }
  return c;
}

std::vector<std::string> LevelsOfKind(int kind) {
  std::vector<std::string> levels;
  for (const auto& name : AllLevels())
    if (KindOf(name) == kind) levels.push_back(name);
  return levels;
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

// What a level's elements add to its course: platforms that span holes while they are there (beep
// blocks of either colour, crumbling blocks, sliding bridges at full travel) and fan streams that
// lift the snake up walls.
struct Span {
  float minX, maxX, top;
};
struct Elements {
  std::vector<Span> platforms;
  std::vector<Span> streams;  // top: the stream's upper end
  // The highest platform top over x; false when none covers it.
  bool PlatformAt(float x, float& top) const {
    bool found = false;
    for (const Span& p : platforms)
      if (x >= p.minX && x <= p.maxX && (!found || p.top > top)) {
        top = p.top;
        found = true;
      }
    return found;
  }
  // A stream standing against the foot of a wall at x that reaches above its top.
  bool LiftsUp(float x, float wallTop) const {
    for (const Span& s : streams)
      if (s.minX <= x - 0.5f && s.maxX >= x - 0.05f && s.top >= wallTop + 1) return true;
    return false;
  }
};

Span SpanOf(const BoxCollider& box, Vector3 shift = {}) {
  const Transform& t = box.GetTransform();
  Span s{1e9f, -1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 local = box.center + Vector3{(corner & 1 ? 0.5f : -0.5f) * box.size.x, (corner & 2 ? 0.5f : -0.5f) * box.size.y,
                                         (corner & 4 ? 0.5f : -0.5f) * box.size.z};
    Vector3 p = t.TransformPoint(local) + shift;
    s.minX = std::min(s.minX, p.x);
    s.maxX = std::max(s.maxX, p.x);
    s.top = std::max(s.top, p.y);
  }
  return s;
}

Elements ElementsOf(SceneObject& level) {
  Elements e;
  auto addBlocks = [&](const std::vector<Ref<SceneObject>>& blocks) {
    for (const Ref<SceneObject>& b : blocks)
      if (SceneObject* o = b.Get())
        if (auto* box = o->GetComponent<BoxCollider>()) e.platforms.push_back(SpanOf(*box));
  };
  std::vector<BeepBlocksBeeper*> beepers;
  level.GetComponentsInChildren(beepers, true);
  for (BeepBlocksBeeper* b : beepers) {
    addBlocks(b->redBlocks);
    addBlocks(b->blueBlocks);
  }
  std::vector<CrumblingBlockCrumbler*> crumbling;
  level.GetComponentsInChildren(crumbling, true);
  for (CrumblingBlockCrumbler* c : crumbling)
    if (auto* box = c->GetComponent<BoxCollider>()) e.platforms.push_back(SpanOf(*box));
  std::vector<InOut*> sliders;
  level.GetComponentsInChildren(sliders, true);
  for (InOut* s : sliders) {
    std::vector<BoxCollider*> boxes;
    s->Object().GetComponentsInChildren(boxes, true);
    for (BoxCollider* box : boxes)
      if (!box->isTrigger) e.platforms.push_back(SpanOf(*box, s->GetTransform().Up() * s->amplitude));
  }
  std::vector<Fan*> fans;
  level.GetComponentsInChildren(fans, true);
  for (Fan* f : fans)
    if (auto* box = f->GetComponent<BoxCollider>()) e.streams.push_back(SpanOf(*box));
  return e;
}

// Every hole can be bridged, by the snake or by the level's platforms, and every climb is a ramp,
// a 0.4 step or a wall with a fan at its foot, from the spawn to the end.
TEST_P(LevelTemplates, CanBeCrawledEndToEnd) {
  SceneObject& level = Level();
  SceneObject* end = CourseEnd(level);
  ASSERT_NE(end, nullptr);
  const Elements elements = ElementsOf(level);
  float endX = end->GetTransform().Position().x;
  float holeStart = 0, lastY = 0;
  bool inHole = false;
  for (float x = -3; x < endX; x += kSample) {
    Surface s = Under(x);
    float platformTop = 0;
    if (elements.PlatformAt(x, platformTop) && (!s.hit || platformTop > s.y)) {
      s.hit = true;
      s.y = platformTop;
    }
    if (!s.hit) {
      if (!inHole) holeStart = x;
      inHole = true;
      ASSERT_LE(x - holeStart, kHoleWidth) << "hole wider than " << kHoleWidth << " from x = " << holeStart;
      continue;
    }
    inHole = false;
    if (s.y - lastY > kStepHeight + 0.02f) {
      ASSERT_TRUE(elements.LiftsUp(x, s.y)) << "a climb higher than a step, with no fan at its foot, at x = " << x;
    }
    lastY = s.y;
  }
}

INSTANTIATE_TEST_SUITE_P(FlatCourses, LevelTemplates, ::testing::ValuesIn(LevelsOfKind(0)), TestName);

TEST(LevelSets, EveryTemplateIsAFlatOrAWindingCourseAndOnlyTheInteriorSetWinds) {
  for (const auto& name : AllLevels()) {
    int kind = KindOf(name);
    EXPECT_TRUE(kind == 0 || kind == 1) << name << " has level kind " << kind;
    // The horizontal snake plays the other set, and it cannot follow a winding course.
    if (name.find("levelsInterNewObst") != std::string::npos) {
      EXPECT_EQ(kind, 0) << name;
    }
  }
  EXPECT_FALSE(LevelsOfKind(1).empty());
}

// The LevelController's template lists in content/scene.json, by field name.
std::map<std::string, std::vector<std::string>> SceneLevelLists() {
  std::ifstream in(kContent + "/scene.json");
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  std::map<std::string, std::vector<std::string>> lists;
  for (const auto& o : scene["objects"])
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "LevelController")
        for (const char* field : {"levelsInterior", "levelsInterNewObst", "levels"})
          for (const auto& entry : c[field]) lists[field].push_back(entry.value("template", ""));
  return lists;
}

// The first eight of each set in a row from 01; later levels may leave numbers free (a set grows
// in blocks of numbers), but every file is played: the set's list in the scene holds each file
// once, and nothing else.
TEST(LevelSets, EachStartsWithEightTemplatesNumberedFromOneAndListsEveryFileOnce) {
  std::map<std::string, std::vector<std::string>> lists = SceneLevelLists();
  for (const char* set : {"levelsInterNewObst", "levelsInterior"}) {
    const std::string folder = std::string("levels/") + set;
    std::vector<std::string> names = TemplatesIn(folder);
    ASSERT_GE(names.size(), 8u) << set;
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(names[i], folder + "/0" + std::to_string(i + 1));
    for (const std::string& name : names) {
      const std::string number = name.substr(folder.size() + 1);
      EXPECT_TRUE(number.size() == 2 && std::isdigit(static_cast<unsigned char>(number[0])) &&
                  std::isdigit(static_cast<unsigned char>(number[1])))
          << name << " is not numbered with two digits";
    }
    std::vector<std::string> listed = lists[set];
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, names) << set << ": the scene's list and the files differ";
  }
  EXPECT_EQ(lists["levels"], lists["levelsInterNewObst"]) << "the horizontal snake's list mirrors the set it plays";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lists["levelsInterior"].at(i), "levels/levelsInterior/0" + std::to_string(i + 1)) << "the first levels stay";
    EXPECT_EQ(lists["levelsInterNewObst"].at(i), "levels/levelsInterNewObst/0" + std::to_string(i + 1));
  }
}

// --- the winding courses (level kind 1)

constexpr float kDegree = 3.14159265f / 180;
const Vector3 kSpawn{0, 1, 0};      // the scene's VerticalSpawn
constexpr float kHeadRadius = 0.15f;
constexpr float kPathRadius = 2.0f;  // the head runs about here, pressed against the pillar
constexpr float kMaxSlope = 15;      // degrees along the path; right alone must climb it
constexpr float kTurns = 10;         // a walk that has not arrived after this many turns never will
// Held up, the snake hops a hole of about 1.2 at the path and climbs a 0.3 ledge (right alone
// crosses 0.6): a hole may span 29 degrees of the turn, 1.0 where the head runs.
constexpr float kHoleDegrees = 29;
constexpr float kDropHeight = 1.0f;  // the deepest ledge down; the turn below lies deeper still
constexpr uint32_t kElementLayer = 1u << 8;  // timed blocks span holes on the level elements' layer

// Angles round the axis are measured as atan2(z - axis z, x - axis x), in degrees.
class WindingLevels : public ContentLevels, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ContentLevels::SetUp();
    axis = SnakeAxis();
    level = &Place(GetParam());
    for (int i = 0; i < level->ChildCount(); ++i)
      if (level->Child(i).Name() == "CourseEnd") end = &level->Child(i);
    SolidifyTimedBlocks();
    startAngle = AngleOf(kSpawn);
    // Joystick right pushes the head along its right axis; facing the axis, that runs this way round.
    Vector3 right = FacingRotation(Horizontal(axis - kSpawn)) * Vector3::Right();
    climbSign = Dot(right, Tangent(startAngle)) > 0 ? 1.0f : -1.0f;
    // The start reaches 90 degrees back under the body; a course that goes on past its far end
    // winds the other way round, which left takes the snake once it has turned round on the start.
    const float farEnd = startAngle - climbSign * 98;
    if (Below(farEnd, kPathRadius, kSpawn.y).hit) {
      travelSign = -climbSign;
      walkFrom = startAngle - climbSign * 90;
    } else {
      travelSign = climbSign;
      walkFrom = startAngle;
    }
  }

  // Beep blocks of both colours as the walk sees them: a hole they span is crossed in one colour
  // or the other.
  void SolidifyTimedBlocks() {
    std::vector<BeepBlocksBeeper*> beepers;
    level->GetComponentsInChildren(beepers, true);
    for (BeepBlocksBeeper* b : beepers)
      for (const auto* set : {&b->redBlocks, &b->blueBlocks})
        for (const Ref<SceneObject>& block : *set)
          if (SceneObject* o = block.Get()) {
            if (Collider* c = o->GetComponent<Collider>()) c->SetEnabled(true);
            platforms.push_back(o);
          }
    std::vector<CrumblingBlockCrumbler*> crumbling;
    level->GetComponentsInChildren(crumbling, true);
    for (CrumblingBlockCrumbler* c : crumbling) platforms.push_back(&c->Object());
    scene->PhysicsStep();
  }
  bool IsPlatform(const SceneObject* o) const {
    return std::find(platforms.begin(), platforms.end(), o) != platforms.end();
  }

  static Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }
  float AngleOf(Vector3 p) const { return std::atan2(p.z - axis.z, p.x - axis.x) / kDegree; }
  static Vector3 Tangent(float degrees) { return {-std::sin(degrees * kDegree), 0, std::cos(degrees * kDegree)}; }
  Vector3 At(float degrees, float radius, float y) const {
    return {axis.x + radius * std::cos(degrees * kDegree), y, axis.z + radius * std::sin(degrees * kDegree)};
  }
  // The course under a point of the circle, cast down from `fromY` (below the turn above) for
  // `depth`; with `blocks`, the timed blocks that span its holes count as course.
  Surface Below(float degrees, float radius, float fromY, float depth = 3, bool blocks = false) const {
    RaycastHit hit;
    Surface s;
    if (Physics::Raycast(At(degrees, radius, fromY), {0, -1, 0}, hit, depth,
                         blocks ? kCourseLayer | kElementLayer : kCourseLayer)) {
      s.hit = true;
      s.y = hit.point.y;
      s.layer = hit.object ? hit.object->Layer() : -1;
      EXPECT_TRUE(s.layer != 8 || IsPlatform(hit.object))
          << hit.object->Path() << " stands on the path " << degrees << " degrees round";
    }
    return s;
  }
  static float Climbable(float riseOver, float along) { return std::tan(kMaxSlope * kDegree) * along + riseOver; }

  // One sample of the walk from the spawn to CourseEnd along the path.
  struct PathPoint {
    float angle;  // unwrapped: the spawn's angle plus the way walked round
    float y;      // the surface
    bool onBlock;  // on a timed block that spans a hole, not on the ramp
    bool atLedge;  // where the surface steps up or down, or just past a hole
  };
  // Walks the path the way it winds, in one-degree steps, from the spawn's angle to the
  // CourseEnd's, checking that the surface never rises steeper than kMaxSlope but by a ledge the
  // snake climbs holding up, drops by no more than kDropHeight at once, and has no hole that the
  // snake cannot hop; timed blocks carry it over holes. Empty when the walk fails (the failure is
  // reported).
  std::vector<PathPoint> Walk(float radius) const {
    std::vector<PathPoint> path;
    float y = Below(walkFrom, radius, kSpawn.y).y;
    const float along = radius * kDegree;
    float holeFrom = 0;
    bool inHole = false;
    for (float walked = 0; walked < 360 * kTurns; walked += 1) {
      float angle = walkFrom + travelSign * walked;
      const float top = y + kStepHeight + 0.2f;
      Surface s = Below(angle, radius, top, top - (y - kDropHeight - 0.05f), /*blocks=*/true);
      if (!s.hit) {
        if (!inHole) holeFrom = walked;
        inHole = true;
        EXPECT_LE(walked - holeFrom, kHoleDegrees) << "hole from " << holeFrom << " degrees round at radius " << radius;
        if (walked - holeFrom > kHoleDegrees) return {};
        continue;
      }
      const float rise = s.y - y;
      const bool climbable = rise <= Climbable(0.01f, along) || rise <= kStepHeight + 0.02f;
      EXPECT_TRUE(climbable) << "too steep " << walked << " degrees round at radius " << radius;
      if (!climbable) return {};
      const bool ledge = inHole || std::abs(rise) > Climbable(0.01f, along);
      inHole = false;
      y = s.y;
      path.push_back({angle, y, s.layer != 0, ledge});
      float toEnd = std::remainder(AngleOf(end->GetTransform().Position()) - angle, 360.0f);
      if (std::abs(toEnd) < 0.5f && std::abs(y - end->GetTransform().Position().y) < 0.02f) return path;
    }
    ADD_FAILURE() << "the path at radius " << radius << " never reaches CourseEnd";
    return {};
  }

  // A few degrees either way of the point are ramp of one piece's height: the timed blocks span the
  // ramp from the pillar to the rim, where pieces of two heights meet their rims are offset, and
  // the last box before a hole reaches past its rim.
  static bool OnPlainRamp(const std::vector<PathPoint>& path, size_t i) {
    constexpr size_t kAround = 4;
    if (i < kAround || i + kAround >= path.size()) return false;
    for (size_t j = i - kAround; j <= i + kAround; ++j) {
      if (path[j].onBlock || path[j].atLedge) return false;
      if (j > i - kAround && std::abs(path[j].angle - path[j - 1].angle) > 1.5f) return false;
    }
    return true;
  }

  SceneObject* level = nullptr;
  SceneObject* end = nullptr;
  Vector3 axis;
  float startAngle = 0;
  float climbSign = 1;   // the way right carries the snake
  float travelSign = 1;  // the way the course winds
  float walkFrom = 0;    // where the walk starts: the spawn, or the far end of the start
  std::vector<const SceneObject*> platforms;  // the timed blocks
};

TEST_P(WindingLevels, IsOneWindingCourseNamedAfterItsNumber) {
  std::vector<LevelType*> types;
  level->GetComponentsInChildren(types, /*includeInactive=*/true);
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0]->type, 1);
  EXPECT_EQ(&types[0]->Object(), level) << "the marker sits on the template's root";
  EXPECT_EQ(level->Name(), "Level " + GetParam().substr(GetParam().size() - 2));
  ASSERT_NE(end, nullptr) << "no child named CourseEnd";
}

TEST_P(WindingLevels, SpawnsJustAboveALevelStartThatHoldsTheWholeBody) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kSpawn, {0, -1, 0}, hit, 2, Physics::kAllLayers));
  EXPECT_EQ(hit.object->Layer(), 0) << "the course is ground for the snake";
  EXPECT_GE(hit.distance, kHeadRadius) << "the head would start inside the ramp";
  EXPECT_LE(hit.distance, kHeadRadius + 0.1f) << "the head would drop onto the ramp";
  // The body is laid out behind the head along -x, 0.2 a segment: twenty segments lie level.
  for (float x = kSpawn.x; x >= kSpawn.x - 4; x -= 0.1f) {
    RaycastHit under;
    ASSERT_TRUE(Physics::Raycast({x, kSpawn.y, kSpawn.z}, {0, -1, 0}, under, 2, Physics::kAllLayers))
        << "no course under the body at x = " << x;
    EXPECT_NEAR(under.point.y, hit.point.y, 0.02f) << "at x = " << x;
  }
}

TEST_P(WindingLevels, ClimbsRoundTheAxisTheWayRightCarriesTheSnake) {
  ASSERT_NE(end, nullptr);
  for (float radius : {kPathRadius, 2.5f, 3.1f}) {
    std::vector<PathPoint> path = Walk(radius);
    ASSERT_FALSE(path.empty());
    EXPECT_GE((path.back().angle - startAngle) * travelSign, 360) << "at least one turn";
    EXPECT_GE(path.back().y - path.front().y, 1.5f) << "rising at least 1.5 on the way";
  }
}

TEST_P(WindingLevels, EndsOnAFlatLandingAtCourseEnd) {
  ASSERT_NE(end, nullptr);
  std::vector<PathPoint> path = Walk(kPathRadius);
  ASSERT_GT(path.size(), 30u);
  const float top = end->GetTransform().Position().y;
  for (size_t i = path.size() - 30; i < path.size(); ++i)
    EXPECT_NEAR(path[i].y, top, 0.02f) << "the last 30 degrees before CourseEnd are level";
  Surface under = Below(AngleOf(end->GetTransform().Position()),
                        Horizontal(end->GetTransform().Position() - axis).Length(), top + 0.5f);
  ASSERT_TRUE(under.hit);
  EXPECT_NEAR(under.y, top, 0.01f) << "CourseEnd stands on the landing";
}

// Pressed towards the axis, the head meets a wall before it leaves the ramp, and the ramp runs
// into that wall with no crack; a low rim at the outer edge keeps the body on without hiding it.
TEST_P(WindingLevels, APillarHoldsTheSnakeOnTheRampAndALowRimEdgesIt) {
  ASSERT_NE(end, nullptr);
  std::vector<PathPoint> path = Walk(kPathRadius);
  ASSERT_FALSE(path.empty());
  for (size_t i = 0; i < path.size(); i += 30) {
    while (i < path.size() && !OnPlainRamp(path, i)) ++i;
    if (i == path.size()) break;
    const PathPoint& p = path[i];
    const float head = p.y + kHeadRadius;
    RaycastHit wall;
    Vector3 from = At(p.angle, 3, head);
    ASSERT_TRUE(Physics::Raycast(from, Horizontal(axis - from).Normalized(), wall, 3, kCourseLayer))
        << "no pillar " << p.angle << " degrees round";
    float wallRadius = 3 - wall.distance;
    EXPECT_GT(wallRadius, 1.5f);
    EXPECT_LT(wallRadius + kHeadRadius, kPathRadius + 0.1f) << "the head is held on the path";
    Surface foot = Below(p.angle, wallRadius + 0.03f, head);
    ASSERT_TRUE(foot.hit) << "crack at the pillar's foot " << p.angle << " degrees round";
    EXPECT_NEAR(foot.y, p.y, 0.03f);

    RaycastHit rim;
    Vector3 inner = At(p.angle, 2.2f, p.y + 0.1f);
    Vector3 out = Horizontal(inner - axis).Normalized();
    ASSERT_TRUE(Physics::Raycast(inner, out, rim, 2, kCourseLayer)) << "no rim " << p.angle << " degrees round";
    EXPECT_LT(rim.distance, 1.4f);
    EXPECT_FALSE(Physics::Raycast(At(p.angle, 2.2f, p.y + 0.45f), out, rim, 3, kCourseLayer))
        << "the rim stands in the camera's view " << p.angle << " degrees round";

    RaycastHit above;
    EXPECT_FALSE(Physics::Raycast(At(p.angle, kPathRadius, p.y + 0.05f), {0, 1, 0}, above, 1.0f, kCourseLayer))
        << "the turn above leaves the snake no room " << p.angle << " degrees round";
  }
}

INSTANTIATE_TEST_SUITE_P(WindingCourses, WindingLevels, ::testing::ValuesIn(LevelsOfKind(1)), TestName);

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
