/*
 * Checks a placed level once against the rules for building one and gathers what breaks them.
 * EndFrame waits until the colliders are in the world, then has the file's text checked and after
 * it the spawn, the gate, the bonus zones, the checkpoints and the overlaps, mostly with downward
 * rays and physics overlap queries. CheckSpawn and CheckGate store the x of the course's two ends,
 * which CheckCheckpoints uses, so they must run before it. Findings go through Problem.
 */
#include "tools/level_rules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "level/collision_layers.h"
#include "flow/level_type.h"
#include "level/check_point.h"
#include "level/end_bonus.h"
#include "level/end_level_obstacle.h"
#include "level/end_level_obstacle_set.h"
#include "platform/core/clock.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/store.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"

namespace snake {
namespace {

using Json = nlohmann::json;
using SCV = SnakeControllerVertical;

// Every layer except the snake's own two, so that the snake is not taken for ground or for
// something it starts inside.
constexpr uint32_t kSolidMask = ~((1u << layers::kSnake) | (1u << layers::kCutTail));
constexpr float kHeadRadius = 0.15f;
constexpr float kSpawnHeadroom = 1.0f;      // below the turn above on a winding course
constexpr float kInsideDepth = 0.03f;       // overlaps shallower than this are things resting on others
constexpr float kCheckpointHeight = 0.55f;  // above the surface it guards
constexpr float kTolerance = 0.05f;
constexpr int kFirstCheckFrame = 2;         // the colliders are in the world after the first step

std::string Fixed(float v) {
  std::ostringstream s;
  s.precision(2);
  s << std::fixed << v;
  return s.str();
}

SceneObject* ChildNamed(SceneObject& o, const std::string& name) {
  for (int i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i).Name() == name) return &o.Child(i);
  return nullptr;
}

SceneObject* PlacedLevel(Scene& scene) {
  for (SceneObject* root : scene.Roots())
    if (!root->IsDestroyed() && root->GetComponent<LevelType>()) return root;
  return nullptr;
}

// Casts straight down and gives the first solid met. The start must lie above the surface sought,
// which is why callers often raise it first.
bool Surface(Vector3 from, float distance, RaycastHit& hit) {
  return Physics::Raycast(from, {0, -1, 0}, hit, distance, kSolidMask);
}

std::string Where(Vector3 p) { return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ")"; }

}  // namespace

LevelRules::LevelRules(std::string contentDir, std::string levelFile)
    : contentDir_(std::move(contentDir)), levelFile_(std::move(levelFile)) {}

// The finished line is what tells findings apart: the same text is kept once, in the order first
// found, so several colliders of one object do not repeat a problem.
void LevelRules::Problem(const std::string& place, const std::string& problem) {
  std::string line = contentDir_ + "/" + levelFile_ + ": " + place + ": " + problem;
  if (std::find(problems_.begin(), problems_.end(), line) == problems_.end()) problems_.push_back(line);
}

// What the file itself must hold: its two layers and its course end.
void LevelRules::CheckFile() {
  std::ifstream in(std::filesystem::path(contentDir_) / levelFile_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Json doc = Json::parse(text.str(), nullptr, false, true);
  if (!doc.is_object()) return;  // the loader has said what is wrong with it
  bool fruits = false, hazards = false, courseEnd = false;
  if (doc.contains("children") && doc["children"].is_array())
    for (const Json& child : doc["children"]) {
      if (!child.is_object()) continue;
      std::string templ = child.value("template", "");
      // An rfind from position 0 can match only at the start, so this tests for the prefix.
      fruits = fruits || templ.rfind("fruits/", 0) == 0;
      hazards = hazards || templ.rfind("hazards/", 0) == 0;
      courseEnd = courseEnd || child.value("name", "") == "CourseEnd";
    }
  // "levels/forest/03.json" gives "forest/03" for the messages below. A path without "levels/" is
  // used from its start, and the five characters cut off are the ".json" ending.
  std::string stem = levelFile_.substr(levelFile_.find("levels/") == std::string::npos ? 0 : levelFile_.find("levels/") + 7);
  stem = stem.substr(0, stem.size() - 5);  // "<set>/<name>"
  if (!fruits) Problem("/children", "no fruit layer (a child {\"template\": \"fruits/" + stem + "\"})");
  if (!hazards) Problem("/children", "no hazard layer (a child {\"template\": \"hazards/" + stem + "\"})");
  if (!courseEnd) Problem("/children", "no child named CourseEnd where the course ends");
}

void LevelRules::CheckSpawn(Scene& scene, SceneObject& level) {
  SceneObject* spawn = scene.Find("/VerticalSpawn");
  SCV* snake = scene.FindFirst<SCV>();
  if (!spawn || !snake) return;
  Vector3 at = spawn->GetTransform().Position();
  // Kept for CheckCheckpoints, which wants checkpoints of a flat level beyond this x.
  spawnS_ = at.x;
  // A surface just above the head's lowest point means the spawn is in the ground (a ray from
  // inside a solid sees nothing of it, so it comes from a little above).
  RaycastHit above;
  // With the spawn at y = 2 the ray runs from y = 3 down to 2. A longer one could meet the turn
  // above on a winding course and take it for ground.
  if (Physics::Raycast(at + Vector3{0, kSpawnHeadroom, 0}, {0, -1, 0}, above, kSpawnHeadroom, kSolidMask) &&
      above.point.y > at.y - kHeadRadius + 0.01f)
    Problem(level.Path(), "the snake's spawn " + Where(at) + " stands under the ground (" + above.object->Path() +
                              " reaches y = " + Fixed(above.point.y) + ")");
  RaycastHit below;
  if (problems_.empty() && !Surface(at, 2.0f, below))
    Problem(level.Path(), "no ground within 2 under the snake's spawn " + Where(at));
  std::vector<Collider*> parts;
  snake->Object().GetComponentsInChildren(parts);
  // The segments are reached through the head's list, and a reference that no longer resolves is
  // passed over.
  for (const auto& ref : snake->elements)
    if (SegmentVertical* s = ref.Get()) s->Object().GetComponentsInChildren(parts);
  for (Collider* c : parts) {
    // Triggers have no solid body, so overlapping with them cannot push the snake.
    if (c->isTrigger) continue;
    for (const Overlap& o : Physics::Overlaps(*c, kSolidMask, kInsideDepth))
      Problem(level.Path(), "the snake's " + c->Object().Path() + " starts inside " + o.collider->Object().Path());
  }
}

void LevelRules::CheckGate(SceneObject& level, int kind) {
  SceneObject* end = ChildNamed(level, "CourseEnd");
  if (!end) return;
  Vector3 at = end->GetTransform().Position();
  // Stored before the gate is looked for, so the checkpoints can still be checked when the gate is
  // missing.
  endS_ = at.x;
  std::vector<Collider*> colliders;
  level.GetComponentsInChildren(colliders);
  Collider* gate = nullptr;
  for (Collider* c : colliders)
    if (c->isTrigger && c->Object().Layer() == layers::kGate) gate = gate ? gate : c;
  if (!gate) {
    Problem(end->Path(), "no course-end gate (a volume on layer 13) in the level");
    return;
  }
  Vector3 g = gate->Object().GetTransform().Position();
  // On a winding course the same x comes round again at other heights, so the full distance counts
  // there; on a flat one only the distance along x does.
  float apart = kind == 1 ? (g - at).Length() : std::fabs(g.x - at.x);
  if (apart > 0.5f)
    Problem(gate->Object().Path(), "the course-end gate stands " + Fixed(apart) + " from CourseEnd " + Where(at));
  RaycastHit under;
  // The ray starts 1 above the gate and is 3 long: for a gate at y = 5 it covers 6 down to 3. A
  // gate sunk slightly into the course is therefore reported with its offset and not as having no
  // course under it.
  if (!Surface(g + Vector3{0, 1, 0}, 3, under))
    Problem(gate->Object().Path(), "no course under the course-end gate " + Where(g));
  else if (std::fabs(under.point.y - g.y) > kTolerance)
    Problem(gate->Object().Path(), "the course-end gate stands " + Fixed(g.y - under.point.y) +
                                       " off the course under it (the end run keeps the head at the gate's height)");
}

void LevelRules::CheckZones(SceneObject& level) {
  std::vector<EndBonus*> zones;
  level.GetComponentsInChildren(zones, true);
  int starting = 0;
  // The flag adds 0 or 1 for each zone. Unless the sum is exactly one, the remaining zone checks
  // are skipped.
  for (EndBonus* z : zones) starting += z->startingPoint;
  if (starting != 1) {
    Problem(level.Path(), std::to_string(starting) + " starting bonus zones; a flat level's end run has one");
    return;
  }
  // A start length of 5 allows 6 numbers, so a set with a seventh numbered block is reported.
  const int most = Store::GetInt("StartSegments") + 1;
  bool finalFinish = false;
  for (EndBonus* z : zones) {
    SceneObject& zone = z->Object();
    std::vector<EndLevelObstacleSet*> sets;
    zone.GetComponentsInChildren(sets, true);
    for (EndLevelObstacleSet* set : sets) {
      std::vector<EndLevelObstacle*> numbered;
      set->Object().GetComponentsInChildren(numbered, true);
      size_t blocks = numbered.size();
      if (static_cast<int>(blocks) > most)
        Problem(set->Object().Path(), std::to_string(blocks) + " numbered blocks, more than the " + std::to_string(most) +
                                          " numbers a start length of " + std::to_string(most - 1) + " draws");
      for (EndLevelObstacle* b : numbered) {
        RaycastHit under;
        Vector3 p = b->Object().GetTransform().Position();
        // Covers from 0.25 to 2.25 below the block's position.
        if (!Surface(p + Vector3{0, -0.25f, 0}, 2, under))
          Problem(b->Object().Path(), "no ground under the numbered block " + Where(p));
      }
    }
    std::vector<Collider*> colliders;
    zone.GetComponentsInChildren(colliders);
    // Gathered over all the zones: a single final finish in one of them is enough.
    for (Collider* c : colliders) finalFinish = finalFinish || (c->isTrigger && c->Object().Layer() == layers::kFinalFinish);
    RaycastHit under;
    Vector3 p = zone.GetTransform().Position();
    // Probes 4 units further along x than the zone's own position, from 1 above its height to 2
    // below.
    if (!Surface(p + Vector3{4, 1, 0}, 3, under)) Problem(zone.Path(), "no ground under the bonus zone " + Where(p));
  }
  if (!finalFinish) Problem(level.Path(), "the last bonus zone holds no final finish (a volume on layer 19)");
}

void LevelRules::CheckCheckpoints(SceneObject& level, int kind) {
  std::vector<CheckPoint*> points;
  level.GetComponentsInChildren(points, true);
  // Low enough that the first checkpoint always passes the order test.
  float previous = -1e9f;
  for (CheckPoint* cp : points) {
    Vector3 p = cp->Object().GetTransform().Position();
    RaycastHit under;
    // The ray starts at the checkpoint itself, so its hit distance is the height above the course;
    // with 0.1 allowed, about 0.45 to 0.65 passes.
    if (!Surface(p, 3, under)) {
      Problem(cp->Object().Path(), "no course under the checkpoint " + Where(p));
    } else if (std::fabs(under.distance - kCheckpointHeight) > 0.1f) {
      Problem(cp->Object().Path(), "the checkpoint stands " + Fixed(under.distance) + " above the course under it (" +
                                       Fixed(kCheckpointHeight) + " puts a revived head at crawling height)");
    }
    // Along the course: x on a flat level, the height climbed on a winding one.
    float along = kind == 1 ? p.y : p.x;
    // The stored ends are x values, which do not bound a winding course, so only other kinds are
    // held to them.
    if (kind != 1 && (p.x <= spawnS_ || p.x >= endS_))
      Problem(cp->Object().Path(), "the checkpoint " + Where(p) + " is not between the spawn and CourseEnd");
    // Each checkpoint is compared only with the one just before it: x values of 10, 30, 20, 25
    // give one finding, at 20. Equal places pass.
    if (along < previous) Problem(cp->Object().Path(), "the checkpoint comes before the one listed above it");
    previous = along;
  }
}

// What must not start inside a solid: every fruit (it could not be eaten) and every body of the
// hazard layer that physics moves (it would be thrown out on the first step). Placed geometry that
// stands still or is driven (timed blocks, pistons, bridges) is part of the course and may be laid
// into it. One object's own colliders are one thing.
void LevelRules::CheckOverlaps(SceneObject& level) {
  // For fruits every collider is tested, triggers included; for hazards only solid colliders on a
  // body that is not kinematic.
  auto check = [&](SceneObject* layer, bool movedOnly) {
    if (!layer) return;
    std::vector<Collider*> colliders;
    layer->GetComponentsInChildren(colliders);
    for (Collider* c : colliders) {
      if (movedOnly) {
        RigidBody* body = c->AttachedBody();
        if (c->isTrigger || !body || body->isKinematic) continue;
      }
      for (const Overlap& o : Physics::Overlaps(*c, kSolidMask, kInsideDepth)) {
        if (&o.collider->Object() == &c->Object()) continue;
        Problem(c->Object().Path(), "starts inside " + o.collider->Object().Path() + " (" + Fixed(o.depth) + " deep)");
      }
    }
  };
  // The layers are direct children of the level found by these names, and one that is absent is
  // passed over here.
  check(ChildNamed(level, "Fruits"), false);
  check(ChildNamed(level, "Hazards"), true);
}

void LevelRules::EndFrame(Scene& scene) {
  // Marked as checked before the work starts, so the rules run once even when no level is found.
  if (checked_ || Clock::FrameCount() < kFirstCheckFrame) return;
  checked_ = true;
  // Needs only the file, so its findings are reported even when no level was placed.
  CheckFile();
  SceneObject* level = PlacedLevel(scene);
  if (!level) {
    Problem("/", "no level was placed");
    return;
  }
  const int kind = level->GetComponent<LevelType>()->type;
  CheckSpawn(scene, *level);
  CheckGate(*level, kind);
  // Only kind 0, the flat level, has its end run's bonus zones checked.
  if (kind == 0) CheckZones(*level);
  CheckCheckpoints(*level, kind);
  CheckOverlaps(*level);
}

}  // namespace snake
