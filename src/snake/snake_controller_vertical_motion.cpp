// Steering and motion of the vertical snake. Every frame: camera, the first touch, the lane drag
// of the end run, the joystick, the level start and the bookkeeping the forces need. Every physics
// step: the push on the head from the joystick, the mass, the length and the ground contact; the
// tube following the body; the segments held to the course's plane; the head's depth correction.
#include <algorithm>
#include <cmath>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/math/functions.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"

namespace snake {
namespace {

// The first touch began this frame, or the primary mouse button went down.
bool TouchBeganThisFrame() {
  bool touchBegan = Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
  return touchBegan || Input::GetMouseButtonDown(0);
}

bool AnyTouchDown() {
  for (const Touch& t : Input::Touches())
    if (t.phase != TouchPhase::Ended) return true;
  return Input::GetMouseButton(0);
}

float PointerX() {
  if (Input::TouchCount() > 0) return Input::GetTouch(0).position.x;
  return Input::MousePosition().x;
}

// Keeps only the rotation about z (level kinds 0 and 2), or about y and z (kind 1).
void FlattenHead(Transform& head, bool keepY) {
  Vector3 e = head.LocalEulerAngles();
  head.SetLocalEulerAngles({0, keepY ? e.y : 0, e.z});
}

constexpr float kFallY = -1;
constexpr float kSteerDrag = 5, kIdleDrag = 1;

}  // namespace

void SnakeControllerVertical::OnFrame() {
  const float dt = Clock::FrameTime();
  ReleaseHeadOnTouch();
  FollowWithCamera(dt);
  DragLane();
  ReadJoystick();
  if (LevelRunning()) KeepBookkeeping(dt);
}

void SnakeControllerVertical::ReleaseHeadOnTouch() {
  if (!TouchBeganThisFrame()) return;
  if (RigidBody* rb = RB.Get()) rb->isKinematic = false;
}

// The field of view widens with the length (up to 16 segments); each level kind follows the head
// its own way and keeps the head upright in its own way.
void SnakeControllerVertical::FollowWithCamera(float dt) {
  Camera* cam = mainCamera.Get();
  if (!cam) return;
  cam->fieldOfView = Lerp(cam->fieldOfView, static_cast<float>(std::min(segments, 16) + 48), dt);
  switch (lType) {
    case 0: FollowFlatCourse(*cam, dt); break;
    case 1: FollowWindingCourse(*cam, dt); break;
    case 2: FollowEndRun(*cam, dt); break;
    default: break;
  }
}

void SnakeControllerVertical::FollowFlatCourse(Camera& cam, float dt) {
  Transform& head = GetTransform();
  const Vector3 goal = head.Position() + camShift;
  Transform& ct = cam.GetTransform();
  Vector3 p = ct.Position();
  ct.SetEulerAngles({10, 30, 0});
  p = Lerp(p, {goal.x, p.y, p.z}, 3 * dt);
  p = Lerp(p, {p.x, goal.y, goal.z}, dt);
  ct.SetPosition(p);
  FlattenHead(head, false);
}

// The camera rises with the head and its rig turns to look at the course's axis past the head.
void SnakeControllerVertical::FollowWindingCourse(Camera& cam, float dt) {
  Transform& head = GetTransform();
  const Vector3 goal = head.Position() + camShift;
  Transform& ct = cam.GetTransform();
  const Vector3 p = ct.Position();
  ct.SetPosition(Lerp(p, {p.x, goal.y - 0.25f, p.z}, dt));
  ct.SetLocalEulerAngles({10, 0, 0});
  if (Transform* rig = ct.Parent()) {
    Vector3 look = center - head.Position();
    look.y = 0;
    rig->SetRotation(Slerp(rig->Rotation(), FacingRotation(look, Vector3::Up()), 3 * dt));
  }
  FlattenHead(head, true);
}

// From behind and above, looking along the run.
void SnakeControllerVertical::FollowEndRun(Camera& cam, float dt) {
  Transform& head = GetTransform();
  Transform& ct = cam.GetTransform();
  Vector3 p = ct.Position();
  ct.SetRotation(Slerp(ct.Rotation(), Quaternion::Euler(33, 80, 0), dt));
  p = Lerp(p, {p.x, head.Position().y + 4, -0.9f}, 0.75f * dt);
  p = Lerp(p, {head.Position().x - 5, p.y, p.z}, 3 * dt);
  ct.SetPosition(p);
  FlattenHead(head, false);
}

// In the end run a sideways drag chooses the lane: dragging right lowers lrValue.
void SnakeControllerVertical::DragLane() {
  if (lType != 2 || isDead) return;
  if (TouchBeganThisFrame()) prevTouchPos = RoundHalfEven(PointerX());
  if (AnyTouchDown()) {
    const int x = RoundHalfEven(PointerX());
    lrValue -= static_cast<float>(x - prevTouchPos) * 3.0f / static_cast<float>(std::max(Input::ScreenWidth(), 1));
    prevTouchPos = x;
  }
  lrValue = Clamp(lrValue, -1.0f, 1.0f);
}

void SnakeControllerVertical::ReadJoystick() {
  LevelController* lc = LC.Get();
  axis = lc && lc->levelFinished ? Vector2{} : Vector2{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  if (axis.Length() > 0 && !movementStarted) {
    movementStarted = true;
    if (lc) lc->StartLevel();
  }
}

bool SnakeControllerVertical::LevelRunning() const {
  const LevelController* lc = LC.Get();
  return lc && lc->levelStarted && !lc->levelFinished;
}

void SnakeControllerVertical::KeepBookkeeping(float dt) {
  if (cohort::Is(cohort::kOldControl)) totalMass = static_cast<float>(segments - 1) + headMass * 0.5f;
  else totalMass = kBodyMass * static_cast<float>(segments - 1) / static_cast<float>(segments + 1) + 1;
  ScanContacts(dt);
  TrackDistance();
  if (GetTransform().Position().y < kFallY && !isDead) Death(true);
  if (RigidBody* rb = RB.Get()) rb->drag = axis.Length() > 0 ? kSteerDrag : kIdleDrag;
}

void SnakeControllerVertical::OnPhysicsStep() {
  RigidBody* rb = RB.Get();
  if (!rb) return;
  const Vector3 velocity = rb->Velocity();
  dir = DampedDirection(velocity);
  PushHead(*rb, velocity);
  RefreshTube();
  PushSegments();
  CorrectHead(*rb);
}

// Pushing the way the head already moves fast is weakened; pushing against it is not.
Vector2 SnakeControllerVertical::DampedDirection(Vector3 vel) const {
  Vector2 d = axis;
  if (lType == 1) {
    const float s = vel.x * vel.x + vel.z * vel.z;
    if (s > 2) d.x /= s * s;
  } else if (std::abs(vel.x) > 1) {
    d.x /= std::pow(std::abs(vel.x), 3.0f);
  }
  if (vel.y > 1) d.y = std::min(d.y / std::abs(vel.y), d.y);
  if (vel.y < -1) d.y = std::max(d.y / std::abs(vel.y), d.y);
  return d;
}

// On a winding course sideways input pushes along the course as the camera rig sees it, and most
// of a push backwards along the head's right is taken away.
Vector3 SnakeControllerVertical::PushDirection() const {
  if (lType != 1) return {1.5f * dir.x, dir.y, 0};
  Camera* cam = mainCamera.Get();
  Transform* rig = cam ? cam->GetTransform().Parent() : nullptr;
  const Vector3 r = GetTransform().Right();
  const Vector3 rigRight = rig ? rig->Right() : Vector3::Right();
  const Vector3 u = Vector3{Sign(rigRight.x) * std::abs(r.x), 0, Sign(rigRight.z) * std::abs(r.z)}.Normalized();
  Vector3 force{u.x * dir.x * 2.5f, dir.y, u.z * dir.x * 2.5f};
  const float rr = Dot(r, r);
  const Vector3 projection = rr > 0 ? r * (Dot(force, r) / rr) : Vector3{};
  if (Dot(r, projection) < 0) force -= projection * 0.9f;
  return force;
}

void SnakeControllerVertical::PushHead(RigidBody& rb, Vector3 vel) {
  Transform& head = GetTransform();
  if (lType != 2) {
    const Vector3 force = PushDirection();
    const float g = -Physics::Gravity().y;
    const Vector3 push = cohort::Is(cohort::kOldControl)
                             ? force * (0.45f + 3 * extraForce)
                             : Vector3{1.1f * force.x, force.y, 1.1f * force.z} * (0.5f + 3 * extraForce);
    rb.AddForce(push * totalMass * g * lengthK, ForceMode::Force);
  } else if (!isDead) {
    // The end run: forward on its own, sideways to the chosen lane, at the run's height.
    const float step = Clock::StepTime();
    const float a = std::abs(vel.x) <= 3 ? 1.0f : 1.0f / std::pow(std::abs(vel.x), 3.0f);
    rb.SetVelocity({vel.x, vel.y, (0.8f * lrValue - head.Position().z) / (6 * step)});
    rb.AddForce({6 * a, endLevelY - head.Position().y, 0}, ForceMode::VelocityChange);
    head.SetLocalRotation(Quaternion::Identity());
  }
}

// A flat course eases the head's depth back to the course's plane; a winding one draws it towards
// the axis's distance and turns it along the course.
void SnakeControllerVertical::CorrectHead(RigidBody& rb) {
  Transform& head = GetTransform();
  const Vector3 p = head.Position();
  if (lType == 0) {
    trg = {p.x, p.y, Lerp(trg.z, 0.15f * head.Up().y, 0.1f)};
    rb.MovePosition(trg);
  } else if (lType == 1) {
    const float step = Clock::StepTime();
    rb.AddForce((Vector3{center.x, p.y, center.z} - p) * step * 10, ForceMode::VelocityChange);
    const float angle = AngleAround({0, 0, center.z}, {center.x - p.x, 0, center.z - p.z}, Vector3::Up());
    const Vector3 e = head.EulerAngles();
    head.SetRotation(Slerp(head.Rotation(), Quaternion::Euler(e.x, angle, e.z), 15 * step));
  }
}

// Kind 0 pulls every segment back to the course's plane; kind 1 draws the last two towards the
// axis; the end run leaves them to the joints.
void SnakeControllerVertical::PushSegments() {
  const float step = Clock::StepTime();
  const int count = std::min<int>(segments, static_cast<int>(elements.size()));
  for (int i = 0; i < count; ++i) {
    SegmentVertical* s = elements[static_cast<size_t>(i)].Get();
    RigidBody* body = s ? s->RB.Get() : nullptr;
    if (!body) continue;
    const Transform& t = s->GetTransform();
    if (lType == 0) {
      body->AddForce({0, 0, -20 * (t.Position().z - 0.1f * t.Up().x)}, ForceMode::Force);
    } else if (lType == 1 && i > segments - 3) {
      Vector3 p = t.Position();
      body->AddForce((Vector3{center.x, p.y, center.z} - p) * step * 4, ForceMode::VelocityChange);
    }
  }
}

}  // namespace snake
