// The meshes of the food area, registered as shapes that content names ("mesh": "fruit"):
//   fruit  a round body a little flatter than its size, and a stem on top: two sub-meshes (material
//          slots), body then stem;
//   star   five points in the x-y plane, `size.z` thick;
//   wing   a feather blade reaching out along +x from the origin (so it flaps about z), rounded at
//          its tip and narrowing towards the root, in the x-y plane, `size.z` thick.
#pragma once

namespace snake {

void RegisterFoodMeshes();

}  // namespace snake
