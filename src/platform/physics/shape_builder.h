// Private: builds the Bullet shape for a collider at its object's world scale. A box scales per
// axis; a sphere by the largest axis; a capsule's radius by the larger of x and z and its height by
// y, turning into a sphere when the height is below twice the radius; a mesh per vertex.
#pragma once

#include <memory>

#include "platform/math/vector.h"
#include "platform/physics/world_records.h"

namespace snake::physics_detail {

BuiltShape ScaledShape(const ShapeRequest& request, Vector3 worldScale);
// Builds record.shape (and record.mesh) for `built`; a mesh needs the request's vertices.
void BuildShape(ColliderRecord& record, const BuiltShape& built, const ShapeRequest& request, Vector3 worldScale);

}  // namespace snake::physics_detail
