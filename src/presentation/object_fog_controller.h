// The height fog of one object: its own copy of the fog look, taken from the object's material
// each time it is enabled and written every frame into its renderer's property block, so that
// objects sharing a material can each show their own fog. An object marked
// overridedFromGlobalController shows the scene's global fog instead while an enabled
// GlobalObjectFogController exists. Disabling the controller gives the renderer its plain
// material back. Without a mesh renderer it does nothing.
//
// A write that would put into the block exactly what the renderer already shows from this
// controller's last write is skipped, so a steady fog costs a comparison per object and frame.
#pragma once

#include <cstdint>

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

  // Writes `look` (this controller's own, or the global one) into the renderer through mpb; the
  // global controller calls it for the objects it drives.
  void Show(const FogParameters& look);

 private:
  void TakeOwnRenderer();

  FogParameters shown_;                   // what the last write put into the block
  Ref<MeshRenderer> shownOn_;             // of which renderer
  uint64_t shownVersion_ = 0;             // its block version right after that write
};

}  // namespace snake
