/*
 * Draws instanced meshes, the sky, overlay rectangles and quads with OpenGL. In a frame,
 * BeginSceneTarget chooses where the scene goes, BeginFrame sets the shared state and uniforms,
 * UploadInstances fills the buffer that the DrawInstanced calls index into, and PresentScene
 * stretches a smaller scene target over the window. Meshes and textures are uploaded on first use
 * and again when their version changes, in caches keyed by the source object's address. The single
 * renderer is built by the first Get, and that call, the drawing and Shutdown all need a current
 * GL context.
 */
#include "platform/render/gpu_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/math/functions.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sky_rows.h"
#include "platform/render/texture.h"
#include "platform/render/render_error.h"
#include "platform/render/texture_upload.h"

namespace snake {

namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// Holding the renderer by pointer lets Shutdown delete its GL objects at a chosen moment, while
// the context still exists; a later Get would build a new one.
std::unique_ptr<GpuRenderer>& Instance() {
  static std::unique_ptr<GpuRenderer> instance;
  return instance;
}

// The other kinds, Transparent among them, use the lit program; what sets them apart in blending
// is chosen by SetBlend.
int ModeOf(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Unlit: return 1;
    case ShaderKind::Particle: return 2;
    default: return 0;
  }
}

// Mesh program variants: the three modes, then lit with each combination of fog bits that has
// the fog itself (first + glow + 2 waves).
constexpr int kFirstFogged = 3;

// Fog with waves but no glow gives 3 + 0 + 2 = 5. An unlit material stays 1 whatever its fog bits,
// and glow or waves without kFog itself falls back to plain lit, 0.
int VariantOf(ShaderKind kind, int fog) {
  const int mode = ModeOf(kind);
  if (mode != 0 || !(fog & shaders::kFog)) return mode;
  return kFirstFogged + ((fog & shaders::kFogGlow) ? 1 : 0) + ((fog & shaders::kFogWaves) ? 2 : 0);
}

// The mode a mesh program variant draws in (0 lit, 1 unlit, 2 particle): every fogged one is lit.
int ModeOfVariant(int variant) { return variant >= kFirstFogged ? 0 : variant; }

// The fog bits a mesh program variant works out (the inverse of VariantOf for lit materials).
int FogOfVariant(int variant) {
  if (variant < kFirstFogged) return 0;
  // Variant 6 gives k = 3, which is glow and waves; variant 5 gives k = 2, waves alone.
  const int k = variant - kFirstFogged;
  return shaders::kFog | ((k & 1) ? shaders::kFogGlow : 0) | ((k & 2) ? shaders::kFogWaves : 0);
}

}  // namespace

GpuRenderer& GpuRenderer::Get() {
  auto& instance = Instance();
  if (!instance) instance.reset(new GpuRenderer());
  return *instance;
}

void GpuRenderer::Shutdown() { Instance().reset(); }

GpuRenderer::GpuRenderer() {
  // The names follow the variant numbers: lit, unlit and particle, then the fogged ones in the
  // order FogOfVariant decodes them. A new variant needs its name at the same place.
  const char* const variantNames[kMeshVariants] = {
      "the lit mesh shader",          "the unlit mesh shader",         "the particle shader",
      "the fogged mesh shader",       "the glowing fog's mesh shader", "the waving fog's mesh shader",
      "the glowing, waving fog's mesh shader"};
  // Slot 0 of the first index holds the textured programs, slot 1 the untextured ones; MeshProgram
  // looks them up the same way. Combinations skipped below keep a default program, which
  // BeginFrame recognizes by its id of 0.
  for (int untextured = 0; untextured < 2; ++untextured) {
    for (int flat = 0; flat < 2; ++flat) {
      for (int variant = 0; variant < kMeshVariants; ++variant) {
        const int mode = ModeOfVariant(variant);
        if (flat && mode != 0) continue;  // only lit meshes are lit per vertex
        const int fog = FogOfVariant(variant);
        const bool textured = untextured == 0;
        meshPrograms_[untextured][flat][variant] =
            ShaderProgram(shaders::MeshSource(shaders::kMeshVertex, mode, fog, textured, flat).c_str(),
                          shaders::MeshSource(shaders::kMeshFragment, mode, fog, textured, flat).c_str(),
                          std::string(variantNames[variant]) + (flat ? ", lit per vertex" : ""));
      }
    }
  }
  skyProgram_ = ShaderProgram(shaders::kSkyVertex, shaders::kSkyFragment, "the sky shader");
  overlayProgram_ = ShaderProgram(shaders::kOverlayVertex, shaders::kOverlayFragment, "the overlay shader");
  // The sky and overlay draws set up no vertex attributes, but a core profile context refuses to
  // draw without a vertex array bound, so they bind this empty one.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);
  glGenTextures(1, &instanceTexture_);
  // Uploaded through the cache like any other texture, then taken out of it: a later Texture at
  // the same address could otherwise match the old entry. From here on TextureFor(nullptr) returns
  // this id.
  Texture white(1, 1);
  whiteTexture_ = TextureFor(&white);
  textures_.erase(&white);  // keep the GL texture, forget the stack address
  quads_ = std::make_unique<QuadRenderer>();
}

GpuRenderer::~GpuRenderer() {
  // SizeSceneTarget generates the framebuffer and its two renderbuffers together, so one test
  // covers the three. None exists if the scene was never drawn smaller than the window.
  if (target_.framebuffer) {
    glDeleteFramebuffers(1, &target_.framebuffer);
    glDeleteRenderbuffers(1, &target_.color);
    glDeleteRenderbuffers(1, &target_.depth);
  }
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  // Not in textures_ since the constructor erased its entry, so the loop above does not reach it.
  glDeleteTextures(1, &whiteTexture_);
  glDeleteTextures(1, &instanceTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
}

// The target's depth matches the window's, so that it can be copied across.
void GpuRenderer::SizeSceneTarget(int width, int height) {
  SceneTarget& t = target_;
  if (t.framebuffer && t.width == width && t.height == height) return;
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenRenderbuffers(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
  }
  GLint depthBits = 24, stencilBits = 0;
  // The queries below read whichever framebuffer is bound, so the window's must be bound first.
  // Their start values remain if a query fails, because a failing GL call leaves its output
  // untouched.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
  // A depth blit requires the same format on both sides. A window with any stencil bits gets the
  // packed format, one with 32 depth bits and no stencil GL_DEPTH_COMPONENT32, and one with 24
  // GL_DEPTH_COMPONENT24.
  const GLenum depthFormat = stencilBits > 0 ? GL_DEPTH24_STENCIL8 : depthBits > 24 ? GL_DEPTH_COMPONENT32 : GL_DEPTH_COMPONENT24;
  t.copyDepth = depthBits > 0;
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  // The attachment point must agree with the format chosen above: the packed format serves depth
  // and stencil at once.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencilBits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw RenderError("the scaled scene target is incomplete at " + std::to_string(width) + "x" + std::to_string(height));
  t.width = width;
  t.height = height;
}

void GpuRenderer::BeginSceneTarget(int width, int height, int windowWidth, int windowHeight) {
  SceneTarget& t = target_;
  t.windowWidth = windowWidth;
  t.windowHeight = windowHeight;
  // A depth copy that nobody needed in the last frame is dropped here, before the target is drawn
  // over.
  t.depthPending = false;
  // One smaller side is enough: 960x540 in a 1920x1080 window goes to the scene target, while an
  // equal size draws straight into the window and makes PresentScene do nothing.
  t.active = width < windowWidth || height < windowHeight;
  if (!t.active) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  SizeSceneTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
}

void GpuRenderer::PresentScene() {
  SceneTarget& t = target_;
  if (!t.active) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Colour is blitted apart from depth because GL allows linear filtering for colour only; a depth
  // blit must use GL_NEAREST.
  glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.windowWidth, t.windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // BeginFrame had set the viewport to the scene's smaller size; what is drawn after this covers
  // the whole window.
  glViewport(0, 0, t.windowWidth, t.windowHeight);
  t.active = false;
  // The depth is only marked as waiting. CopySceneDepth does the blit when DrawQuads first meets a
  // quad in the world, so frames without one save its cost.
  t.depthPending = t.copyDepth;
}

void GpuRenderer::CopySceneDepth() {
  SceneTarget& t = target_;
  if (!t.depthPending) return;
  // Cleared before the attempt, so the copy runs at most once for each PresentScene, whether or
  // not it succeeds.
  t.depthPending = false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.windowWidth, t.windowHeight, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  // copyDepth then stays false until SizeSceneTarget rebuilds the target, so the following frames
  // do not try again.
  if (glGetError() != GL_NO_ERROR) t.copyDepth = false;  // formats that do not match: colour only
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The scene can hide quads in the world only if its depth is in the window's buffer. One such quad
// is enough to fetch it, as the copy covers the whole window. Call this after PresentScene, which
// is what marks the depth as waiting.
int GpuRenderer::DrawQuads(const QuadList& quads) {
  for (const Quad& q : quads.Quads()) {
    if (q.inWorld) {
      CopySceneDepth();
      break;
    }
  }
  return quads_->Draw(quads);
}

void GpuRenderer::BeginFrame(int width, int height, const FrameUniforms& u, DrawStats& stats) {
  // The pointer is kept for the draws that follow, so the caller's stats must outlive them.
  stats_ = &stats;
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  // With LEQUAL a fragment at exactly the stored depth still passes, so a surface drawn again at
  // the same depth is not rejected.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind outward-facing triangles so that the z flip of the view shows them clockwise.
  glFrontFace(GL_CW);
  Vector3 l = u.lightDirection.Normalized();
  // Uniform values belong to each program, not to the context, so the frame's values go into every
  // mesh program here. DrawInstanced can then switch programs freely and set only its instance
  // base.
  for (const auto& texturedOrNot : meshPrograms_) {
    for (const auto& programs : texturedOrNot) {
      for (const ShaderProgram& program : programs) {
        if (program.Id() == 0) continue;  // a flat variant of an unlit mode: never made
        glUseProgram(program.Id());
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, u.viewProjection.m);
        glUniform3f(program.Uniform("uCameraPosition"), u.cameraPosition.x, u.cameraPosition.y,
                    u.cameraPosition.z);
        glUniform3f(program.Uniform("uLightDirection"), l.x, l.y, l.z);
        glUniform3f(program.Uniform("uLightColor"), u.lightColor.r, u.lightColor.g, u.lightColor.b);
        glUniform3f(program.Uniform("uAmbient"), u.ambient.r, u.ambient.g, u.ambient.b);
        glUniform4f(program.Uniform("uStandardFogColor"), u.standardFogColor.r, u.standardFogColor.g,
                    u.standardFogColor.b, u.standardFogColor.a);
        glUniform1f(program.Uniform("uStandardFogDensity"), u.standardFogDensity);
        glUniform1f(program.Uniform("uTime"), u.time);
        // These are texture unit numbers: UploadInstances binds the instance data to unit 1, and
        // DrawInstanced binds the material's texture to unit 0.
        glUniform1i(program.Uniform("uInstances"), 1);
        glUniform1i(program.Uniform("uMainTex"), 0);
      }
    }
  }
}

void GpuRenderer::Clear(bool color, Color c, bool depth) {
  GLbitfield bits = 0;
  if (color) {
    glClearColor(c.r, c.g, c.b, 1);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // glClear obeys the depth mask, and a blended draw leaves it off; without this line the old
    // depth would survive the clear.
    glDepthMask(GL_TRUE);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

void GpuRenderer::DrawSky(const Matrix4& basis, float fovY, float aspect, const SkyColors& sky) {
  glUseProgram(skyProgram_.Id());
  glDisable(GL_CULL_FACE);
  // The sky leaves no depth behind, so it cannot hide meshes drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  // The columns of the basis are the camera's right, up and forward axes.
  auto axis = [&](int c) { return Vector3{basis.At(0, c), basis.At(1, c), basis.At(2, c)}; };
  Vector3 r = axis(0), up = axis(1), f = axis(2);
  glUniform3f(skyProgram_.Uniform("uRight"), r.x, r.y, r.z);
  glUniform3f(skyProgram_.Uniform("uUp"), up.x, up.y, up.z);
  glUniform3f(skyProgram_.Uniform("uForward"), f.x, f.y, f.z);
  // Half the view's height at distance 1: a fovY of 90 degrees gives t = 1, and with aspect 2 the
  // half extent is 2 by 1.
  float t = std::tan(fovY * kDeg2Rad * 0.5f);
  glUniform2f(skyProgram_.Uniform("uHalfExtent"), t * aspect, t);
  glUniform3f(skyProgram_.Uniform("uTop"), sky.top.r, sky.top.g, sky.top.b);
  glUniform3f(skyProgram_.Uniform("uHorizon"), sky.horizon.r, sky.horizon.g, sky.horizon.b);
  glUniform3f(skyProgram_.Uniform("uBottom"), sky.bottom.r, sky.bottom.g, sky.bottom.b);
  // Where the view's height component is zero at the screen's middle: f.y + up.y * y * t = 0.
  const SkyRows rows = SkyRowsAround(-f.y / (up.y * t));
  static_assert(SkyRows::kMostEdges == 64, "the sky shader's uRowEdges holds 64 edges");
  glUniform1i(skyProgram_.Uniform("uColumns"), shaders::kSkyColumns);
  glUniform1fv(skyProgram_.Uniform("uRowEdges"), rows.count, rows.edges.data());
  glBindVertexArray(emptyVao_);
  // rows.count counts edges, so there is one row fewer: 5 edges make 4 rows. Each cell is two
  // triangles, six vertices.
  const int cells = shaders::kSkyColumns * (rows.count - 1);
  glDrawArrays(GL_TRIANGLES, 0, cells * 6);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += cells * 2;
  }
}

void GpuRenderer::UploadInstances(const std::vector<InstanceData>& instances) {
  // Room for at least one record, so that an empty list never asks for a buffer of size zero.
  size_t bytes = std::max<size_t>(instances.size(), 1) * sizeof(InstanceData);
  glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer_);
  if (bytes > instanceCapacity_) {
    // Growing to at least double the old capacity keeps a slowly rising instance count from
    // reallocating on each call.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  // Written from offset 0, so each upload replaces the previous list. Draws that use the earlier
  // instances must be issued before it.
  if (!instances.empty())
    glBufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                    instances.data());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer_);
  glActiveTexture(GL_TEXTURE0);
}

const ShaderProgram& GpuRenderer::MeshProgram(bool textured, bool flatFaces, int variant) const {
  const bool lit = ModeOfVariant(variant) == 0;
  // The flat flag counts only for lit variants. Unlit and particle ones have no program in the
  // per-vertex slot, so asking for it there would give program 0.
  return meshPrograms_[textured ? 0 : 1][flatFaces && lit ? 1 : 0][variant];
}

GpuRenderer::GpuMesh& GpuRenderer::Upload(const MeshData& mesh) {
  GpuMesh& g = meshes_[&mesh];
  // Whoever edits a mesh must change its version, or the old vertices stay in use. An unchanged
  // mesh costs only this lookup.
  if (g.vao && g.version == mesh.version) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    // The vertex array records the layout and the buffer it reads, so this is done once per mesh.
    // With 4-byte floats the attributes start at bytes 0, 12, 24 and 32 of a 48-byte vertex. Later
    // reallocations keep the buffer's name, so the record stays valid.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
      offset += static_cast<size_t>(sizes[i]) * sizeof(float);
    }
  }
  glBindVertexArray(g.vao);
  g.flatFaces = mesh.FacesAreFlat();
  size_t n = static_cast<size_t>(mesh.VertexCount());
  vertexScratch_.resize(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* v = &vertexScratch_[i * kFloatsPerVertex];
    Vector3 p = mesh.positions[i];
    // Normals, uvs and colours may be shorter than positions, or empty; the vertices beyond their
    // end get an up normal, a default uv and white.
    Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
    Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
    Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    float values[kFloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::copy(values, values + kFloatsPerVertex, v);
  }
  size_t vertexBytes = vertexScratch_.size() * sizeof(float);
  size_t indexBytes = mesh.indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  // The buffer only grows. A mesh that shrank rewrites the front and leaves stale data behind it,
  // which its own indices do not reach.
  if (vertexBytes > g.vertexCapacity) {
    g.vertexCapacity = vertexBytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertexScratch_.data(), GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertexScratch_.data());
  }
  // The index buffer binding is stored in the bound vertex array, so g.vao must already be bound
  // here. This is also what attaches the index buffer to a new mesh.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  if (indexBytes > g.indexCapacity) {
    g.indexCapacity = indexBytes;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), mesh.indices.data(), GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh.indices.data());
  }
  g.version = mesh.version;
  return g;
}

GLuint GpuRenderer::TextureFor(const Texture* texture) {
  if (!texture) return whiteTexture_;
  GpuTexture& g = textures_[texture];
  // A new entry has id 0 and so always uploads. A changed texture hands its existing id to
  // UploadTexture, and the id that comes back is the one kept.
  if (g.id && g.version == texture->Version()) return g.id;
  g.id = UploadTexture(g.id, *texture);
  g.version = texture->Version();
  return g.id;
}

void GpuRenderer::SetBlend(ShaderKind kind) {
  // Blended kinds are still tested against depth but do not write it, so one does not cut out
  // another drawn later behind it. The result then depends on draw order, which is up to the
  // caller. Both branches set the full state, so nothing lingers from the draw before.
  bool blended = kind == ShaderKind::Transparent || kind == ShaderKind::Particle || kind == ShaderKind::Overlay;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void GpuRenderer::DrawInstanced(const MeshData& mesh, SubMesh range, const Material& material,
                                int firstInstance, int count, int fog) {
  if (count <= 0 || mesh.indices.empty() || range.indexCount == 0) return;
  if (range.firstIndex + range.indexCount > mesh.indices.size()) return;  // not this mesh's run
  GpuMesh& g = Upload(mesh);
  const Texture* texture = material.MainTexture().get();
  const int variant = VariantOf(material.Shader(), fog);
  const ShaderProgram& program = MeshProgram(texture != nullptr, g.flatFaces, variant);
  glUseProgram(program.Id());
  SetBlend(material.Shader());
  // Particles are drawn from both sides; culling is turned on again after the draw, as the other
  // meshes rely on BeginFrame's setting.
  if (material.Shader() == ShaderKind::Particle) glDisable(GL_CULL_FACE);
  // The built-in instance number starts at 0 in each draw, so the base tells the shader where this
  // run begins: base 10 with count 3 covers records 10 to 12.
  glUniform1i(program.Uniform("uInstanceBase"), firstInstance);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
  glBindVertexArray(g.vao);
  // With a bound index buffer the pointer argument is a byte offset: firstIndex 36 becomes 144.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * sizeof(uint32_t)),
                          count);
  if (material.Shader() == ShaderKind::Particle) glEnable(GL_CULL_FACE);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += static_cast<int>(range.indexCount / 3) * count;
    stats_->instances += count;
  }
}

void GpuRenderer::DrawOverlay(const Material& material, float step, bool reveal, float x, float y,
                              float w, float h, int screenWidth, int screenHeight, Color tint) {
  glUseProgram(overlayProgram_.Id());
  // Turning the depth test off also stops depth writes, so the depth mask needs no change here.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  float sx = 2.0f / static_cast<float>(screenWidth), sy = 2.0f / static_cast<float>(screenHeight);
  // From pixels to clip space: on a screen 800 wide sx is 0.0025, so x = 200 becomes -0.5 and w =
  // 400 becomes 1. Position is shifted by -1, size is only scaled.
  glUniform4f(overlayProgram_.Uniform("uRect"), x * sx - 1, y * sy - 1, w * sx, h * sy);
  Color c = material.GetMainColor();
  glUniform4f(overlayProgram_.Uniform("uColor"), c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
  glUniform1f(overlayProgram_.Uniform("uStep"), step);
  glUniform1i(overlayProgram_.Uniform("uReveal"), reveal ? 1 : 0);
  glUniform1i(overlayProgram_.Uniform("uMainTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(material.MainTexture().get()));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // BeginFrame enables these once per frame and mesh draws depend on them, so they are put back.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  if (stats_) {
    ++stats_->drawCalls;
    stats_->triangles += 2;
  }
}

}  // namespace snake
