// The meshes of the level area, registered as shapes that content names ("mesh": "blade"):
//   blade  a toothed disc in the x-y plane, `size.z` thick (more teeth with more detail);
//   flag   a pole standing on the origin and a cloth reaching out along +x near its top: two
//          sub-meshes (material slots), pole then cloth.
#pragma once

namespace snake {

void RegisterLevelMeshes();

}  // namespace snake
