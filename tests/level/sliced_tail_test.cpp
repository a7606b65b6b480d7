// The cut-off tail: its spline's layout (a rounded front cap, one point per piece, a tapered
// tip), the end piece's shape, the texture lined up with the body's, the kick that throws the
// pieces up and away, and the tube following the pieces as they fall.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "level/sliced_tail.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/install.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/install.h"
#include "platform/spline/install.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"

namespace snake {
namespace {

class SlicedTailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallPhysics();
    InstallRender();
    InstallSpline();
    Clock::Reset();
    scene = std::make_unique<Scene>();
  }

  // `n` free pieces laid along -x like a body's segments (their up axes pointing back along +x,
  // towards where the head was), high in the air and 1 apart, so that they do not touch (a
  // real tail's pieces are jointed and never collide with each other).
  SlicedTail& CutTail(int n, int frontSlices) {
    for (int k = 0; k < n; ++k) {
      SceneObject& piece = scene->CreateObject("piece");
      piece.GetTransform().SetPosition({-1.0f * static_cast<float>(k), 10, 0});
      piece.GetTransform().SetEulerAngles({0, 0, -90});
      piece.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
      piece.Attach<RigidBody>().mass = 1;
      piece.Attach<CapsuleCollider>();
      pieces.emplace_back(&piece);
    }
    SceneObject& slice = scene->CreateObject("SplineSlice");
    slice.Attach<Spline>();
    slice.Attach<TubeGenerator>();
    SlicedTail& tail = pieces.front().Get()->Attach<SlicedTail>();
    tail.slices = pieces;
    tail.SetSplineSlice(slice);
    tail.frontSlices = frontSlices;
    tail.CreatePoints();
    spline = slice.GetComponent<Spline>();
    tube = slice.GetComponent<TubeGenerator>();
    return tail;
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      scene->RunPendingStarts();
      scene->PhysicsStep();
    }
  }

  SceneObject& Piece(int k) { return *pieces[static_cast<size_t>(k)].Get(); }

  std::unique_ptr<Scene> scene;
  std::vector<Ref<SceneObject>> pieces;
  Spline* spline = nullptr;
  TubeGenerator* tube = nullptr;
};

TEST_F(SlicedTailTest, OnePieceMakesFourPointsAndTheEndPiece) {
  CutTail(1, 4);
  ASSERT_EQ(spline->PointCount(), 4);
  const float sizes[] = {0, 0.75f, 0.5f, 0.1f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(spline->GetPointSize(i), sizes[i]) << "point " << i;
  const Transform& t = Piece(0).GetTransform();
  EXPECT_LT(Distance(spline->GetPointPosition(0), t.Position() + t.Up() * 0.2f), 1e-4f);
  EXPECT_LT(Distance(spline->GetPointPosition(1), t.Position() + t.Up() * 0.175f), 1e-4f);
  EXPECT_LT(Distance(spline->GetPointPosition(2), t.Position()), 1e-4f);
  EXPECT_LT(Distance(spline->GetPointPosition(3), t.Position() - t.Up() * 0.2f), 1e-4f);
  auto* capsule = Piece(0).GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius, 0.25f);
  EXPECT_FLOAT_EQ(capsule->height, 1.25f);
  EXPECT_FLOAT_EQ(Piece(0).GetComponent<RigidBody>()->mass, 0.5f);
}

TEST_F(SlicedTailTest, LongerTailTapersItsLastTwoPieces) {
  CutTail(5, 3);
  ASSERT_EQ(spline->PointCount(), 8);
  const float sizes[] = {0, 0.75f, 1, 1, 1, 0.85f, 0.5f, 0.1f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(spline->GetPointSize(i), sizes[i]) << "point " << i;
  // Only the end piece takes the end shape.
  EXPECT_FLOAT_EQ(Piece(3).GetComponent<CapsuleCollider>()->radius, 0.5f);
  EXPECT_FLOAT_EQ(Piece(4).GetComponent<CapsuleCollider>()->radius, 0.25f);
}

TEST_F(SlicedTailTest, TextureContinuesWhereTheBodyStops) {
  CutTail(2, 7);
  EXPECT_FLOAT_EQ(tube->TextureScale().y, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(tube->TextureOffset().x, 0.0f);
  EXPECT_FLOAT_EQ(tube->TextureOffset().y, -7.0f / 3.0f);
}

// The kick is a continuous force for one step: each piece's velocity changes by F / m * step on
// top of gravity. With four pieces the front one gets (2 up - u) * 240, the last (2 up - u) * 60.
TEST_F(SlicedTailTest, KickThrowsThePiecesUpAndAwayFrontHardest) {
  CutTail(4, 6);
  const Vector3 u = Piece(0).GetTransform().Up();
  const Vector3 away = Vector3::Up() * 2 - u;
  Step();
  const float dt = Clock::StepTime();
  const float expected[] = {240, 120, 80, 60};
  for (int k = 0; k < 4; ++k) {
    RigidBody* rb = Piece(k).GetComponent<RigidBody>();
    Vector3 dv = rb->Velocity() - Vector3{0, -9.81f, 0} * dt;
    Vector3 want = away * (expected[k] / rb->mass * dt);
    EXPECT_LT(Distance(dv, want), 0.02f * want.Length()) << "piece " << k;
  }
  // Once: the next step adds gravity only.
  Vector3 before = Piece(0).GetComponent<RigidBody>()->Velocity();
  Step();
  Vector3 after = Piece(0).GetComponent<RigidBody>()->Velocity();
  EXPECT_NEAR((after - before).y, -9.81f * dt, 0.01f);
}

TEST_F(SlicedTailTest, TubeFollowsThePiecesAsTheyFall) {
  CutTail(3, 5);
  Step(60);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(Distance(Piece(k).GetTransform().Position(), {-1.0f * static_cast<float>(k), 10, 0}), 1.0f);
    EXPECT_LT(Distance(spline->GetPointPosition(k + 2), Piece(k).GetTransform().Position()), 0.2f)
        << "piece " << k;
  }
  const Transform& last = Piece(2).GetTransform();
  EXPECT_LT(Distance(spline->GetPointPosition(5), last.Position() - last.Up() * 0.2f), 0.2f);
}

TEST_F(SlicedTailTest, DestroyedPieceIsSkipped) {
  CutTail(3, 5);
  scene->Destroy(Piece(1));
  Step(3);
  EXPECT_EQ(spline->PointCount(), 6);
}

}  // namespace
}  // namespace snake
