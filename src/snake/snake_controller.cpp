#include "snake/snake_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "food/wings_segment.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "snake/head_model.h"
#include "snake/segment.h"

namespace snake {

namespace {

constexpr float kHeadModelLength = 0.4f;
constexpr float kStartHeadMass = 2, kPlayHeadMass = 0.5f;
constexpr float kLastMass = 0.5f;

}  // namespace

void SnakeController::DeclareFields(Fields<SnakeController>& f) {
  f.Field("segments", &SnakeController::segments)
      .Field("segment", &SnakeController::segment)
      .Field("segmentWings", &SnakeController::segmentWings)
      .Field("splineSlice", &SnakeController::splineSlice)
      .Field("splT", &SnakeController::splT)
      .Field("camShift", &SnakeController::camShift)
      .Field("elements", &SnakeController::elements)
      .Field("axis", &SnakeController::axis)
      .Field("dir", &SnakeController::dir)
      .Field("totalMass", &SnakeController::totalMass)
      .Field("extraForce", &SnakeController::extraForce)
      .Field("lengthK", &SnakeController::lengthK)
      .Field("currentlyRemovingId", &SnakeController::currentlyRemovingId)
      .Field("v", &SnakeController::v)
      .Field("waitingToRemove", &SnakeController::waitingToRemove)
      .Field("vibrate", &SnakeController::vibrate)
      .Field("movementStarted", &SnakeController::movementStarted)
      .Field("isDead", &SnakeController::isDead)
      .Field("wingsSegment", &SnakeController::wingsSegment)
      .Field("distance", &SnakeController::distance)
      .Field("prevPos", &SnakeController::prevPos)
      .Field("freq", &SnakeController::freq)
      .Field("magn", &SnakeController::magn);
}

void SnakeController::OnCreate() {
  RB = GetComponent<RigidBody>();
  if (RigidBody* rb = RB.Get()) rb->mass = kStartHeadMass;
  if (SceneObject* tube = splT.Get()) {
    splTC = tube->GetComponent<Spline>();
    splTTG = tube->GetComponent<TubeGenerator>();
  }
  audioSource = GetComponent<AudioSource>();
  mainCam = Camera::Main(GetScene());
  if (MeshRenderer* model = HeadModelRenderer(); model && model->mesh.empty() && !model->Mesh())
    model->SetMesh(MakeHeadModelMesh(kHeadModelLength));
}

Spline* SnakeController::BodySpline() const { return splTC.Get(); }

MeshRenderer* SnakeController::HeadModelRenderer() const {
  SceneObject& self = Object();
  if (self.ChildCount() == 0) return nullptr;
  SceneObject& holder = self.Child(0);
  if (holder.ChildCount() == 0) return nullptr;
  return holder.Child(0).GetComponent<MeshRenderer>();
}

void SnakeController::InitializeSnake(bool updateCam, bool freeze) {
  for (auto& e : elements)
    if (Segment* s = e.Get()) GetScene().Destroy(s->Object());
  elements.clear();
  segments = std::max(segments, 1);
  points.assign(static_cast<size_t>(segments) + 2, SplinePoint{});
  LC = Singleton<LevelController>::Instance();
  Transform& headT = GetTransform();
  prevPos = headT.Position();
  const Quaternion segmentRotation = Content::TemplateRotation(segment);
  DetachTube();

  for (int i = 0; i < segments; ++i) {
    const int k = i + 1;
    const TemplateRef& templ = i == 0 && segmentWings.IsSet() ? segmentWings : segment;
    SceneObject& obj = Spawn(templ, headT.Position() - headT.Right() * (kSpacing * static_cast<float>(k)), segmentRotation);
    obj.SetName(std::to_string(k));
    Segment* seg = obj.GetComponent<Segment>();
    if (!seg) continue;  // a segment template without its component is a content fault
    seg->SC = this;
    seg->id = k;
    isTouching.push_back(false);
    if (HingeJoint* joint = seg->joint.Get()) {
      if (i > 0) joint->connectedBody = elements[static_cast<size_t>(i - 1)]->RB;
      else joint->Connect(RB.Get(), Vector3{0, 0, 0});
    }
    if (i == 0) {
      wingsSegment = obj.GetComponent<WingsSegment>();
      points[0] = SplinePoint(headT.Position(), kHeadTipSize);
    }
    Transform& segT = obj.GetTransform();
    points[static_cast<size_t>(k)] = SplinePoint(segT.Position());
    points[static_cast<size_t>(i)].normal = {0, 0, 1};
    if (i == segments - 2) points[static_cast<size_t>(k)].size = kPreLastSize;
    if (i == segments - 1) {
      points[static_cast<size_t>(k)].size = kLastSize;
      points[static_cast<size_t>(k)].normal = {0, 0, 1};
      // The tail tip keeps the point constructor's normal.
      points[static_cast<size_t>(k) + 1] = SplinePoint(segT.Position() - segT.Up() * kSpacing, kTailTipSize);
      if (CapsuleCollider* capsule = seg->capsuleCollider.Get()) {
        capsule->height = kEndHeight;
        capsule->radius = kEndRadius;
      }
      if (RigidBody* rb = seg->RB.Get()) rb->mass = kLastMass;
    }
    elements.emplace_back(seg);
  }

  if (Spline* spline = BodySpline()) spline->SetPoints(points, SplineSpace::World);
  SetTextureScale();
  WearEquippedSkin();
  StartRoutine(ClearHeadTouchFlag());
  StartRoutine(HapticRoutine());
  lengthK = std::pow(0.995f, static_cast<float>(segments));
  if (!cohort::Is(cohort::kOldControl)) {
    SpreadMasses();
    if (RigidBody* rb = RB.Get()) rb->mass = kPlayHeadMass;
  }
  // Only the position: the head's rotation keeps whatever freedom its content gives it.
  if (freeze)
    if (RigidBody* rb = RB.Get()) rb->FreezePosition(true);
  if (updateCam) TeleportCamera();
}

// The tube's points are in world space and set every physics step; left under the rolling head it
// would swing round with it between two refreshes. It stays under the head in content, where the
// vertical snake does not take it.
void SnakeController::DetachTube() {
  SceneObject* tube = splT.Get();
  if (!tube || !tube->Parent()) return;
  Transform& t = tube->GetTransform();
  t.Detach();
  t.SetPositionAndRotation({}, Quaternion::Identity());
  t.SetLocalScale({1, 1, 1});
}

void SnakeController::SpreadMasses() {
  const float each = 7.0f / static_cast<float>(segments + 1);
  for (auto& e : elements)
    if (Segment* s = e.Get())
      if (RigidBody* rb = s->RB.Get()) rb->mass = each;
}

void SnakeController::SetTextureScale() {
  if (TubeGenerator* tube = splTTG.Get()) tube->SetTextureScale({1, static_cast<float>(segments) / 3.0f});
}

// No cap on the field of view: a long snake widens the view without limit.
void SnakeController::TeleportCamera() {
  Camera* cam = mainCam.Get();
  if (!cam) return;
  cam->fieldOfView = static_cast<float>(segments + 48);
  cam->GetTransform().SetPosition(GetTransform().Position() + camShift);
}

void SnakeController::WearSkin(const AssetRef& texture, Color colour) {
  if (texture.IsSet()) {
    if (MeshRenderer* body = splT.Get() ? splT->GetComponent<MeshRenderer>() : nullptr)
      if (auto material = body->GetMaterial(0)) material->SetMainTexture(MaterialLibrary::GetTexture(texture.name));
  }
  if (MeshRenderer* model = HeadModelRenderer()) {
    for (int slot : {1, 2})
      if (slot < model->MaterialCount())
        if (auto material = model->GetMaterial(slot)) material->SetMainColor(colour);
  }
}

// A level controller whose skin lists do not reach the equipped skin, or hold no texture for it,
// leaves the tube as it is in content.
void SnakeController::WearEquippedSkin() {
  LevelController* lc = LC.Get();
  const size_t skin = static_cast<size_t>(std::max(LevelController::equippedSkin, 0));
  if (lc && skin < lc->snakeSkins.size() && skin < lc->snakeColors.size() && lc->snakeSkins[skin].IsSet()) {
    WearSkin(lc->snakeSkins[skin], lc->snakeColors[skin]);
    return;
  }
  // No skin content: the head takes the tube's tint.
  if (MeshRenderer* body = splT.Get() ? splT->GetComponent<MeshRenderer>() : nullptr) WearSkin({}, body->color);
}

void SnakeController::RefreshSkinTexture() {
  LevelController* lc = LC.Get();
  const size_t skin = static_cast<size_t>(std::max(LevelController::equippedSkin, 0));
  if (!lc || skin >= lc->snakeSkins.size() || !lc->snakeSkins[skin].IsSet()) return;
  if (MeshRenderer* body = splT.Get() ? splT->GetComponent<MeshRenderer>() : nullptr)
    if (auto material = body->GetMaterial(0))
      material->SetMainTexture(MaterialLibrary::GetTexture(lc->snakeSkins[skin].name));
}

Routine SnakeController::ClearHeadTouchFlag() {
  for (;;) {
    co_await Frames{3};
    if (!isTouching.empty()) isTouching[0] = false;
  }
}

}  // namespace snake
