/*
 * Keeps one controller in charge through the static instance and pushes its fog to registered
 * objects each frame. The static add and remove calls act on the instance's list, not on a list of
 * the caller's choosing. Enabling claims the instance, then gathers the scene's active fog
 * controllers and finds the camera; disabling empties the list. OnFrame then paints the background
 * and shows the fog.
 */
#include "presentation/global_object_fog_controller.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "presentation/object_fog_controller.h"

namespace snake {

GlobalObjectFogController::GlobalObjectFogController() {
  // Fields not set here keep the zeros and false switches of FogParameters.
  mainColor = {1, 0, 0, 1};
  fogSimulationSpace = FogSpace::World;
  fogColor = Color::White();
  fogMinimalHeight = -5;
  fogMaximalHeight = 1;
  fogFalloff = 5;
  fogEmissionPower = 1;
  fogEmissionFalloff = 0.01f;
  emissionColor = Color::Black();
}

void GlobalObjectFogController::DeclareFields(Fields<GlobalObjectFogController>& f) {
  FogParameters::DeclareFields(f);
  f.Static("instance", &GlobalObjectFogController::instance);
}

bool GlobalObjectFogController::Exists() {
  GlobalObjectFogController* g = instance.Get();
  return g && g->IsActiveAndEnabled();
}

void GlobalObjectFogController::AddFogController(ObjectFogController& c) {
  GlobalObjectFogController* g = instance.Get();
  if (!g) return;
  Ref<ObjectFogController> ref(&c);
  // The search keeps a controller from being listed twice, as when it has registered itself and is
  // then met again by the scene scan.
  if (std::find(g->controllers.begin(), g->controllers.end(), ref) == g->controllers.end())
    g->controllers.push_back(ref);
}

void GlobalObjectFogController::RemoveFogController(ObjectFogController& c) {
  GlobalObjectFogController* g = instance.Get();
  if (!g) return;
  std::erase(g->controllers, Ref<ObjectFogController>(&c));
}

void GlobalObjectFogController::OnEnable() {
  if (Exists() && instance.Get() != this) {
    GetScene().Destroy(*this);  // the first global controller stays in charge
    // Leaves before the shared list or the camera is touched.
    return;
  }
  if (!instance.Get()) instance = this;
  // Needs the instance set first, since AddFogController does nothing without one. The scan picks
  // up objects that were enabled before there was an instance.
  RegisterSceneControllers();
  FindCamera();
}

void GlobalObjectFogController::OnDisable() { controllers.clear(); }

void GlobalObjectFogController::RegisterSceneControllers() {
  for (Component* c : GetScene().AllComponents())
    if (auto* fog = dynamic_cast<ObjectFogController*>(c); fog && fog->IsActiveAndEnabled()) AddFogController(*fog);
}

void GlobalObjectFogController::FindCamera() {
  cam = Camera::Main(GetScene());
  if (!cam.Get()) Log::Error("Can't find camera!");
}

void GlobalObjectFogController::PaintBackground() const {
  Camera* c = cam.Get();
  if (!c) return;
  if (c->clearFlags != CameraClearFlags::SolidColor) c->clearFlags = CameraClearFlags::SolidColor;
  if (c->backgroundColor != fogColor) c->backgroundColor = fogColor;
}

void GlobalObjectFogController::OnFrame() {
  // With no registered objects the camera's background is left alone too.
  if (controllers.empty()) return;
  PaintBackground();
  // Show must not add or remove controllers, as that would invalidate this loop's iterators.
  for (const Ref<ObjectFogController>& ref : controllers) {
    ObjectFogController* c = ref.Get();
    if (c && c->overridedFromGlobalController) c->Show(*this);
  }
}

}  // namespace snake
