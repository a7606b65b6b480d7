#include "snake/snake_controller_vertical.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "flow/level_type.h"
#include "level/collision_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/math/functions.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"

namespace snake {

void SnakeControllerVertical::DeclareFields(Fields<SnakeControllerVertical>& f) {
  f.Field("headHolder", &SnakeControllerVertical::headHolder)
      .Field("segments", &SnakeControllerVertical::segments)
      .Field("segment", &SnakeControllerVertical::segment)
      .Field("segmentWings", &SnakeControllerVertical::segmentWings)
      .Field("splineSlice", &SnakeControllerVertical::splineSlice)
      .Field("camShift", &SnakeControllerVertical::camShift)
      .Field("center", &SnakeControllerVertical::center)
      .Field("freq", &SnakeControllerVertical::freq)
      .Field("magn", &SnakeControllerVertical::magn)
      .Field("startP", &SnakeControllerVertical::startP)
      .Field("prepreLastP", &SnakeControllerVertical::prepreLastP)
      .Field("preLastP", &SnakeControllerVertical::preLastP)
      .Field("lastP", &SnakeControllerVertical::lastP)
      .Field("radiusNormal", &SnakeControllerVertical::radiusNormal)
      .Field("heightNormal", &SnakeControllerVertical::heightNormal)
      .Field("radiusEnd", &SnakeControllerVertical::radiusEnd)
      .Field("heightEnd", &SnakeControllerVertical::heightEnd)
      .Field("headMass", &SnakeControllerVertical::headMass)
      .Field("lType", &SnakeControllerVertical::lType)
      .Field("isDead", &SnakeControllerVertical::isDead)
      .Field("movementStarted", &SnakeControllerVertical::movementStarted)
      .Field("totalMass", &SnakeControllerVertical::totalMass)
      .Field("extraForce", &SnakeControllerVertical::extraForce)
      .Field("lengthK", &SnakeControllerVertical::lengthK)
      .Field("axis", &SnakeControllerVertical::axis)
      .Field("dir", &SnakeControllerVertical::dir)
      .Field("distance", &SnakeControllerVertical::distance)
      .Field("prevPos", &SnakeControllerVertical::prevPos)
      .Field("trg", &SnakeControllerVertical::trg)
      .Field("vibrate", &SnakeControllerVertical::vibrate)
      .Field("currentlyRemovingId", &SnakeControllerVertical::currentlyRemovingId)
      .Field("v", &SnakeControllerVertical::v)
      .Field("waitingToRemove", &SnakeControllerVertical::waitingToRemove)
      .Field("prevTouchPos", &SnakeControllerVertical::prevTouchPos)
      .Field("lrValue", &SnakeControllerVertical::lrValue)
      .Field("endLevelY", &SnakeControllerVertical::endLevelY)
      .Field("endLevelTimeStep", &SnakeControllerVertical::endLevelTimeStep)
      .Field("endLevelTimer", &SnakeControllerVertical::endLevelTimer)
      .Field("elements", &SnakeControllerVertical::elements);
}

void SnakeControllerVertical::OnCreate() {
  mainCamera = Camera::Main();
  RB = GetComponent<RigidBody>();
  if (!audioSource.Get()) audioSource = GetComponent<AudioSource>();
  if (RigidBody* rb = RB.Get()) rb->mass = headMass;
  splT = FindBodyTube(GetScene());
}

// The scene's body tube: the first tube that belongs neither to the horizontal snake (which keeps
// its own under its object) nor to a cut-off tail.
TubeGenerator* SnakeControllerVertical::FindBodyTube(Scene& scene) {
  for (Component* c : scene.AllComponents()) {
    auto* tube = dynamic_cast<TubeGenerator*>(c);
    if (!tube || !tube->IsActiveAndEnabled()) continue;
    if (tube->Object().GetComponentInParent<SnakeController>()) continue;
    if (tube->Object().Layer() == layers::kCutTail) continue;
    return tube;
  }
  return nullptr;
}

void SnakeControllerVertical::OnStart() { trg = GetTransform().Position(); }

void SnakeControllerVertical::InitializeSnake(bool updateCam) {
  for (auto& e : elements)
    if (SegmentVertical* s = e.Get()) GetScene().Destroy(s->Object());
  elements.clear();
  segments = std::max(segments, 1);
  points.assign(static_cast<size_t>(segments) + 2, SplinePoint{});
  LC = Singleton<LevelController>::Instance();
  Transform& headT = GetTransform();
  prevPos = headT.Position();

  for (int i = 0; i < segments; ++i) {
    const int k = i + 1;
    const TemplateRef& templ = i == 0 && segmentWings.IsSet() ? segmentWings : segment;
    Vector3 at = headT.Position() - headT.Right() * 0.2f * static_cast<float>(k);
    SceneObject& obj = Spawn(templ, at, Content::TemplateRotation(segment));
    obj.SetName(std::to_string(k));
    SegmentVertical* seg = obj.GetComponent<SegmentVertical>();
    if (!seg) continue;  // a template without its segment component is a content fault
    seg->SC = this;
    seg->id = k;
    isTouching.push_back(false);
    if (CharacterJoint* joint = seg->joint.Get()) {
      if (i > 0) {
        joint->connectedBody = elements[static_cast<size_t>(i - 1)]->RB;
      } else {
        joint->Connect(RB.Get(), Vector3{0, 0, 0});
      }
    }
    if (i == 0) points[0] = SplinePoint(headT.Position() + Vector3::Up() * 0.1f, startP);
    Transform& segT = obj.GetTransform();
    points[static_cast<size_t>(k)] = SplinePoint(segT.Position());
    points[static_cast<size_t>(i)].normal = {0, 0, 1};
    if (i == segments - 2) points[static_cast<size_t>(k)].size = prepreLastP;
    if (i == segments - 1) {
      points[static_cast<size_t>(k)].size = preLastP;
      points[static_cast<size_t>(k)].normal = {0, 0, 1};
      points[static_cast<size_t>(k) + 1] = SplinePoint(segT.Position() - segT.Up() * 0.2f, lastP);
      if (CapsuleCollider* capsule = seg->capsuleCollider.Get()) {
        capsule->radius = radiusEnd;
        capsule->height = heightEnd;
      }
      if (RigidBody* rb = seg->RB.Get()) rb->mass = 0.5f;
    }
    elements.emplace_back(seg);
  }

  if (Spline* spline = BodySpline()) spline->SetPoints(points, SplineSpace::World);
  if (TubeGenerator* tube = splT.Get()) {
    tube->SetTextureScale({1, static_cast<float>(segments) / 3.0f});
  }
  StartRoutine(ClearHeadTouchFlag());
  StartRoutine(HapticRoutine());
  lengthK = std::pow(0.995f, static_cast<float>(segments));
  if (!cohort::Is(cohort::kOldControl)) {
    SpreadMasses();
    headMass = 0.5f;
    if (RigidBody* rb = RB.Get()) rb->mass = 0.5f;
  }
  if (LevelType* marker = GetScene().FindFirst<LevelType>()) lType = marker->type;
  if (updateCam) TeleportCamera();
}

void SnakeControllerVertical::SpreadMasses() {
  float each = 7.0f / static_cast<float>(segments + 1);
  for (auto& e : elements)
    if (SegmentVertical* s = e.Get())
      if (RigidBody* rb = s->RB.Get()) rb->mass = each;
}

void SnakeControllerVertical::TeleportCamera() {
  Camera* cam = mainCamera.Get();
  if (!cam) return;
  cam->fieldOfView = static_cast<float>(std::min(segments, 16) + 48);
  if (lType == 0) cam->GetTransform().SetPosition(GetTransform().Position() + camShift);
}

void SnakeControllerVertical::RefreshTube() {
  Spline* body = BodySpline();
  if (!body || elements.empty()) return;
  Spline& spline = *body;
  float m = magn * std::min(static_cast<float>(segments) / 10.0f, 1.0f);
  if (lType == 2) m *= 0.25f;
  const float phase = distance * freq;
  if (SceneObject* holder = headHolder.Get()) holder->GetTransform().SetLocalPosition({-0.232f, 0, 4 * m * std::sin(phase)});
  const Transform& headT = GetTransform();
  const int count = std::min<int>(segments, static_cast<int>(elements.size()));
  for (int i = 0; i < count; ++i) {
    SegmentVertical* s = elements[static_cast<size_t>(i)].Get();
    if (!s) continue;
    const Transform& segT = s->GetTransform();
    const float wobble = std::sin(static_cast<float>(i) * kPi / 4 + phase) * m;
    if (i == 0) spline.SetPointPosition(0, headT.Position() + headT.Forward() * std::sin(phase) * m);
    spline.SetPointPosition(i + 1, segT.Position() + segT.Forward() * wobble);
    if (i == count - 1) {
      Vector3 tip = segT.Position() - segT.Up() * 0.2f;
      tip.z += wobble;
      spline.SetPointPosition(i + 2, tip);
    }
  }
  // Flip the head when the body's front points backwards.
  if (SceneObject* holder = headHolder.Get()) {
    SegmentVertical* first = elements[0].Get();
    float c = first ? first->GetTransform().Up().x : 0.0f;
    if (lType == 1) {
      Camera* cam = mainCamera.Get();
      Transform* rig = cam ? cam->GetTransform().Parent() : nullptr;
      if (rig) c *= Sign(rig->Right().x);
    }
    Quaternion target = c < -0.1f ? Quaternion::Euler(180, 0, 0) : Quaternion::Identity();
    Transform& ht = holder->GetTransform();
    ht.SetLocalRotation(Slerp(ht.LocalRotation(), target, 8 * Clock::StepTime()));
  }
}

Spline* SnakeControllerVertical::BodySpline() const {
  TubeGenerator* tube = splT.Get();
  return tube ? tube->GetSpline() : nullptr;
}

Routine SnakeControllerVertical::ClearHeadTouchFlag() {
  for (;;) {
    co_await Frames{3};
    if (!isTouching.empty()) isTouching[0] = false;
  }
}

}  // namespace snake
