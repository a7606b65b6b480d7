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

Vector3 Blend(Vector3 from, Vector3 to, float t) { return Lerp(from, to, t); }

}  // namespace

void SnakeControllerVertical::OnFrame() {
  const float dt = Clock::FrameTime();
  Transform& head = GetTransform();
  LevelController* lc = LC.Get();
  Camera* cam = mainCamera.Get();

  if (cam) cam->fieldOfView = Lerp(cam->fieldOfView, static_cast<float>(std::min(segments, 16) + 48), dt);
  const Vector3 goal = head.Position() + camShift;
  if (TouchBeganThisFrame())
    if (RigidBody* rb = RB.Get()) rb->isKinematic = false;

  if (cam) {
    Transform& ct = cam->GetTransform();
    Vector3 p = ct.Position();
    switch (lType) {
      case 0:
        ct.SetEulerAngles({10, 30, 0});
        p = Blend(p, {goal.x, p.y, p.z}, 3 * dt);
        p = Blend(p, {p.x, goal.y, goal.z}, dt);
        ct.SetPosition(p);
        FlattenHead(head, false);
        break;
      case 1: {
        ct.SetPosition(Blend(p, {p.x, goal.y - 0.25f, p.z}, dt));
        ct.SetLocalEulerAngles({10, 0, 0});
        if (Transform* rig = ct.Parent()) {
          Vector3 look = center - head.Position();
          look.y = 0;
          rig->SetRotation(Slerp(rig->Rotation(), FacingRotation(look, Vector3::Up()), 3 * dt));
        }
        FlattenHead(head, true);
        break;
      }
      case 2:
        ct.SetRotation(Slerp(ct.Rotation(), Quaternion::Euler(33, 80, 0), dt));
        p = Blend(p, {p.x, head.Position().y + 4, -0.9f}, 0.75f * dt);
        p = Blend(p, {head.Position().x - 5, p.y, p.z}, 3 * dt);
        ct.SetPosition(p);
        FlattenHead(head, false);
        break;
      default:
        break;
    }
  }

  if (lType == 2 && !isDead) {
    if (TouchBeganThisFrame()) prevTouchPos = RoundHalfEven(PointerX());
    if (AnyTouchDown()) {
      int x = RoundHalfEven(PointerX());
      lrValue -= static_cast<float>(x - prevTouchPos) * 3.0f / static_cast<float>(std::max(Input::ScreenWidth(), 1));
      prevTouchPos = x;
    }
    lrValue = Clamp(lrValue, -1.0f, 1.0f);
  }

  axis = lc && lc->levelFinished ? Vector2{} : Vector2{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  if (axis.Length() > 0 && !movementStarted) {
    movementStarted = true;
    if (lc) lc->StartLevel();
  }
  if (!lc || !lc->levelStarted || lc->levelFinished) return;

  if (cohort::Is(cohort::kOldControl)) totalMass = static_cast<float>(segments - 1) + headMass * 0.5f;
  else totalMass = 7.0f * static_cast<float>(segments - 1) / static_cast<float>(segments + 1) + 1;

  // Which of the head and the front segments (all but the last) touch something.
  int touching = 0, first = 1000;
  float share = 0;
  for (int i = 0; i <= segments - 2 && i < static_cast<int>(isTouching.size()); ++i) {
    if (!isTouching[static_cast<size_t>(i)]) continue;
    ++touching;
    share += 1.0f / static_cast<float>(segments);
    first = std::min(first, i);
  }
  if (extraForce < share) extraForce += dt * static_cast<float>(touching) * 0.5f;
  else if (extraForce > 0) extraForce *= 0.75f;
  vibrate = 0.75f * static_cast<float>(segments - 1) < static_cast<float>(first);

  Vector3 d = head.Position() - prevPos;
  d.y *= 0.5f;
  distance += d.Length();
  prevPos = head.Position();

  if (head.Position().y < -1 && !isDead) Death(true);
  if (RigidBody* rb = RB.Get()) rb->drag = axis.Length() > 0 ? 5.0f : 1.0f;
}

void SnakeControllerVertical::OnPhysicsStep() {
  RigidBody* rb = RB.Get();
  if (!rb) return;
  const float step = Clock::StepTime();
  Transform& head = GetTransform();
  const Vector3 vel = rb->Velocity();

  dir = axis;
  if (lType == 1) {
    float s = vel.x * vel.x + vel.z * vel.z;
    if (s > 2) dir.x /= s * s;
  } else if (std::abs(vel.x) > 1) {
    dir.x /= std::pow(std::abs(vel.x), 3.0f);
  }
  // Pushing the way the head already moves fast is weakened; pushing against it is not.
  if (vel.y > 1) dir.y = std::min(dir.y / std::abs(vel.y), dir.y);
  if (vel.y < -1) dir.y = std::max(dir.y / std::abs(vel.y), dir.y);

  Vector3 force{1.5f * dir.x, dir.y, 0};
  Camera* cam = mainCamera.Get();
  Transform* rig = cam ? cam->GetTransform().Parent() : nullptr;
  if (lType == 1) {
    Vector3 r = head.Right();
    Vector3 rigRight = rig ? rig->Right() : Vector3::Right();
    Vector3 u = Vector3{Sign(rigRight.x) * std::abs(r.x), 0, Sign(rigRight.z) * std::abs(r.z)}.Normalized();
    force = {u.x * dir.x * 2.5f, dir.y, u.z * dir.x * 2.5f};
    float rr = Dot(r, r);
    Vector3 projection = rr > 0 ? r * (Dot(force, r) / rr) : Vector3{};
    if (Dot(r, projection) < 0) force -= projection * 0.9f;
  }

  if (lType != 2) {
    const float g = -Physics::Gravity().y;
    Vector3 push = cohort::Is(cohort::kOldControl)
                       ? force * (0.45f + 3 * extraForce)
                       : Vector3{1.1f * force.x, force.y, 1.1f * force.z} * (0.5f + 3 * extraForce);
    rb->AddForce(push * totalMass * g * lengthK, ForceMode::Force);
  } else if (!isDead) {
    // The end run: forward on its own, sideways to the chosen lane, at the run's height.
    float a = std::abs(vel.x) <= 3 ? 1.0f : 1.0f / std::pow(std::abs(vel.x), 3.0f);
    rb->SetVelocity({vel.x, vel.y, (0.8f * lrValue - head.Position().z) / (6 * step)});
    rb->AddForce({6 * a, endLevelY - head.Position().y, 0}, ForceMode::VelocityChange);
    head.SetLocalRotation(Quaternion::Identity());
  }

  RefreshTube();
  PushSegments();

  if (lType == 0) {
    Vector3 p = head.Position();
    trg = {p.x, p.y, Lerp(trg.z, 0.15f * head.Up().y, 0.1f)};
    rb->MovePosition(trg);
  } else if (lType == 1) {
    Vector3 p = head.Position();
    rb->AddForce((Vector3{center.x, p.y, center.z} - p) * step * 10, ForceMode::VelocityChange);
    float angle = AngleAround({0, 0, center.z}, {center.x - p.x, 0, center.z - p.z}, Vector3::Up());
    Vector3 e = head.EulerAngles();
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
