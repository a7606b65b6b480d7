// Joints: a hanging snake-like chain keeps its links and swing limits, a pushed 200-link chain
// stays together, a hinge keeps its axis, jointed neighbours do not collide.
#include <cmath>

#include "physics_fixture.h"
#include "platform/math/functions.h"
#include "platform/physics/physics_settings.h"

namespace snake::testing {
namespace {

using JointTest = PhysicsTest;

TEST_F(JointTest, HangingChainKeepsItsLinksAndSwingLimits) {
  Chain chain = MakeChain(*scene, 20, {0, 6, 0}, /*headKinematic=*/true);
  Seconds(5);
  EXPECT_LT(WorstLinkError(chain), 0.02f);
  // It hangs: the tail is well below the head.
  EXPECT_LT(chain.segments.back()->Position().y, 6 - 2.0f);
  // Each joint stays within its 30 degree swing of the rest pose (up along the part in front).
  Vector3 frontUp = chain.segments[0]->Rotation() * Vector3::Up();
  float worst = 0;
  for (size_t i = 1; i < chain.segments.size(); ++i) {
    Vector3 up = chain.segments[i]->Rotation() * Vector3::Up();
    worst = std::max(worst, Angle(frontUp, up));
    frontUp = up;
  }
  EXPECT_LT(worst, 30 + 3.0f);
}

TEST_F(JointTest, PushedLongChainOnTheGroundStaysTogether) {
  // Our solver settings against Bullet's defaults, which let the head tear away from the body.
  struct Case {
    float erp;
    int iterations;
    bool holds;
  } cases[] = {{0.8f, 20, true}, {0.2f, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.erp);
    auto fresh = std::make_unique<Scene>();
    std::swap(fresh, scene);
    auto& settings = scene->CreateObject("Physics").Attach<PhysicsSettings>();
    settings.jointLinearErp = c.erp;
    settings.solverIterations = c.iterations;
    MakeGround(*scene);
    Chain chain = MakeChain(*scene, 200, {0, 0.15f, 0}, /*headKinematic=*/false);
    Seconds(0.5f);
    float worst = 0;
    for (int i = 0; i < 150; ++i) {
      // The game's push at full input: 1.1 * 1.5 * 0.5 * totalMass * g * lengthK, about 3 N here.
      chain.head->AddForce({1.1f * 1.5f * 0.5f * 7.93f * 9.81f * std::pow(0.995f, 200.0f), 0, 0});
      Step();
      worst = std::max(worst, WorstLinkError(chain));
    }
    EXPECT_GT(chain.head->Position().x, 0.3f);  // it did move
    // Measured: 3.2 cm at most on the link behind the head with 0.8 and 20; 24 cm with 0.2 and 10.
    if (c.holds) EXPECT_LT(worst, 0.035f);
    else EXPECT_GT(worst, 0.1f);
    std::swap(fresh, scene);
  }
}

TEST_F(JointTest, HingeKeepsItsAxis) {
  SceneObject& door = MakeObject(*scene, "Door", {1, 3, 0});
  AddBox(door, {2, 0.2f, 0.2f});
  RigidBody& body = AddBody(door, 1);
  auto& hinge = door.Attach<HingeJoint>();
  hinge.axis = {0, 0, 1};
  hinge.anchor = {-1, 0, 0};  // hinged to the world at (0, 3, 0)
  float worstAxis = 0, worstPivot = 0;
  for (int i = 0; i < 150; ++i) {
    body.AddForce({std::sin(i * 0.3f) * 20, 5, std::cos(i * 0.7f) * 20});
    Step();
    worstAxis = std::max(worstAxis, Angle(body.Rotation() * Vector3::Forward(), Vector3::Forward()));
    worstPivot = std::max(worstPivot, Distance(door.GetTransform().TransformPoint({-1, 0, 0}), {0, 3, 0}));
  }
  EXPECT_LT(worstAxis, 1.0f);
  EXPECT_LT(worstPivot, 0.01f);
  EXPECT_LT(body.Position().y, 3);  // it swung down about the pivot
}

TEST_F(JointTest, HingeLimitsHold) {
  SceneObject& flap = MakeObject(*scene, "Flap", {1, 3, 0});
  AddBox(flap, {2, 0.2f, 0.2f});
  AddBody(flap, 1);
  auto& hinge = flap.Attach<HingeJoint>();
  hinge.axis = {0, 0, 1};
  hinge.anchor = {-1, 0, 0};
  hinge.useLimits = true;
  hinge.minLimit = -20;
  hinge.maxLimit = 20;
  Seconds(2);
  Vector3 right = flap.GetTransform().Right();
  EXPECT_NEAR(Angle(right, Vector3::Right()), 20, 2.0f);
}

TEST_F(JointTest, DestroyingAJointFreesTheBodies) {
  SceneObject& a = MakeObject(*scene, "A", {0, 5, 0});
  AddSphere(a, 0.2f);
  RigidBody& ba = AddBody(a, 1, false);
  SceneObject& b = MakeObject(*scene, "B", {0.5f, 5, 0});
  AddSphere(b, 0.2f);
  RigidBody& bb = AddBody(b, 1, false);
  auto& joint = b.Attach<CharacterJoint>();
  joint.connectedBody = &ba;
  Step();
  ba.SetVelocity({-1, 0, 0});
  bb.SetVelocity({1, 0, 0});
  Seconds(0.5f);
  EXPECT_NEAR(Distance(a.GetTransform().Position(), b.GetTransform().Position()), 0.5f, 0.01f);
  scene->Destroy(joint);
  ba.SetVelocity({-1, 0, 0});
  bb.SetVelocity({1, 0, 0});
  Seconds(0.5f);
  EXPECT_GT(Distance(a.GetTransform().Position(), b.GetTransform().Position()), 1.4f);
}

TEST_F(JointTest, ExplicitConnectedAnchorPullsTheBodyToIt) {
  SceneObject& head = MakeObject(*scene, "Head", {0, 5, 0});
  AddSphere(head, 0.15f);
  RigidBody& hb = AddBody(head, 1, false);
  hb.isKinematic = true;
  SceneObject& s = MakeObject(*scene, "1", {-0.3f, 5, 0});
  AddSphere(s, 0.1f);
  AddBody(s, 0.5f, false);
  auto& joint = s.Attach<CharacterJoint>();
  joint.anchor = {0.2f, 0, 0};
  joint.Connect(&hb, {0, 0, 0});  // the pivot sits at the head's centre
  Seconds(1);
  EXPECT_NEAR(Distance(s.GetTransform().TransformPoint({0.2f, 0, 0}), {0, 5, 0}), 0, 0.01f);
}

}  // namespace
}  // namespace snake::testing
