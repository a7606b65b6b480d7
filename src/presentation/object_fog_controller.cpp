/*
 * Writes one object's fog into its renderer's property block. Enabling takes the look from the
 * material and joins the global controller's list; after that either OnFrame or the global
 * controller calls Show, and disabling undoes both.
 */
#include "presentation/object_fog_controller.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/global_object_fog_controller.h"

namespace snake {

void ObjectFogController::DeclareFields(Fields<ObjectFogController>& f) {
  FogParameters::DeclareFields(f);
  f.Field("renderer", &ObjectFogController::renderer)
      .Field("overridedFromGlobalController", &ObjectFogController::overridedFromGlobalController);
}

void ObjectFogController::TakeOwnRenderer() { renderer = Ref<MeshRenderer>(GetComponent<MeshRenderer>()); }

void ObjectFogController::OnCreate() {
  if (!renderer.Get()) TakeOwnRenderer();
}

void ObjectFogController::OnEnable() {
  if (!renderer.Get()) {
    mpb.Clear();
    TakeOwnRenderer();
  }
  MeshRenderer* r = renderer.Get();
  if (!r) return;
  // Starts from the block the renderer already has, so values set there by others are kept when
  // mpb is written back.
  r->GetPropertyBlock(mpb);
  if (std::shared_ptr<Material> material = r->SharedMaterial(0)) ReadFrom(*material);
  GlobalObjectFogController::AddFogController(*this);
}

void ObjectFogController::OnFrame() {
  if (overridedFromGlobalController && GlobalObjectFogController::Exists()) return;
  Show(*this);
}

void ObjectFogController::Show(const FogParameters& look) {
  MeshRenderer* r = renderer.Get();
  if (!r) return;
  if (shownOn_ == r && shownVersion_ == r->PropertyBlockVersion() && shown_ == look) return;
  look.WriteTo(*r, mpb);
  shown_ = look;
  shownOn_ = r;
  // Read after the write, so that a later change to the block by anyone else shows as a different
  // version and forces a rewrite.
  shownVersion_ = r->PropertyBlockVersion();
}

void ObjectFogController::OnDisable() {
  if (MeshRenderer* r = renderer.Get()) {
    mpb.Clear();
    r->SetPropertyBlock(mpb);
  }
  // Forgets the last write, so the next Show after enabling cannot be skipped.
  shownOn_ = Ref<MeshRenderer>();
  if (GlobalObjectFogController::Exists()) GlobalObjectFogController::RemoveFogController(*this);
}

}  // namespace snake
