// Registers the renderer's components (MeshRenderer, Camera, ParticleSystem, Animator) with the
// content registry and the RenderSystem with the scene systems. Idempotent. Call it after the
// physics area's install, so that drawing records the poses physics has written back.
#pragma once

namespace snake {

void InstallRender();

}  // namespace snake
