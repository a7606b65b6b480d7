// The height fog of one object: its own copy of the fog look, taken from the object's material
// each time it is enabled and written every frame into its renderer's property block, so that
// objects sharing a material can each show their own fog. An object marked
// overridedFromGlobalController shows the scene's global fog instead while an enabled
// GlobalObjectFogController exists. Disabling the controller gives the renderer its plain
// material back. Without a mesh renderer it does nothing.
#pragma once

#include "platform/render/property_block.h"
#include "presentation/fog_parameters.h"

namespace snake {

class ObjectFogController : public Component, public FogParameters {
  SNAKE_COMPONENT(ObjectFogController)
 public:
  using FogSpace = snake::FogSpace;

  Ref<MeshRenderer> renderer;  // the object's own when not set
  PropertyBlock mpb;           // written every frame; one per controller, reused
  bool overridedFromGlobalController = false;

  ObjectFogController() { emissionColor = Color::Black(); }

  static void DeclareFields(Fields<ObjectFogController>& f);
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void TakeOwnRenderer();
};

}  // namespace snake
