// Meshes generated from parameters, in an object's local space, centred on its origin unless said
// otherwise. `size` is the full extent along x, y, z (a sphere of size 1 has radius 0.5); `detail`
// scales the tessellation (0 picks the default). Capsules and cylinders stand along y.
//   box, sphere, capsule, cylinder, quad (in the x-y plane, facing -z, towards the camera),
//   fruit (body + stem: two sub-meshes), blade (a toothed disc in the x-y plane), star (five points
//   in the x-y plane), wing (a feather blade reaching out along +x from the origin, so it flaps
//   about z), flag (pole + cloth: two sub-meshes), ramp (a wedge rising towards +x).
#pragma once

#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace snake {

MeshData MakeBox(Vector3 size);
MeshData MakeSphere(Vector3 size, int detail = 0);
MeshData MakeCapsule(float radius, float height, int detail = 0);
MeshData MakeCylinder(float radius, float height, int detail = 0);
MeshData MakeQuad(Vector2 size);

// Any shape above by name; false for an unknown name.
bool MakeShape(const std::string& name, Vector3 size, int detail, MeshData& out);
const std::vector<std::string>& ShapeNames();

}  // namespace snake
