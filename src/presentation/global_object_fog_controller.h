// The scene's fog, over the objects' own: the first enabled global controller of a scene becomes
// `instance`, collects the object fog controllers, paints the camera's background with its fog
// colour and, every frame, writes its own fog look into the renderer of every registered object
// marked overridedFromGlobalController. A second one enabled while the first is in charge removes
// itself. Disabled (or destroyed with its scene), it lets the marked objects show their own fog
// again from the next frame; `instance` keeps pointing at it until the next scene's controller
// takes its place.
#pragma once

#include <vector>

#include "platform/render/camera.h"
#include "presentation/fog_parameters.h"

namespace snake {

class ObjectFogController;

class GlobalObjectFogController : public Component, public FogParameters {
  SNAKE_COMPONENT(GlobalObjectFogController)
 public:
  using FogSpace = snake::FogSpace;

  std::vector<Ref<ObjectFogController>> controllers;  // registered, in registration order
  static inline Ref<GlobalObjectFogController> instance;
  Ref<Camera> cam;  // found when enabled

  GlobalObjectFogController();

  static void DeclareFields(Fields<GlobalObjectFogController>& f);
  static void ResetStatics() { instance = nullptr; }

  // An instance is set and enabled.
  static bool Exists();
  // Into the instance's list, once; nothing without an instance.
  static void AddFogController(ObjectFogController& c);
  static void RemoveFogController(ObjectFogController& c);

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void RegisterSceneControllers();
  void FindCamera();
  void PaintBackground() const;
};

}  // namespace snake
