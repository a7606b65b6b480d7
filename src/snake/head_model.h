// The horizontal snake's head model, made from parameters: three sub-meshes, one per material slot
// of the head's renderer: 0 the eyes, 1 the skull, 2 the snout and jaw (the skin colour goes on
// slots 1 and 2). Local space: the snout points along +x, the eyes sit on top towards -z (the
// camera's side) and +z.
#pragma once

#include <memory>

#include "platform/render/mesh_data.h"

namespace snake {

// `length` is the head's full extent along x.
std::shared_ptr<const MeshData> MakeHeadModelMesh(float length);

}  // namespace snake
