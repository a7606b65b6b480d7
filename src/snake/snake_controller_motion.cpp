// Steering and motion of the horizontal snake. Every frame: the joystick and the first input,
// then, while the level runs, the push's mass factor, the ground contact, the camera, the
// travelled distance, the upright head and the fall. Every physics step: the push on the head,
// blended from the joystick and the body's heading; the wobble; the tube following the body; the
// head turning over when the body points back; the head's depth spring.
#include <algorithm>
#include <cmath>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/math/functions.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/spline/spline.h"
#include "snake/segment.h"
#include "snake/snake_controller.h"

namespace snake {
namespace {

constexpr float kFallY = -1.5f;
constexpr float kSteerDrag = 5, kIdleDrag = 1;
constexpr float kHeadDepth = -0.15f;
constexpr float kDepthSpring = 200;  // acceleration per unit of depth
constexpr float kPush = 10;
constexpr float kHeadHolderX = -0.232f;

Vector2 Blend(Vector2 from, Vector2 to, float t) {
  const float k = Clamp01(t);
  return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
}

}  // namespace

void SnakeController::OnFrame() {
  const float dt = Clock::FrameTime();
  LevelController* lc = LC.Get();
  Transform& head = GetTransform();

  axis = lc && lc->levelFinished ? Vector2{} : Vector2{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  if (axis.Length() > 0 && !movementStarted) {
    if (RigidBody* rb = RB.Get()) rb->FreezePosition(false);
    movementStarted = true;
    if (lc) {
      lc->DisableControlsTip();
      lc->StartLevel();
    }
  }
  if (!lc || !lc->levelStarted || lc->levelFinished) return;

  totalMass = cohort::Is(cohort::kOldControl)
                  ? static_cast<float>(segments)
                  : kBodyMass * static_cast<float>(segments - 1) / static_cast<float>(segments + 1) + 1;

  ScanContacts(dt);

  if (Camera* cam = mainCam.Get()) {
    cam->fieldOfView = Lerp(cam->fieldOfView, static_cast<float>(segments + 48), dt);
    Transform& ct = cam->GetTransform();
    const Vector3 goal = head.Position() + camShift;
    Vector3 p = ct.Position();
    p = Lerp(p, {goal.x, p.y, p.z}, 3 * dt);
    p = Lerp(p, {p.x, goal.y, goal.z}, dt);
    ct.SetPosition(p);
  }

  TrackDistance();
  head.SetLocalEulerAngles({0, 0, head.LocalEulerAngles().z});
  if (head.Position().y < kFallY && !isDead) Death(true);
  if (RigidBody* rb = RB.Get()) rb->drag = axis.Length() > 0 ? kSteerDrag : kIdleDrag;
}

void SnakeController::OnPhysicsStep() {
  RigidBody* rb = RB.Get();
  if (!rb) return;
  Transform& head = GetTransform();
  Segment* firstSegment = elements.empty() ? nullptr : elements[0].Get();

  Vector2 heading{};
  if (firstSegment) {
    const Vector3 n = (head.Position() - firstSegment->GetTransform().Position()).Normalized();
    heading = {n.x, n.y};
  }
  dir = SteeringDirection(axis, heading);
  const Vector3 vel = rb->Velocity();
  if (std::abs(vel.x) > 1) dir.x /= std::pow(std::abs(vel.x), 3.0f);
  if (vel.y > 1) dir.y = std::min(dir.y / std::abs(vel.y), dir.y);
  if (vel.y < -1) dir.y = std::max(dir.y / std::abs(vel.y), dir.y);
  rb->AddForce(Push(), ForceMode::Force);

  const float wobble = magn * std::min(static_cast<float>(segments) / 10.0f, 1.0f);
  const float phase = distance * freq;
  if (Object().ChildCount() > 0)
    Object().Child(0).GetTransform().SetLocalPosition({kHeadHolderX, 0, 4 * wobble * std::sin(phase)});
  RefreshTube(wobble, phase);
  FlipHead();

  rb->AddForce({0, 0, -kDepthSpring * (head.Position().z - kHeadDepth)}, ForceMode::Acceleration);
}

// While the head points level or up from the first segment, the mean of the joystick and the
// body's heading scaled by the joystick's strength; the more it points down, the closer to the
// plain joystick.
Vector2 SnakeController::SteeringDirection(Vector2 axis, Vector2 heading) {
  const Vector2 m = heading * axis.Length();
  const Vector2 mean = (axis + Vector2{m.x, m.y * std::abs(axis.y)}) * 0.5f;
  return Blend(mean, axis, -m.y);
}

Vector3 SnakeController::Push() const {
  const float sideways = cohort::Is(cohort::kOldControl) ? 1.5f : 2.5f;
  const Vector3 force{sideways * dir.x, dir.y, 0};
  return force * ((0.5f + 3 * extraForce) * totalMass * kPush * lengthK);
}

// The wobble is along world z, not along the parts' own axes.
void SnakeController::RefreshTube(float wobble, float phase) {
  Spline* spline = BodySpline();
  if (!spline) return;
  const int count = std::min<int>(segments, static_cast<int>(elements.size()));
  const int pointCount = spline->PointCount();
  auto place = [&](int index, Vector3 at, float dz) {
    if (index >= pointCount) return;
    at.z += dz;
    spline->SetPointPosition(index, at);
  };
  for (int i = 0; i < count; ++i) {
    Segment* s = elements[static_cast<size_t>(i)].Get();
    if (!s) continue;
    const Transform& segT = s->GetTransform();
    const float dz = wobble * std::sin(static_cast<float>(i) * kPi / 4 + phase);
    if (i == 0) place(0, GetTransform().Position(), wobble * std::sin(phase));
    place(i + 1, segT.Position(), dz);
    if (i == count - 1) place(i + 2, segT.Position() - segT.Up() * kSpacing, dz);
  }
}

// The head model turns over while the body's front points backwards.
void SnakeController::FlipHead() {
  Segment* first = elements.empty() ? nullptr : elements[0].Get();
  if (!first || Object().ChildCount() == 0) return;
  const Quaternion target =
      first->GetTransform().Up().x < -0.1f ? Quaternion::Euler(180, 0, 0) : Quaternion::Identity();
  Transform& holder = Object().Child(0).GetTransform();
  holder.SetLocalRotation(Slerp(holder.LocalRotation(), target, 8 * Clock::StepTime()));
}

}  // namespace snake
