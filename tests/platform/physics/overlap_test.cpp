// The query of what a collider starts inside: static geometry counts (content is checked before
// anything moves), a collider resting on another is not inside it, the collider's own body is left
// out, layers filter, and volumes are never what a collider is inside.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace snake::testing {
namespace {

class OverlapTest : public PhysicsTest {
 protected:
  SceneObject& Ground() {
    SceneObject& g = MakeGround(*scene);
    return g;
  }
};

TEST_F(OverlapTest, AStaticBoxSunkIntoTheGroundIsInsideItByItsDepth) {
  SceneObject& ground = Ground();
  SceneObject& block = MakeObject(*scene, "Block", {2, 0.2f, 0});
  BoxCollider& box = AddBox(block, {1, 1, 1});
  Step();
  std::vector<Overlap> inside = Physics::Overlaps(box, Physics::kAllLayers, 0.03f);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(&inside[0].collider->Object(), &ground);
  EXPECT_NEAR(inside[0].depth, 0.3f, 0.05f) << "its bottom is 0.3 below the ground's top";
}

TEST_F(OverlapTest, ABodyRestingOnTheGroundIsNotInsideIt) {
  Ground();
  SceneObject& ball = MakeObject(*scene, "Ball", {0, 0.5f, 0});
  SphereCollider& sphere = AddSphere(ball, 0.5f);
  AddBody(ball, 1, /*gravity=*/false);
  Step();
  EXPECT_TRUE(Physics::Overlaps(sphere, Physics::kAllLayers, 0.03f).empty());
}

TEST_F(OverlapTest, TheBodysOwnCollidersAndOtherLayersAreLeftOut) {
  Ground();
  SceneObject& body = MakeObject(*scene, "Body", {0, 0, 0}, 5);
  AddBody(body, 1, false);
  SphereCollider& a = AddSphere(body, 0.4f);
  SceneObject& part = scene->CreateObject("Part", &body.GetTransform());
  part.SetLayer(5);
  AddSphere(part, 0.4f);
  Step();
  std::vector<Overlap> all = Physics::Overlaps(a, Physics::kAllLayers, 0.03f);
  ASSERT_EQ(all.size(), 1u) << "the ground only, not the body's other part";
  EXPECT_EQ(all[0].collider->Object().Name(), "Ground");
  EXPECT_TRUE(Physics::Overlaps(a, ~1u, 0.03f).empty()) << "the ground is on layer 0";
}

TEST_F(OverlapTest, AVolumeIsNeverWhatACollidersIsInside) {
  SceneObject& zone = MakeObject(*scene, "Zone", {0, 0, 0});
  AddBox(zone, {4, 4, 4}, /*trigger=*/true);
  SceneObject& block = MakeObject(*scene, "Block", {0, 0, 0});
  BoxCollider& box = AddBox(block, {1, 1, 1});
  Step();
  EXPECT_TRUE(Physics::Overlaps(box).empty());
}

}  // namespace
}  // namespace snake::testing
