// The mesh shapes that content names ("mesh": "box" with a "meshSize"): the engine's general
// shapes, and the shapes a game registers at install, built from the parts in mesh_shapes.h. The
// general shapes:
//   box, sphere, capsule and cylinder (standing along y; the radius from the larger of x and z),
//   quad (in the x-y plane, facing -z, towards the camera), ramp (a wedge rising towards +x).
// MeshLibrary caches what they build, so register a shape before any scene names it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace snake {

class ShapeRegistry {
 public:
  // Adds the shape to an empty mesh for a size (full extents) and `around`, the segments round a
  // round part (shapes::Around of the renderer's detail).
  using Builder = std::function<void(MeshData& mesh, Vector3 size, int around)>;

  // A name registered again is built by the new builder from then on.
  static void Register(const std::string& name, Builder builder);
  // The finished shape (bounds and version set); false for an unknown name.
  static bool Make(const std::string& name, Vector3 size, int detail, MeshData& out);
  // The general shapes in the order above, then the registered ones in registration order.
  static std::vector<std::string> Names();
};

}  // namespace snake
