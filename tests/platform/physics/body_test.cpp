// Rigid bodies against closed forms: force modes, drag, gravity, frozen axes, moves, teleports,
// scaled shapes and friction.
#include <cmath>
#include <functional>

#include "physics_fixture.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"

namespace snake::testing {
namespace {

// Runs `action` in every OnPhysicsStep, i.e. inside the step, before the world moves.
class StepAction : public Component {
  SNAKE_COMPONENT(StepAction)
 public:
  std::function<void()> action;
  void OnPhysicsStep() override {
    if (action) action();
  }
};

using BodyTest = PhysicsTest;

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedDv;  // for a push of 2 on a mass of 4
};

// Force and Impulse divide by the mass; Force and Acceleration multiply by dt. With dt at 0.02 the
// rows come to 0.01, 0.04, 2 and 0.5, far enough apart that a mixed-up mode fails.
TEST_F(BodyTest, EachForceModeMatchesItsClosedFormForOneStep) {
  const ForceCase cases[] = {
      {"force", ForceMode::Force, 2.0f / 4.0f * dt},
      {"acceleration", ForceMode::Acceleration, 2.0f * dt},
      {"velocity change", ForceMode::VelocityChange, 2.0f},
      {"impulse", ForceMode::Impulse, 2.0f / 4.0f},
  };
  for (const ForceCase& c : cases) {
    for (bool insideStep : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (insideStep ? " inside the step" : " between steps"));
      SceneObject& o = MakeObject(*scene, c.name, {0, 10, 0});
      AddSphere(o, 0.5f);
      RigidBody& body = AddBody(o, 4, /*gravity=*/false);
      auto& hook = o.Attach<StepAction>();
      Step();  // settled into the world
      // The hook runs in both steps that follow, so the counter lets it push in the first one
      // only; without it the last velocity check would see the push twice.
      int pushes = 1;
      if (insideStep) hook.action = [&] { if (pushes-- > 0) body.AddForce({2, 0, 0}, c.mode); };
      else body.AddForce({2, 0, 0}, c.mode);
      Step();
      EXPECT_NEAR(body.Velocity().x, c.expectedDv, 1e-5f);
      EXPECT_NEAR(body.Position().x, c.expectedDv * dt, 1e-5f);  // semi-implicit Euler
      Step();  // acts in one step only
      EXPECT_NEAR(body.Velocity().x, c.expectedDv, 1e-5f);
      // The action holds references to this iteration's locals, so its object must go before
      // another step could run it. The ball would also overlap the next one, which is made at the
      // same place.
      scene->Destroy(o);
    }
  }
}

TEST_F(BodyTest, RequestsBuildUpUntilTheNextStep) {
  SceneObject& o = MakeObject(*scene, "Ball", {0, 10, 0});
  AddSphere(o, 0.5f);
  RigidBody& body = AddBody(o, 2, false);
  Step();
  body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  body.AddForce({0, 3, 0}, ForceMode::VelocityChange);
  body.AddForce({10, 0, 0}, ForceMode::Force);
  EXPECT_EQ(body.Velocity().x, 0);  // nothing happens before the step
  Step();
  // The two modes add up on x: 1 from the velocity change plus 10 / 2 * 0.02 = 0.1 from the force,
  // 1.1 in all. A request that replaced the one before it would lose a part.
  EXPECT_NEAR(body.Velocity().x, 1 + 10.0f / 2 * dt, 1e-5f);
  EXPECT_NEAR(body.Velocity().y, 3, 1e-5f);
}

TEST_F(BodyTest, DragDividesTheVelocityEveryStep) {
  SceneObject& o = MakeObject(*scene, "Ball", {0, 10, 0});
  AddSphere(o, 0.5f);
  RigidBody& body = AddBody(o, 1, false);
  body.drag = 5;
  body.SetVelocity({10, 0, 0});
  Step(10);
  // Each step divides by 1 + 5 * 0.02 = 1.1, so ten steps leave 10 / 1.1^10, about 3.855. Exact
  // exponential decay would give about 3.679, well outside the tolerance.
  EXPECT_NEAR(body.Velocity().x, 10 / std::pow(1 + 5 * dt, 10.0f), 1e-4f);
}

TEST_F(BodyTest, GravityComesFromTheSceneSettings) {
  SceneObject& settings = MakeObject(*scene, "Physics", {});
  settings.Attach<PhysicsSettings>().gravity = {0, -5, 0};
  SceneObject& o = MakeObject(*scene, "Ball", {0, 10, 0});
  AddSphere(o, 0.5f);
  RigidBody& body = AddBody(o, 3);
  Step(2);
  EXPECT_NEAR(body.Velocity().y, -5 * 2 * dt, 1e-5f);
  EXPECT_FLOAT_EQ(Physics::Gravity().y, -5);
}

TEST_F(BodyTest, FrozenBodyStaysUnderGravityAndFallsOnceReleased) {
  SceneObject& o = MakeObject(*scene, "Head", {0, 5, 0});
  AddSphere(o, 0.15f);
  RigidBody& body = AddBody(o, 0.5f);
  body.FreezePosition(true);
  Seconds(1);
  EXPECT_FLOAT_EQ(body.Position().y, 5);
  body.ReleaseConstraints();
  Seconds(0.5f);
  // Free fall for half a second is 0.5 * 9.81 * 0.25, about 1.23. Asking for 90 percent of it,
  // about 1.10, leaves room for stepping error yet fails for a body that stays held after the
  // release.
  EXPECT_LT(body.Position().y, 5 - 0.5f * 9.81f * 0.25f * 0.9f);
}

TEST_F(BodyTest, AngularSpeedIsCappedAndRotationFreezesPerAxis) {
  SceneObject& o = MakeObject(*scene, "Head", {0, 5, 0});
  AddSphere(o, 0.15f);
  RigidBody& body = AddBody(o, 0.5f, false);
  body.FreezeRotation(true, true, false);
  body.SetAngularVelocity({20, 20, 20});
  Step();
  EXPECT_FLOAT_EQ(body.AngularVelocity().x, 0);
  EXPECT_FLOAT_EQ(body.AngularVelocity().y, 0);
  EXPECT_LE(body.AngularVelocity().Length(), 7.0f + 1e-4f);
  // Only the z axis turned: the body's forward stays along z.
  EXPECT_NEAR(Dot(body.Rotation() * Vector3::Forward(), Vector3::Forward()), 1, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyMovedThroughADynamicOnePushesIt) {
  MakeGround(*scene);
  SceneObject& crate = MakeObject(*scene, "Crate", {2, 0.5f, 0});
  AddBox(crate, {1, 1, 1}).friction = 0.1f;
  RigidBody& crateBody = AddBody(crate, 1);
  SceneObject& pusher = MakeObject(*scene, "Pusher", {0, 0.6f, 0});
  AddBox(pusher, {1, 1, 1});
  RigidBody& pusherBody = AddBody(pusher, 1);
  pusherBody.isKinematic = true;
  Seconds(0.2f);
  for (int i = 1; i <= 75; ++i) {
    pusherBody.MovePosition({2.0f * dt * i, 0.6f, 0});  // 2 units a second
    Step();
  }
  EXPECT_NEAR(pusherBody.Position().x, 3, 1e-4f);  // the kinematic body went where it was sent
  // The pusher's front face ends at 3.5 and half a crate is 0.5, so a crate just touching it is
  // centred at 4; the bound of 3.9 allows 0.1 of penetration.
  EXPECT_GT(crateBody.Position().x, 3.9f);         // and the crate was shoved ahead of it
}

TEST_F(BodyTest, KinematicBodyGivenAnAngularVelocityTurnsAndSweepsABodyAside) {
  MakeGround(*scene);
  SceneObject& crate = MakeObject(*scene, "Crate", {0.8f, 0.25f, 0});
  AddBox(crate, {0.5f, 0.5f, 0.5f});
  RigidBody& crateBody = AddBody(crate, 1);
  // A bar standing upright on the ground to the crate's left, turning about its middle.
  SceneObject& bar = MakeObject(*scene, "Bar", {0, 1.2f, 0});
  AddBox(bar, {0.2f, 2.4f, 0.5f});
  RigidBody& barBody = AddBody(bar, 1, false);
  barBody.isKinematic = true;
  Seconds(0.2f);
  const float w = 3.14159265f;  // half a turn a second, the lower arm swinging towards +x
  for (int i = 0; i < 25; ++i) {
    barBody.SetAngularVelocity({0, 0, w});  // set before every step, as a spinning obstacle does
    Step();
  }
  EXPECT_NEAR(barBody.AngularVelocity().z, w, 1e-3f) << "read back as set";
  // Twenty-five steps of 0.02 at pi a second turn the bar by pi / 2 about +z, which carries its up
  // axis from +y to -x.
  EXPECT_NEAR(bar.GetTransform().Up().x, -1, 1e-3f) << "a quarter turn in half a second";
  EXPECT_FLOAT_EQ(barBody.Position().x, 0) << "turning in place";
  EXPECT_GT(crateBody.Position().x, 1.3f) << "the lower arm swept the crate along";
}

TEST_F(BodyTest, DynamicBodyMovedToItsOwnXAndYStillTravels) {
  SceneObject& o = MakeObject(*scene, "Head", {0, 5, 0.5f});
  AddSphere(o, 0.15f);
  RigidBody& body = AddBody(o, 0.5f, false);
  body.SetVelocity({3, 0, 0});
  for (int i = 0; i < 50; ++i) {
    Vector3 p = body.Position();
    // x and y are the body's current values, so the move asks for travel along z alone. If it
    // overrode the whole velocity, the ball would stay near x = 0 instead of covering 3 * 50 *
    // 0.02 = 3. The depth shrinks to 0.5 * 0.9^50, about 0.003.
    body.MovePosition({p.x, p.y, p.z * 0.9f});  // ease the depth, keep x and y
    Step();
  }
  EXPECT_NEAR(body.Position().x, 3, 1e-3f);
  EXPECT_NEAR(body.Velocity().x, 3, 1e-4f);
  EXPECT_LT(std::fabs(body.Position().z), 0.01f);
}

TEST_F(BodyTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  SceneObject& o = MakeObject(*scene, "Ball", {0, 10, 0});
  AddSphere(o, 0.5f);
  RigidBody& body = AddBody(o, 1, false);
  body.SetVelocity({1, 0, 0});
  Step();
  o.GetTransform().SetPosition({-5, 3, 0});
  Step();
  EXPECT_NEAR(body.Position().x, -5 + dt, 1e-5f);
  EXPECT_NEAR(body.Position().y, 3, 1e-5f);
}

struct ScaleCase {
  const char* name;
  float radius, height;
  Vector3 scale;
  float expectedTop;  // of the shape above the object's centre, in the world
};

TEST_F(BodyTest, ShapesScaleWithTheObjectsWorldScale) {
  // The top is half the scaled height, as long as the scaled radius is not larger. First row: 1.5
  // * 0.2 / 2 = 0.15, equal to the radius 0.75 * 0.2, hence a sphere. Second row: 2.5 * 0.2 / 2 =
  // 0.25 against a radius of 0.1.
  const ScaleCase cases[] = {
      {"inner segment becomes a sphere", 0.75f, 1.5f, {0.2f, 0.2f, 0.2f}, 0.15f},
      {"end capsule", 0.5f, 2.5f, {0.2f, 0.2f, 0.2f}, 0.25f},
      {"radius follows the larger cross axis", 0.5f, 4.0f, {1, 0.5f, 2}, 1.0f},
      {"unscaled", 0.5f, 2.0f, {1, 1, 1}, 1.0f},
  };
  float x = 0;
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = MakeObject(*scene, "Parent", {x, 2, 0});
    parent.GetTransform().SetLocalScale(c.scale);
    // The scale is set on the parent only, so the collider has to take it from the hierarchy
    // rather than from its own object.
    SceneObject& o = scene->CreateObject("Capsule", &parent.GetTransform());
    auto& capsule = o.Attach<CapsuleCollider>();
    capsule.radius = c.radius;
    capsule.height = c.height;
    Step();
    RaycastHit top, side;
    ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, top));
    EXPECT_NEAR(top.point.y - 2, c.expectedTop, 1e-3f);
    EXPECT_EQ(top.collider, &capsule);
    // The radius along z follows max(scale.x, scale.z).
    ASSERT_TRUE(Physics::Raycast({x, 2, -10}, {0, 0, 1}, side));
    EXPECT_NEAR(-side.point.z, c.radius * std::max(c.scale.x, c.scale.z), 5e-3f);  // Bullet casts rays at convex shapes approximately
    // Earlier capsules stay in the scene, so each case moves 10 along x, out of reach of the next
    // pair of rays.
    x += 10;
  }
}

TEST_F(BodyTest, ResizedCapsuleIsRebuiltAtTheNextStep) {
  SceneObject& o = MakeObject(*scene, "Segment", {0, 2, 0});
  auto& capsule = o.Attach<CapsuleCollider>();
  Step();
  capsule.height = 4;
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 4, 1e-3f);
}

TEST_F(BodyTest, FrictionIsTheAverageOfTheTwoSurfaces) {
  struct Case {
    float a, b, expected;
    PhysicsCombine mode;
  } cases[] = {{0.6f, 0.6f, 0.6f, PhysicsCombine::Average},
               {0.2f, 0.6f, 0.4f, PhysicsCombine::Average},
               {0.2f, 0.6f, 0.2f, PhysicsCombine::Minimum}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto local = std::make_unique<Scene>();
    // Seconds drives the fixture's own scene member, so each case swaps a fresh scene into it. The
    // original goes back before the case's scene is destroyed.
    std::swap(local, scene);
    world = PhysicsWorld::Of(*scene);
    SceneObject& ground = MakeGround(*scene);
    ground.GetComponent<BoxCollider>()->friction = c.b;
    SceneObject& crate = MakeObject(*scene, "Crate", {0, 0.5f, 0});
    auto& box = AddBox(crate, {1, 1, 1});
    box.friction = c.a;
    // The test sets the mode on the crate alone, so the Minimum row checks that one side asking
    // for it is enough.
    box.frictionCombine = c.mode;
    RigidBody& body = AddBody(crate, 1);
    Seconds(0.2f);
    body.SetVelocity({4, 0, 0});
    // Short enough that the crate is still sliding at the end, which the formula needs. The
    // expected speeds are about 2.23, 2.82 and 3.41 for friction 0.6, 0.4 and 0.2, so a tolerance
    // of 0.1 tells them apart.
    Seconds(0.3f);
    // Sliding: v = 4 - mu g t
    EXPECT_NEAR(body.Velocity().x, 4 - c.expected * 9.81f * 0.3f, 0.1f);
    std::swap(local, scene);
    local.reset();
  }
}

TEST_F(BodyTest, RaycastSkipsVolumesAndLayersOutsideTheMask) {
  SceneObject& volume = MakeObject(*scene, "Volume", {0, 3, 0});
  AddBox(volume, {2, 2, 2}, true);
  SceneObject& high = MakeObject(*scene, "High", {0, 1, 0}, 12);
  AddBox(high, {1, 0.2f, 1});
  MakeGround(*scene);
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.object, &high);
  // Clearing bit 12 hides High, so the same ray goes on to the ground at y = 0.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~(1u << 12)));
  EXPECT_EQ(hit.object->Name(), "Ground");
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, hit));
}

}  // namespace
}  // namespace snake::testing
