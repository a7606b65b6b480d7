// The OpenGL side of drawing (private to the render area): programs, GPU copies of meshes and
// textures, the per-frame instance buffer, and the draw calls themselves (quad lists through its
// QuadRenderer). One per GL context,
// created on first use after the window made its context current; resources outlive scenes.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/matrix4.h"
#include "platform/render/mesh_data.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/shader_program.h"

namespace snake {

class Texture;

// Per-instance values, 12 RGBA texels (see the mesh shaders).
struct InstanceData {
  float v[48];
};

struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;
};

struct SkyColors {
  Color top, horizon, bottom;
};

struct FrameUniforms {
  Matrix4 viewProjection;
  Vector3 cameraPosition;
  Vector3 lightDirection;
  Color lightColor, ambient, standardFogColor;
  float standardFogDensity = 0;
  float time = 0;
};

class GpuRenderer {
 public:
  static GpuRenderer& Get();
  // Frees every GL object; call while the context is still current.
  static void Shutdown();
  ~GpuRenderer();

  // Where the scene is drawn: into the window when `width` x `height` is the window's size, else
  // into an offscreen target of that size, which PresentScene stretches over the window (colour
  // smoothly; depth as it is, so that what is drawn after the scene still meets its depth, but
  // only once something drawn in the world asks for it: a full-screen copy the software renderer
  // pays for as for a drawing pass, in most frames for nothing).
  void BeginSceneTarget(int width, int height, int windowWidth, int windowHeight);
  void PresentScene();
  void BeginFrame(int width, int height, const FrameUniforms& uniforms, DrawStats& stats);
  void Clear(bool color, Color c, bool depth);
  void DrawSky(const Matrix4& cameraBasis, float fovY, float aspect, const SkyColors& sky);
  // Uploads the frame's instances; batches then draw ranges of them.
  void UploadInstances(const std::vector<InstanceData>& instances);
  // `fog`: the fog bits the instances need (shaders::kFog and the rest; a lit material then draws
  // with the variant that works that fog out).
  // `range`: the run of the mesh's indices drawn (a sub-mesh, or part of one).
  void DrawInstanced(const MeshData& mesh, SubMesh range, const Material& material, int firstInstance,
                     int count, int fog);
  void DrawOverlay(const Material& material, float step, bool reveal, float x, float y, float w,
                   float h, int screenWidth, int screenHeight, Color tint);
  // Draws the quads in order over what is drawn; returns the draw calls made.
  int DrawQuads(const QuadList& quads);

 private:
  struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    uint64_t version = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    bool flatFaces = false;
  };
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
  };

  struct SceneTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    int windowWidth = 0, windowHeight = 0;
    bool active = false;
    bool copyDepth = true;  // off when the window's depth buffer cannot take the target's
    bool depthPending = false;  // presented, its depth not yet copied to the window
  };

  GpuRenderer();
  GpuMesh& Upload(const MeshData& mesh);
  void SizeSceneTarget(int width, int height);
  void CopySceneDepth();
  GLuint TextureFor(const Texture* texture);
  void SetBlend(ShaderKind kind);

  static constexpr int kMeshVariants = 7;  // lit, unlit, particle, lit with the four kinds of fog
  // [untextured][flat faces][variant]: [1][.] for materials without a texture, which sample none;
  // [.][1] for meshes lit per vertex (MeshData::FacesAreFlat), made for the lit variants only.
  ShaderProgram meshPrograms_[2][2][kMeshVariants];
  const ShaderProgram& MeshProgram(bool textured, bool flatFaces, int variant) const;
  ShaderProgram skyProgram_, overlayProgram_;
  GLuint emptyVao_ = 0, instanceBuffer_ = 0, instanceTexture_ = 0, whiteTexture_ = 0;
  size_t instanceCapacity_ = 0;
  SceneTarget target_;
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::vector<float> vertexScratch_;
  std::unique_ptr<QuadRenderer> quads_;
  DrawStats* stats_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace snake
