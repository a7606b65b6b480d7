// The look of a winding course's ramp: one smooth band climbing round the vertical axis through
// its object, in place of the small tilted boxes that make up its colliders, so that the ramp
// shows neither seams between boxes nor a stripe pattern squeezed into each box. The band is the
// tread (between innerRadius and treadOuterRadius, its top rising by `rise` over `degrees` from
// the object's height, `thickness` deep) and the rim along its outer edge (rimWidth wide, rimHeight
// above the tread), sub-meshes 0 and 1 of the object's MeshRenderer. Angles run as the course's
// generator lays them, from +x towards +z. A texture spans `textureLength` units of path, as it
// spans the 10 units of a straight piece.
#pragma once

#include <memory>

#include "platform/content/fields.h"
#include "platform/render/mesh_data.h"

namespace snake {

class HelixRamp : public Component {
  SNAKE_COMPONENT(HelixRamp)
 public:
  float innerRadius = 1.75f;
  float treadOuterRadius = 3.35f;
  float pathRadius = 2;  // where the path's length is measured for the textures
  float degrees = 360;
  float rise = 1.8f;
  float thickness = 0.3f;
  float rimWidth = 0.1f;
  float rimHeight = 0.2f;
  float textureLength = 10;
  int steps = 120;  // along the band, for the whole of `degrees`

  static void DeclareFields(Fields<HelixRamp>& f);
  // Builds the band (or takes the one already built with the same numbers) for the renderer.
  void OnCreate() override;

  // The band's mesh for these numbers.
  static std::shared_ptr<const MeshData> Build(const HelixRamp& ramp);
};

}  // namespace snake
