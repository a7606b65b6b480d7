/*
 * Hands the four component types and a factory for the render system to their registries, with a
 * static flag making repeated calls return at once.
 */
#include "platform/render/install.h"

#include "platform/core/scene_system.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"

namespace snake {

void InstallRender() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<ParticleSystem>();
  ComponentRegistry::Register<Animator>();
  // The factory builds a RenderSystem for the scene passed to it.
  SceneSystems::Register("render", [](Scene& scene) { return std::make_unique<RenderSystem>(scene); });
}

}  // namespace snake
