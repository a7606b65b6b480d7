/*
 * Holds what one object needs to be drawn: a mesh, material slots, a property block and the poses
 * of two physics steps. OnCreate turns the names in the fields into shared assets, and OnEnable
 * registers with the RenderSystem and restarts the pose history. CaptureStepPose then shifts that
 * history along, and DrawnPose reads it to place the object.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/math/functions.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/matrix4.h"
#include "platform/render/mesh_library.h"
#include "platform/render/render_error.h"
#include "platform/render/render_system.h"
#include "platform/render/shape_registry.h"

namespace snake {

void MeshRenderer::DeclareFields(Fields<MeshRenderer>& f) {
  f.Field("mesh", &MeshRenderer::mesh)
      .OneOf([] {
        std::vector<std::string> shapes = ShapeRegistry::Names();
        shapes.push_back("");  // code supplies the mesh
        return shapes;
      })
      .Field("meshSize", &MeshRenderer::meshSize)
      .Field("meshDetail", &MeshRenderer::meshDetail)
      .Within(0, 256)
      .Field("material", &MeshRenderer::material)
      .Field("extraMaterials", &MeshRenderer::extraMaterials)
      .Field("color", &MeshRenderer::color)
      .Field("isStatic", &MeshRenderer::isStatic);
}

void MeshRenderer::OnCreate() {
  // A mesh or material that code has set before this point wins: the names in the fields are then
  // not loaded.
  if (!mesh_ && !mesh.empty()) LoadMesh();
  if (materials_.empty()) LoadMaterials();
}

void MeshRenderer::LoadMesh() {
  mesh_ = MeshLibrary::Get(mesh, meshSize, meshDetail);
  if (mesh_) return;
  std::string known;
  for (const std::string& n : ShapeRegistry::Names()) known += (known.empty() ? "" : ", ") + n;
  throw RenderError("MeshRenderer on " + Object().Path() + ": unknown mesh shape \"" + mesh +
                    "\" (known: " + known + ")");
}

void MeshRenderer::LoadMaterials() {
  auto load = [this](const AssetRef& ref) {
    try {
      materials_.push_back(MaterialLibrary::Get(ref.name));
    } catch (const RenderError& e) {
      throw RenderError("MeshRenderer on " + Object().Path() + ": material \"" + ref.name +
                        "\": " + e.what());
    }
  };
  load(material);
  for (const AssetRef& ref : extraMaterials) load(ref);
  // The flags run parallel to the slots, and none of the freshly loaded materials is a private
  // copy yet.
  instanced_.assign(materials_.size(), false);
}

void MeshRenderer::OnEnable() {
  // Poses from before a disable are stale. With the count at 0, the object is drawn at its current
  // pose until two new steps have been captured.
  stepsSeen_ = 0;
  if (auto* system = GetScene().GetSystem<RenderSystem>()) system->AddRenderer(*this);
}

void MeshRenderer::OnDisable() {
  if (auto* system = GetScene().GetSystem<RenderSystem>()) system->RemoveRenderer(*this);
}

void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> data) { mesh_ = std::move(data); }

Bounds MeshRenderer::WorldBounds() const {
  const MeshData* m = mesh_.get();
  if (!m) return {};
  const Transform& t = GetTransform();
  return snake::WorldBounds(m->bounds, Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale()));
}

void MeshRenderer::SetPropertyBlock(const PropertyBlock& block) {
  bool wasEmpty = block_.IsEmpty();
  block_ = block;
  ++blockVersion_;
  // Having a block decides whether a static renderer is merged, so the system is told only when
  // the block turns from empty to filled or back, not when a value changes.
  if (!isStatic || wasEmpty == block_.IsEmpty() || !IsActiveAndEnabled()) return;
  if (auto* system = GetScene().GetSystem<RenderSystem>()) system->StaticRenderersChanged();
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial(int slot) const {
  if (slot < 0 || slot >= MaterialCount()) return nullptr;
  return materials_[static_cast<size_t>(slot)];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m, int slot) {
  if (slot < 0) return;
  if (slot >= MaterialCount()) {
    // Slots skipped over must hold something drawable: setting slot 3 when only slot 0 exists puts
    // Default in 1 to 3, then line by line only slot 3 is replaced.
    materials_.resize(static_cast<size_t>(slot + 1), MaterialLibrary::Get("Default"));
    instanced_.resize(static_cast<size_t>(slot + 1), false);
  }
  materials_[static_cast<size_t>(slot)] = std::move(m);
  // The slot holds a material from outside again, so the next GetMaterial has to make a new copy.
  instanced_[static_cast<size_t>(slot)] = false;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(int slot) {
  if (slot < 0 || slot >= MaterialCount()) return nullptr;
  auto i = static_cast<size_t>(slot);
  // Only the first call copies; later ones return the same instance, so changes made through it
  // add up and leave the shared material alone.
  if (!instanced_[i]) {
    materials_[i] = materials_[i]->MakeInstance();
    instanced_[i] = true;
  }
  return materials_[i];
}

bool MeshRenderer::UsesInstance(int slot) const {
  return slot >= 0 && slot < MaterialCount() && instanced_[static_cast<size_t>(slot)];
}

// Most moving renderers stand still most of the time (the end run's blocks until they are eaten):
// while the transform's move stamp stays, the world pose is not composed again.
void MeshRenderer::CaptureStepPose() {
  const Transform& t = GetTransform();
  const uint64_t stamp = t.MoveStamp();
  const bool unmoved = stepsSeen_ > 0 && stamp == stepStamp_;
  // The first capture after a move stops must still run, to shift the resting pose into the
  // previous one. If the object last moved at step 5, step 6 makes both poses equal and sets
  // settled_, and step 7 returns here.
  if (unmoved && settled_) return;  // both step poses already hold where it stands
  settled_ = unmoved;
  previousPosition_ = stepPosition_;
  previousRotation_ = stepRotation_;
  stepPosition_ = t.Position();
  stepRotation_ = t.Rotation();
  stepStamp_ = stamp;
  if (stepsSeen_ < 2) ++stepsSeen_;
}

void MeshRenderer::DrawnPose(float blend, Vector3& position, Quaternion& rotation) const {
  const Transform& t = GetTransform();
  const bool unmoved = stepsSeen_ > 0 && t.MoveStamp() == stepStamp_;
  position = unmoved ? stepPosition_ : t.Position();
  rotation = unmoved ? stepRotation_ : t.Rotation();
  // Blend only what physics alone moved: a pose changed since the step is drawn as it is.
  bool untouchedSinceStep = position == stepPosition_ && rotation == stepRotation_;
  // The previous pose means nothing before the second capture. With x at 2 and then 4 in the
  // captured steps, a blend of 0.25 draws it at 2.5.
  if (stepsSeen_ < 2 || !untouchedSinceStep) return;
  position = Lerp(previousPosition_, stepPosition_, blend);
  rotation = Slerp(previousRotation_, stepRotation_, blend);
}

}  // namespace snake
