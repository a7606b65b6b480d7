// Draws a mesh with one material per sub-mesh. Content names the mesh by shape and size (see
// shape_registry.h) and the materials by name; code may hand over a mesh or a MeshSource (the tube)
// instead. The renderer keeps the poses of its object at the last two physics steps, so that a
// body moved by physics is drawn blended between them; an object moved since the last step is
// drawn where it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/render/mesh_data.h"
#include "platform/render/property_block.h"

namespace snake {

class Material;

// A mesh rebuilt for drawing (the tube along a spline): told of each physics step, asked for the
// mesh to draw at a blend between the last two steps.
class MeshSource {
 public:
  virtual ~MeshSource() = default;
  virtual void CaptureStep() = 0;
  virtual const MeshData& MeshForDrawing(float stepBlend) = 0;
};

class MeshRenderer : public Component {
  SNAKE_COMPONENT(MeshRenderer)
 public:
  std::string mesh = "box";  // shape name; empty when code supplies the mesh
  Vector3 meshSize{1, 1, 1};
  int meshDetail = 0;
  AssetRef material{"Default"};
  std::vector<AssetRef> extraMaterials;  // slots 1, 2, ...
  Color color = Color::White();          // tint multiplied into the material colour
  bool isStatic = false;                 // never moves: merged with others of its material

  static void DeclareFields(Fields<MeshRenderer>& f);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- mesh
  const MeshData* Mesh() const { return mesh_.get(); }
  void SetMesh(std::shared_ptr<const MeshData> data);
  void SetMeshSource(MeshSource* source) { source_ = source; }
  MeshSource* Source() const { return source_; }
  // Bounds of the mesh in world space (the current pose).
  Bounds WorldBounds() const;

  // --- materials
  int MaterialCount() const { return static_cast<int>(materials_.size()); }
  std::shared_ptr<Material> SharedMaterial(int slot = 0) const;
  void SetSharedMaterial(std::shared_ptr<Material> m, int slot = 0);
  // This renderer's own copy of the material in that slot, made on first use.
  std::shared_ptr<Material> GetMaterial(int slot = 0);
  bool UsesInstance(int slot = 0) const;

  // --- property block
  void GetPropertyBlock(PropertyBlock& out) const { out = block_; }
  // Copies the block in (reusing the renderer's storage, so a steady per-frame write allocates
  // nothing). A static renderer with a block is drawn on its own, not merged with the others.
  void SetPropertyBlock(const PropertyBlock& block);
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }
  // Grows with every SetPropertyBlock: a writer that remembers it knows whether its last block
  // is still the one shown.
  uint64_t PropertyBlockVersion() const { return blockVersion_; }
  const PropertyBlock& Block() const { return block_; }

  // --- drawing between physics steps
  void CaptureStepPose();
  // Where to draw the object for a frame `blend` of a step past the last physics step.
  void DrawnPose(float blend, Vector3& position, Quaternion& rotation) const;

 private:
  void LoadMesh();
  void LoadMaterials();

  std::shared_ptr<const MeshData> mesh_;
  MeshSource* source_ = nullptr;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;
  PropertyBlock block_;
  uint64_t blockVersion_ = 0;
  Vector3 previousPosition_{}, stepPosition_{};
  Quaternion previousRotation_{}, stepRotation_{};
  int stepsSeen_ = 0;
  uint64_t stepStamp_ = 0;  // the transform's move stamp at the last step captured
  bool settled_ = false;    // the last two steps captured found it at the same stamp
};

}  // namespace snake
