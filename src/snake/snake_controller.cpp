#include "snake/snake_controller.h"

#include <algorithm>

#include "flow/level_controller.h"
#include "food/wings_segment.h"
#include "platform/audio/audio_source.h"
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
constexpr float kStartHeadMass = 2;

// `texture` on the first material of the renderer on `tube`.
void PutTexture(SceneObject* tube, const AssetRef& texture) {
  if (MeshRenderer* renderer = tube ? tube->GetComponent<MeshRenderer>() : nullptr)
    if (auto material = renderer->GetMaterial(0)) material->SetMainTexture(MaterialLibrary::GetTexture(texture.name));
}

}  // namespace

void SnakeController::DeclareFields(Fields<SnakeController>& f) {
  DeclareBodyFields(f);
  f.Field("splT", &SnakeController::splT).Field("camShift", &SnakeController::camShift);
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

TubeGenerator* SnakeController::BodyTube() const { return splTTG.Get(); }

MeshRenderer* SnakeController::HeadModelRenderer() const {
  SceneObject& self = Object();
  if (self.ChildCount() == 0) return nullptr;
  SceneObject& holder = self.Child(0);
  if (holder.ChildCount() == 0) return nullptr;
  return holder.Child(0).GetComponent<MeshRenderer>();
}

void SnakeController::InitializeSnake(bool updateCam, bool freeze) {
  DetachTube();
  BuildBody();
  WearEquippedSkin();
  // Only the position: the head's rotation keeps whatever freedom its content gives it.
  if (freeze)
    if (RigidBody* rb = RB.Get()) rb->FreezePosition(true);
  if (updateCam) TeleportCamera();
}

SnakeController::BodyShape SnakeController::Shape() const {
  return {.headTip = kHeadTipSize, .prepreLast = kPreLastSize, .preLast = kLastSize, .tailTip = kTailTipSize,
          .headTipLift = 0, .endRadius = kEndRadius, .endHeight = kEndHeight};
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

// No cap on the field of view: a long snake widens the view without limit.
void SnakeController::TeleportCamera() {
  Camera* cam = mainCam.Get();
  if (!cam) return;
  cam->fieldOfView = static_cast<float>(segments + 48);
  cam->GetTransform().SetPosition(GetTransform().Position() + camShift);
}

void SnakeController::WearSkin(const AssetRef& texture, Color colour) {
  if (texture.IsSet()) PutTexture(splT.Get(), texture);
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

const AssetRef* SnakeController::EquippedSkinTexture() const {
  LevelController* lc = LC.Get();
  const size_t skin = static_cast<size_t>(std::max(LevelController::equippedSkin, 0));
  if (!lc || skin >= lc->snakeSkins.size() || !lc->snakeSkins[skin].IsSet()) return nullptr;
  return &lc->snakeSkins[skin];
}

void SnakeController::RefreshSkinTexture() {
  if (const AssetRef* texture = EquippedSkinTexture()) PutTexture(splT.Get(), *texture);
}

void SnakeController::DressCutTail(SceneObject& slice) {
  if (const AssetRef* texture = EquippedSkinTexture()) PutTexture(&slice, *texture);
}

}  // namespace snake
