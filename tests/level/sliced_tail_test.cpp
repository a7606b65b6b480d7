// The cut-off tail: its spline's layout (a short piece of the tube with a round end at each side,
// its mesh inside a capsule of the tube's radius), the end piece's shape, the texture lined up with
// the body's, the kick that throws the pieces up and away (or where the cutter says), and the tube
// following the pieces as they fall.
#include <gtest/gtest.h>

#include <algorithm>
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
  // towards where the head was), high in the air and `spacing` apart: by default 1, so that they
  // do not touch (a real tail's pieces are jointed and never collide with each other).
  SlicedTail& CutTail(int n, int frontSlices, float spacing = 1, Vector3 kick = {}) {
    for (int k = 0; k < n; ++k) {
      SceneObject& piece = scene->CreateObject("piece");
      piece.GetTransform().SetPosition({-spacing * static_cast<float>(k), 10, 0});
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
    tail.kickDirection = kick;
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

// A tail of n pieces is a short piece of the tube: n + 8 points, full thickness from half a
// segment before the first piece to half a segment after the last, and at each end a tip and two
// rings on a circle of the tube's radius (size^2 + (distance past the edge / radius)^2 = 1).
class TailLayout : public SlicedTailTest, public ::testing::WithParamInterface<int> {};

TEST_P(TailLayout, IsAShortRoundEndedPieceOfTheTube) {
  const int n = GetParam();
  CutTail(n, 4);
  ASSERT_EQ(spline->PointCount(), n + 8);
  const float radius = tube->radius;
  const Transform& front = Piece(0).GetTransform();
  const Transform& back = Piece(n - 1).GetTransform();
  const Vector3 frontEdge = front.Position() + front.Up() * 0.1f, backEdge = back.Position() - back.Up() * 0.1f;
  for (int k = 0; k < n; ++k) {
    EXPECT_FLOAT_EQ(spline->GetPointSize(4 + k), 1.0f) << "piece " << k << " at full thickness";
    EXPECT_LT(Distance(spline->GetPointPosition(4 + k), Piece(k).GetTransform().Position()), 1e-4f);
  }
  for (int i = 0; i < 4; ++i) {
    const int ends[2] = {i, n + 7 - i};
    const Vector3 edges[2] = {frontEdge, backEdge};
    const Vector3 outward[2] = {front.Up(), -back.Up()};
    for (int e = 0; e < 2; ++e) {
      const Vector3 p = spline->GetPointPosition(ends[e]);
      const float beyond = Dot(p - edges[e], outward[e]) / radius;
      const float size = spline->GetPointSize(ends[e]);
      EXPECT_LT(Distance(p, edges[e] + outward[e] * (beyond * radius)), 1e-4f) << "point " << ends[e] << " on the axis";
      EXPECT_NEAR(size * size + beyond * beyond, 1.0f, 2e-3f) << "point " << ends[e] << " on the round end";
      EXPECT_EQ(spline->GetPoint(ends[e]).normal, (Vector3{0, 0, 1})) << "point " << ends[e] << " keeps the tube untwisted";
    }
  }
  EXPECT_FLOAT_EQ(spline->GetPointSize(0), 0.0f) << "the front tip";
  EXPECT_FLOAT_EQ(spline->GetPointSize(n + 7), 0.0f) << "the back tip";
}

// The mesh itself, of pieces 0.2 apart as a body's are: no vertex sticks out of the capsule of the
// tube's radius round the tube's axis, and the tube reaches its round tips a radius past each edge.
TEST_P(TailLayout, ItsMeshStaysInsideACapsuleOfTheTubesRadius) {
  const int n = GetParam();
  CutTail(n, 4, 0.2f);
  const MeshData& mesh = tube->Rebuild();
  ASSERT_GT(mesh.VertexCount(), 0);
  const float radius = tube->radius;
  const Transform& front = Piece(0).GetTransform();
  const Transform& back = Piece(n - 1).GetTransform();
  const Vector3 a = front.Position() + front.Up() * 0.1f, b = back.Position() - back.Up() * 0.1f;
  const Vector3 axis = (a - b).Normalized();
  float ahead = -1e9f, behind = 1e9f;
  for (const Vector3& v : mesh.positions) {
    const float t = std::clamp(Dot(v - b, axis) / Distance(a, b), 0.0f, 1.0f);
    EXPECT_LE(Distance(v, b + (a - b) * t), radius * 1.001f) << "a spike at " << v.x << ", " << v.y << ", " << v.z;
    ahead = std::max(ahead, Dot(v - a, axis));
    behind = std::min(behind, Dot(v - b, axis));
  }
  EXPECT_NEAR(ahead, radius, 1e-3f) << "the front end is round, a radius past the edge";
  EXPECT_NEAR(behind, -radius, 1e-3f) << "and so is the back end";
}

INSTANTIATE_TEST_SUITE_P(Pieces, TailLayout, ::testing::Values(1, 2, 5));

// The end piece rests on what the others rest on (an inner segment's sphere) at a last segment's
// mass; the other pieces keep their own shape.
TEST_F(SlicedTailTest, OnlyTheEndPieceTakesTheInnerShapeAndTheEndMass) {
  CutTail(5, 3);
  auto* capsule = Piece(4).GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius, 0.75f);
  EXPECT_FLOAT_EQ(capsule->height, 1.5f);
  EXPECT_FLOAT_EQ(Piece(4).GetComponent<RigidBody>()->mass, 0.5f);
  EXPECT_FLOAT_EQ(Piece(3).GetComponent<CapsuleCollider>()->radius, 0.5f);
  EXPECT_FLOAT_EQ(Piece(3).GetComponent<RigidBody>()->mass, 1.0f);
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

// A cutter may say where the pieces go instead; the strength law stays.
TEST_F(SlicedTailTest, AGivenKickDirectionThrowsThePiecesThatWay) {
  CutTail(2, 6, 1, {0, 0, 1});
  Step();
  const float dt = Clock::StepTime();
  const float strength = 120 * std::sqrt(2.0f);
  for (int k = 0; k < 2; ++k) {
    RigidBody* rb = Piece(k).GetComponent<RigidBody>();
    Vector3 dv = rb->Velocity() - Vector3{0, -9.81f, 0} * dt;
    Vector3 want = Vector3{0, 0, 1} * (strength / static_cast<float>(k + 1) / rb->mass * dt);
    EXPECT_LT(Distance(dv, want), 0.02f * want.Length()) << "piece " << k;
  }
}

TEST_F(SlicedTailTest, TubeFollowsThePiecesAsTheyFall) {
  CutTail(3, 5);
  Step(60);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(Distance(Piece(k).GetTransform().Position(), {-1.0f * static_cast<float>(k), 10, 0}), 1.0f);
    EXPECT_LT(Distance(spline->GetPointPosition(k + 4), Piece(k).GetTransform().Position()), 0.2f)
        << "piece " << k;
  }
  const Transform& first = Piece(0).GetTransform();
  EXPECT_LT(Distance(spline->GetPointPosition(0), first.Position() + first.Up() * (0.1f + tube->radius)), 0.2f);
  const Transform& last = Piece(2).GetTransform();
  EXPECT_LT(Distance(spline->GetPointPosition(10), last.Position() - last.Up() * (0.1f + tube->radius)), 0.2f);
}

TEST_F(SlicedTailTest, DestroyedPieceIsSkipped) {
  CutTail(3, 5);
  scene->Destroy(Piece(1));
  Step(3);
  EXPECT_EQ(spline->PointCount(), 11);
}

}  // namespace
}  // namespace snake
