// Meshes generated from parameters, in an object's local space: whole shapes, and the parts that
// shapes are built from (a game builds its own shapes from these; see shape_registry.h). Sizes are
// full extents along x, y, z (a sphere of size 1 has radius 0.5); `detail` scales the tessellation
// (0 picks the default), `around` is the number of segments round a round part (at least 3).
// Parts are centred on `center`; capsules and cylinders stand along y; triangles face outwards.
#pragma once

#include <vector>

#include "platform/render/mesh_data.h"

namespace snake {

MeshData MakeBox(Vector3 size);
MeshData MakeSphere(Vector3 size, int detail = 0);
MeshData MakeCapsule(float radius, float height, int detail = 0);
MeshData MakeCylinder(float radius, float height, int detail = 0);
// In the x-y plane, facing -z (towards the camera).
MeshData MakeQuad(Vector2 size);

namespace shapes {

// Segments round for a `detail`: 16 for 0, at least 3 otherwise.
int Around(int detail);

void AddBox(MeshData& m, Vector3 center, Vector3 size);
void AddQuad(MeshData& m, Vector3 center, Vector2 size);
void AddEllipsoid(MeshData& m, Vector3 center, Vector3 radii, int around);
// `height` includes both caps; below twice the radius it is a sphere.
void AddCapsule(MeshData& m, Vector3 center, float radius, float height, int around);
void AddCylinder(MeshData& m, Vector3 center, float radius, float height, int around);
// Extrudes a counter-clockwise outline in the x-y plane to `depth` along z (from -depth/2 to
// +depth/2), fanned from the outline's centroid, so every edge must be seen whole from there.
void AddPrism(MeshData& m, const std::vector<Vector2>& outline, float depth);
// A pointed polygon, counter-clockwise from the tip straight up: `points` tips at radius `outer`
// with notches at `inner` between them, then scaled by `scale`.
std::vector<Vector2> PointedOutline(int points, float outer, float inner, Vector2 scale);
// Sets the bounds and a new version: call once the mesh is complete.
void Finish(MeshData& m);

}  // namespace shapes

}  // namespace snake
