/*
 * Sets the vertical snake up and keeps its visible body on the physical one. Creation caches the
 * camera, the rigid body and the scene's tube, and InitializeSnake then builds the body, reads the
 * level kind and may place the camera, so it relies on creation having run. From then on each
 * physics step goes through RefreshTube, which lays the spline points over head and segments and
 * finishes by turning the head model. The level kind in lType is shared with the steering and
 * contact code, and the gate changes it to 2 during play.
 */
#include "snake/snake_controller_vertical.h"

#include <algorithm>
#include <cmath>

#include "flow/cohort.h"
#include "flow/level_type.h"
#include "food/wings_segment.h"
#include "level/collision_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/clock.h"
#include "platform/math/functions.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"

namespace snake {

void SnakeControllerVertical::DeclareFields(Fields<SnakeControllerVertical>& f) {
  DeclareBodyFields(f);
  // splT and mainCamera are left out of this list because OnCreate looks them up in the scene.
  f.Field("headHolder", &SnakeControllerVertical::headHolder)
      .Field("camShift", &SnakeControllerVertical::camShift)
      .Field("center", &SnakeControllerVertical::center)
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
      .Field("trg", &SnakeControllerVertical::trg)
      .Field("prevTouchPos", &SnakeControllerVertical::prevTouchPos)
      .Field("lrValue", &SnakeControllerVertical::lrValue)
      .Field("endLevelY", &SnakeControllerVertical::endLevelY)
      .Field("endLevelTimeStep", &SnakeControllerVertical::endLevelTimeStep)
      .Field("endLevelTimer", &SnakeControllerVertical::endLevelTimer);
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
  // The first match in the scene's order wins. With none, BodySpline returns null and RefreshTube
  // leaves early.
  for (Component* c : scene.AllComponents()) {
    auto* tube = dynamic_cast<TubeGenerator*>(c);
    if (!tube || !tube->IsActiveAndEnabled()) continue;
    if (tube->Object().GetComponentInParent<SnakeController>()) continue;
    if (tube->Object().Layer() == layers::kCutTail) continue;
    return tube;
  }
  return nullptr;
}

// CorrectHead eases trg.z by a tenth per physics step, so starting from the head's own position
// avoids a pull from depth 0.
void SnakeControllerVertical::OnStart() { trg = GetTransform().Position(); }

void SnakeControllerVertical::InitializeSnake(bool updateCam) {
  BuildBody();
  if (!cohort::Is(cohort::kOldControl)) headMass = kPlayHeadMass;
  // Without a marker lType keeps its value. This comes before TeleportCamera, which moves the
  // camera only for kind 0.
  if (LevelType* marker = GetScene().FindFirst<LevelType>()) lType = marker->type;
  if (updateCam) TeleportCamera();
}

SnakeControllerVertical::BodyShape SnakeControllerVertical::Shape() const {
  // The eating and settling routines return the end points to these same four sizes.
  return {.headTip = startP, .prepreLast = prepreLastP, .preLast = preLastP, .tailTip = lastP,
          .headTipLift = kHeadTipLift, .endRadius = radiusEnd, .endHeight = heightEnd};
}

void SnakeControllerVertical::TeleportCamera() {
  Camera* cam = mainCamera.Get();
  if (!cam) return;
  // The same target FollowWithCamera eases to, so the view does not zoom at the start: 5 segments
  // give 53, and 16 or more give 64.
  cam->fieldOfView = static_cast<float>(std::min(segments, 16) + 48);
  if (lType == 0) cam->GetTransform().SetPosition(GetTransform().Position() + camShift);
}

// The wobble swings each part along its own forward axis, a quarter as far in the end run.
void SnakeControllerVertical::RefreshTube() {
  Spline* spline = BodySpline();
  if (!spline || elements.empty()) return;
  // The swing grows with length up to ten segments: 5 give half of magn, 10 or more all of it.
  float m = magn * std::min(static_cast<float>(segments) / 10.0f, 1.0f);
  if (lType == 2) m *= 0.25f;
  // The phase comes from distance, not time, so the wave stands still when the snake does.
  const float phase = distance * freq;
  if (SceneObject* holder = headHolder.Get()) holder->GetTransform().SetLocalPosition({kHeadHolderX, 0, 4 * m * std::sin(phase)});
  const Transform& headT = GetTransform();
  const int count = std::min<int>(segments, static_cast<int>(elements.size()));
  for (int i = 0; i < count; ++i) {
    SegmentVertical* s = elements[static_cast<size_t>(i)].Get();
    if (!s) continue;
    const Transform& segT = s->GetTransform();
    // Each segment is an eighth of a turn ahead of the one before, so eight segments span a full
    // wave.
    const float wobble = std::sin(static_cast<float>(i) * kPi / 4 + phase) * m;
    if (i == 0) spline->SetPointPosition(0, headT.Position() + headT.Forward() * std::sin(phase) * m);
    spline->SetPointPosition(i + 1, segT.Position() + segT.Forward() * wobble);
    // The spline has two points more than there are segments: with 5, point 0 is the head, 1 to 5
    // the segments and 6 this tip, one spacing behind the last.
    if (i == count - 1) {
      Vector3 tip = segT.Position() - segT.Up() * kSpacing;
      tip.z += wobble;
      spline->SetPointPosition(i + 2, tip);
    }
  }
  FlipHead();
}

// The head model turns over while the body's front points backwards (as the camera sees it on a
// winding course).
void SnakeControllerVertical::FlipHead() {
  SceneObject* holder = headHolder.Get();
  if (!holder || elements.empty()) return;
  SegmentVertical* first = elements[0].Get();
  // Up points from a segment towards the head, so a negative x means the body's front runs towards
  // negative x.
  float c = first ? first->GetTransform().Up().x : 0.0f;
  if (lType == 1) {
    Camera* cam = mainCamera.Get();
    Transform* rig = cam ? cam->GetTransform().Parent() : nullptr;
    // A rig facing the other way mirrors left and right: -0.5 becomes 0.5 and the head stays
    // upright.
    if (rig) c *= Sign(rig->Right().x);
  }
  // The -0.1 margin keeps a nearly vertical front from turning the head.
  const Quaternion target = c < -0.1f ? Quaternion::Euler(180, 0, 0) : Quaternion::Identity();
  Transform& ht = holder->GetTransform();
  ht.SetLocalRotation(Slerp(ht.LocalRotation(), target, 8 * Clock::StepTime()));
}

TubeGenerator* SnakeControllerVertical::BodyTube() const { return splT.Get(); }

Spline* SnakeControllerVertical::BodySpline() const {
  TubeGenerator* tube = splT.Get();
  return tube ? tube->GetSpline() : nullptr;
}

}  // namespace snake
