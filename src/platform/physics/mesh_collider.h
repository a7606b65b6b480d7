// A static triangle mesh for course pieces: vertices in local units, three indices per triangle.
// It is always static geometry (it never joins a dynamic body); writing its transform moves it.
// Change the mesh through SetMesh so the world knows to rebuild it.
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace snake {

class MeshCollider : public Collider {
  SNAKE_COMPONENT(MeshCollider)
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  static void DeclareFields(Fields<MeshCollider>& f) {
    DeclareColliderFields(f);
    f.Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles);
  }
  void SetMesh(std::vector<Vector3> v, std::vector<int> t) {
    vertices = std::move(v);
    triangles = std::move(t);
    ++meshVersion_;
  }
  ShapeRequest Shape() const override {
    ShapeRequest s;
    s.kind = ShapeRequest::Kind::Mesh;
    s.vertices = &vertices;
    s.triangles = &triangles;
    s.meshVersion = meshVersion_ * 1000003u + vertices.size() * 31u + triangles.size();
    return s;
  }

 private:
  uint64_t meshVersion_ = 0;
};

}  // namespace snake
