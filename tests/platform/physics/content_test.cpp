// The physics components as scene content: every field loads from JSON and acts.
#include "physics_fixture.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"

namespace snake::testing {
namespace {

using ContentTest = PhysicsTest;

TEST_F(ContentTest, ACourseLoadsFromContentAndSimulates) {
  Content::SetRoot(std::string(SNAKE_SOURCE_DIR) + "/tests/platform/physics/content");
  Content::LoadScene(*scene, "scene.json");
  SceneObject* head = scene->Find("/Root/Head");
  SceneObject* segment = scene->Find("/Root/1");
  ASSERT_TRUE(head && segment);
  auto* joint = segment->GetComponent<CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody.Get(), head->GetComponent<RigidBody>());
  EXPECT_EQ(scene->Find("/Root/Ground")->GetComponent<BoxCollider>()->frictionCombine, PhysicsCombine::Minimum);
  uint32_t masks[32];
  scene->Find("/Root/Physics")->GetComponent<PhysicsSettings>()->CollisionMasks(masks);
  EXPECT_EQ((masks[9] >> 12) & 1u, 0u);
  Step(10);
  EXPECT_FLOAT_EQ(Physics::Gravity().y, -5);
  // Resting on the ground, the joint holding the segment 0.2 behind the head.
  EXPECT_NEAR(head->GetTransform().Position().y, 0.15f, 0.02f);
  EXPECT_NEAR(Distance(head->GetTransform().Position(), segment->GetTransform().Position()), 0.2f, 0.01f);
  Content::SetRoot("content");
}

}  // namespace
}  // namespace snake::testing
