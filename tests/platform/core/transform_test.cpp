// Points through a hierarchy whose levels only move or also turn and scale, and the move stamp
// that tells a reader whether a world pose can have changed since it last looked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/scene.h"

namespace snake {
namespace {

// Builds small parent chains in a fresh Scene and checks them against tables of cases. The first
// test sends each point to world space and back, comparing every axis through ExpectNear. The
// second reads the leaf's stamp before and after each row's action and compares only whether it
// differs. Its rows share one hierarchy and run in order, so a row starts from the poses and
// parents that the earlier rows left behind.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(TransformTest, PointsGoThroughLevelsThatOnlyMoveAndLevelsThatTurnAndScale) {
  Scene scene;
  Transform& holder = scene.CreateObject("holder").GetTransform();  // only moves
  holder.SetLocalPosition({10, 0, 0});
  Transform& turned = scene.CreateObject("turned", &holder).GetTransform();
  turned.SetLocalPosition({0, 2, 0});
  turned.SetLocalEulerAngles({0, 90, 0});
  turned.SetLocalScale({2, 2, 2});
  Transform& tip = scene.CreateObject("tip", &turned).GetTransform();  // only moves
  tip.SetLocalPosition({1, 0, 0});
  // The last row, traced from the tip: {0, 1, 0} moves by 1 in x to {1, 1, 0}, doubles to {2, 2,
  // 0}, turns to {0, 2, -2}, then gains 2 in y and 10 in x, ending at {10, 4, -2}.
  const struct {
    const Transform* t;
    Vector3 local, world;
  } cases[] = {
      {&holder, {1, 2, 3}, {11, 2, 3}},
      // Turned a quarter about y: local x points along world -z; scaled twice.
      {&turned, {1, 0, 0}, {10, 2, -2}},
      {&tip, {0, 0, 0}, {10, 2, -2}},
      {&tip, {0, 1, 0}, {10, 4, -2}},
  };
  for (const auto& c : cases) {
    const std::string what = c.t->Object().Name();
    ExpectNear(c.t->TransformPoint(c.local), c.world, what + ", to the world");
    ExpectNear(c.t->InverseTransformPoint(c.world), c.local, what + ", back");
  }
}

TEST(TransformTest, TheMoveStampChangesWithEveryWriteUpTheHierarchyAndOnlyThen) {
  Scene scene;
  Transform& other = scene.CreateObject("other").GetTransform();
  Transform& root = scene.CreateObject("root").GetTransform();
  Transform& middle = scene.CreateObject("middle", &root).GetTransform();
  Transform& leaf = scene.CreateObject("leaf", &middle).GetTransform();
  // Row order matters. The two SetParent rows take the leaf out from under the middle, which is
  // why the same kind of write on the middle counts as a move earlier and not in the last row.
  const struct {
    const char* what;
    std::function<void()> write;
    bool moves;
  } cases[] = {
      {"the leaf's position", [&] { leaf.SetLocalPosition({1, 0, 0}); }, true},
      {"the leaf's rotation", [&] { leaf.SetLocalRotation(Quaternion::Euler(0, 10, 0)); }, true},
      {"the leaf's Euler angles", [&] { leaf.SetLocalEulerAngles({5, 0, 0}); }, true},
      {"the leaf's scale", [&] { leaf.SetLocalScale({2, 2, 2}); }, true},
      {"the physics write-back on the root",
       [&] { root.SetPoseFromPhysics({0, 1, 0}, Quaternion::Identity()); }, true},
      {"the middle's position", [&] { middle.SetLocalPosition({0, 0, 3}); }, true},
      {"the middle moved to another parent", [&] { middle.SetParent(&other); }, true},
      {"the leaf moved to the root", [&] { leaf.SetParent(&root); }, true},
      {"reading every pose",
       [&] { (void)leaf.Position(), (void)leaf.Rotation(), (void)leaf.LossyScale(); }, false},
      {"a write on an object outside the leaf's line", [&] { middle.SetLocalPosition({4, 0, 0}); }, false},
  };
  for (const auto& c : cases) {
    const uint64_t before = leaf.MoveStamp();
    c.write();
    EXPECT_EQ(leaf.MoveStamp() != before, c.moves) << c.what;
  }
}

}  // namespace
}  // namespace snake
