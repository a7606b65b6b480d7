/*
 * Turns a collider's request into a Bullet shape in two stages. ScaledShape works out the final
 * kind and dimensions as a small value that can be compared cheaply with the one built before, and
 * BuildShape then creates the Bullet object and stores that value in the record. Meshes also need
 * their scaled vertices and indices kept alive beside the shape.
 */
#include "platform/physics/shape_builder.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace snake::physics_detail {
namespace {

// Floor for half extents and radii, so a zero size or scale still gives a shape with some
// thickness.
constexpr float kMinSize = 1e-4f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

BuiltShape ScaledShape(const ShapeRequest& request, Vector3 worldScale) {
  const Vector3 s = Abs(worldScale);
  BuiltShape b;
  b.kind = request.kind;
  switch (request.kind) {
    case ShapeRequest::Kind::Box: {
      Vector3 half = Scale(Abs(request.size), s) * 0.5f;
      b.dims = btVector3(std::max(half.x, kMinSize), std::max(half.y, kMinSize), std::max(half.z, kMinSize));
      break;
    }
    case ShapeRequest::Kind::Sphere:
      b.dims = btVector3(std::max(std::fabs(request.radius) * std::max({s.x, s.y, s.z}), kMinSize), 0, 0);
      break;
    case ShapeRequest::Kind::Capsule: {
      float radius = std::max(std::fabs(request.radius) * std::max(s.x, s.z), kMinSize);
      float height = std::fabs(request.height) * s.y;
      // At radius 0.5, height 2 and scale 1 the capsule keeps a cylinder of 1 between its cap
      // centres. With a y scale of 0.4 the height is 0.8, below the 1.0 the two caps need, so it
      // becomes a sphere of radius 0.5.
      if (height < 2 * radius) {
        b.kind = ShapeRequest::Kind::Sphere;
        b.dims = btVector3(radius, 0, 0);
      } else {
        // Bullet's capsule height runs between the cap centres.
        b.dims = btVector3(radius, height - 2 * radius, 0);
      }
      break;
    }
    case ShapeRequest::Kind::Mesh:
      b.dims = btVector3(s.x, s.y, s.z);
      // A new version makes the value unequal even at the same scale, so noticing a changed mesh
      // never means comparing vertices.
      b.meshVersion = request.meshVersion;
      break;
  }
  return b;
}

void BuildShape(ColliderRecord& record, const BuiltShape& built, const ShapeRequest& request, Vector3 worldScale) {
  // The shape goes first because a mesh shape points into the mesh data. Bullet objects hold
  // shapes by raw pointer, so whatever used the old shape must be given the new one before it is
  // used again.
  record.shape.reset();
  record.mesh.reset();
  record.built = built;
  switch (built.kind) {
    case ShapeRequest::Kind::Box:
      record.shape = std::make_unique<btBoxShape>(built.dims);
      return;
    case ShapeRequest::Kind::Sphere:
      record.shape = std::make_unique<btSphereShape>(built.dims.x());
      return;
    case ShapeRequest::Kind::Capsule:
      record.shape = std::make_unique<btCapsuleShape>(built.dims.x(), built.dims.y());
      return;
    case ShapeRequest::Kind::Mesh:
      break;
  }
  auto mesh = std::make_unique<MeshData>();
  const std::vector<Vector3>& vertices = *request.vertices;
  const std::vector<int>& triangles = *request.triangles;
  for (Vector3 v : vertices) {
    Vector3 scaled = Scale(v, worldScale);
    mesh->vertices.insert(mesh->vertices.end(), {scaled.x, scaled.y, scaled.z});
  }
  // Only whole triangles whose indices are in range; content is checked when the collider is enabled.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    bool valid = true;
    for (size_t k = 0; k < 3; ++k)
      valid = valid && triangles[t + k] >= 0 && static_cast<size_t>(triangles[t + k]) < vertices.size();
    if (valid) mesh->indices.insert(mesh->indices.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
  }
  if (mesh->indices.empty()) {
    // Nothing to collide with; an empty shape keeps the record uniform.
    record.shape = std::make_unique<btEmptyShape>();
    return;
  }
  // The array refers to these vectors without copying them, so neither may be resized from here
  // on.
  mesh->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(mesh->vertices.size() / 3), mesh->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
  record.shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
  // Moving the pointer leaves the mesh data at the same address, so the shape's references into it
  // stay valid.
  record.mesh = std::move(mesh);
}

}  // namespace snake::physics_detail
