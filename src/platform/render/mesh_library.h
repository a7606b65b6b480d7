// Generated meshes (shapes of the ShapeRegistry) shared by every renderer that asks for the same
// shape, size and detail, so that they batch into one instanced draw.
#pragma once

#include <memory>
#include <string>

#include "platform/render/mesh_data.h"

namespace snake {

class MeshLibrary {
 public:
  // nullptr for an unknown shape name.
  static std::shared_ptr<const MeshData> Get(const std::string& shape, Vector3 size, int detail);
  static void Clear();
};

}  // namespace snake
