// Draws the scene after layout: the main camera's clear (colour or depth only), opaque meshes in
// instanced batches nearest first (renderers sharing a mesh and a material go in one draw, their
// property-block values passed per instance; static renderers with no overrides merged per
// material), then the sky where no opaque mesh covers the picture, then transparent meshes and
// particles back to front. Nearest first and the sky last keep the software renderer from shading
// pixels that are covered later. Each physics step it records the renderers'
// poses (and lets tubes record their points), so frames between steps are drawn blended by
// Clock::StepBlend(). Register it after physics, so the recorded poses are the written-back ones.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/scene_system.h"

namespace snake {

class Material;
class MeshRenderer;
class ParticleSystem;
class Scene;
class PropertyBlock;
class QuadList;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;
  int batches = 0;
  int culled = 0;        // renderers and merged pieces left out as wholly off screen
  int culledPieces = 0;  // runs of a long mesh (the tube's) left out, the rest of it drawn
};

class RenderSystem : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene);
  ~RenderSystem() override;

  void Step() override;
  void Render() override;

  void AddRenderer(MeshRenderer& r);
  void RemoveRenderer(MeshRenderer& r);
  void AddParticles(ParticleSystem& p);
  void RemoveParticles(ParticleSystem& p);
  int RendererCount() const;
  // A static renderer's block gained its first or lost its last value: merge again.
  void StaticRenderersChanged();
  // On by default: what lies wholly outside the camera's view is left out. Off draws everything,
  // for checks that leaving it out loses nothing seen.
  void SetCulling(bool on);

  // Size of what is drawn into, and whether a GL context is current (the window sets both;
  // without a context Render draws nothing, so scenes step headless without a window).
  static void SetTargetSize(int width, int height);
  static void SetContextReady(bool ready);
  static bool ContextReady();
  static int TargetWidth();
  static int TargetHeight();
  // Counts of the last frame drawn by any render system (the development overlay shows them).
  static const RenderStats& LastStats();

  // Screen-space image for the interface and the pause screen: pixels, origin bottom-left. With an
  // Overlay material, its "_Step" (or the block's) reveals what lies behind: fully shown at 0,
  // gone at 1. Needs the window's context; draws immediately.
  static void DrawScreenQuad(const Material& material, float x, float y, float width, float height,
                             const PropertyBlock* block = nullptr);
  // The interface's quads over what is drawn so far (see quad_list.h); returns the draw calls, 0
  // without the window's context.
  static int DrawQuads(const QuadList& quads);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snake
