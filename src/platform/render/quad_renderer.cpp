/*
 * Draws a list of quads with one draw call each, blending them in list order over the bound
 * framebuffer. For each quad it sets the depth state, finds a program and a texture, then streams
 * six vertices into one shared buffer. Programs and textures come from caches filled on first use,
 * and a texture is uploaded again when its version changes. After the list is drawn, the GPU
 * copies whose source has expired are deleted. An OpenGL context must be current from construction
 * through destruction.
 */
#include "platform/render/quad_renderer.h"

#include <fstream>
#include <sstream>

#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/render/quad_material.h"
#include "platform/render/render_error.h"
#include "platform/render/shader_sources.h"
#include "platform/render/texture.h"
#include "platform/render/texture_upload.h"

namespace snake {

namespace {

constexpr int kFloatsPerVertex = 8;  // clip 4, uv 2, local 2

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

QuadRenderer::Program::Program(ShaderProgram p) : program(std::move(p)) {
  texture = program.Uniform("uTexture");
  hasTexture = program.Uniform("uHasTexture");
  color = program.Uniform("uColor");
  shape = program.Uniform("uShape");
  corner = program.Uniform("uCorner");
  lip = program.Uniform("uLip");
}

// The location is stored whatever the lookup returns, so a program is asked only once for each
// name.
GLint QuadRenderer::Program::FloatLocation(const std::string& name) {
  auto it = floats.find(name);
  if (it != floats.end()) return it->second;
  return floats[name] = program.Uniform(name.c_str());
}

QuadRenderer::QuadRenderer()
    : builtIn_(std::make_unique<Program>(ShaderProgram(shaders::kQuadVertex, shaders::kQuadFragment, "the quad shader"))) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  // Each attribute records the buffer bound at this moment, so vbo_ must be bound first. With
  // 4-byte floats a vertex takes 32 bytes: clip at 0, uv at 16, local at 24.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  glBindVertexArray(0);
}

QuadRenderer::~QuadRenderer() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

int QuadRenderer::Draw(const QuadList& quads) {
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha adds with a factor of one, so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
  // = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, and glBufferData in DrawQuad writes to
  // whichever buffer is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);
  for (const Quad& quad : quads.Quads()) {
    SetDepthTest(quad.inWorld);
    DrawQuad(quad);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  // The mask also governs glClear, so leaving it off would make the next depth clear do nothing.
  glDepthMask(GL_TRUE);
  FreeTexturesOfGoneImages();
  return static_cast<int>(quads.Quads().size());
}

void QuadRenderer::SetDepthTest(bool inWorld) {
  if (!inWorld) {
    glDisable(GL_DEPTH_TEST);
    return;
  }
  // Hidden by the scene's solids in front, but writing no depth, so that overlapping quads blend
  // in order and never hide one another.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
}

void QuadRenderer::DrawQuad(const Quad& q) {
  Program& program = ProgramFor(q.material);
  float v[6 * kFloatsPerVertex];
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must run in order
  // around the quad.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    int c = order[i];
    float* o = v + i * kFloatsPerVertex;
    o[0] = q.clip[c].x; o[1] = q.clip[c].y; o[2] = q.clip[c].z; o[3] = q.clip[c].w;
    o[4] = q.uv[c].x; o[5] = q.uv[c].y; o[6] = q.local[c].x; o[7] = q.local[c].y;
  }
  GLuint texture = TextureFor(q.texture);
  glUseProgram(program.program.Id());
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(program.texture, 0);
  glUniform1i(program.hasTexture, texture != 0);
  glUniform4f(program.color, q.color.r, q.color.g, q.color.b, q.color.a);
  glUniform1i(program.shape, static_cast<int>(q.shape));
  glUniform2f(program.corner, q.corner.x, q.corner.y);
  glUniform1f(program.lip, q.lip);
  if (q.material)
    for (const auto& [name, value] : q.material->Floats()) glUniform1f(program.FloatLocation(name), value);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

QuadRenderer::Program& QuadRenderer::ProgramFor(const QuadMaterial* material) {
  if (!material || material->Shader().empty()) return *builtIn_;
  auto found = materialPrograms_.find(material->Shader());
  if (found != materialPrograms_.end()) return found->second ? *found->second : *builtIn_;
  // The empty slot is entered before anything can fail; a failed file leaves it null, and later
  // calls take the built-in program without reading or logging again.
  std::unique_ptr<Program>& slot = materialPrograms_[material->Shader()];
  std::string path = Content::Root() + "/" + material->Shader(), source;
  if (!ReadFile(path, source)) {
    Log::Error(path + ": cannot read the quad material's shader");
    return *builtIn_;
  }
  try {
    slot = std::make_unique<Program>(ShaderProgram(shaders::kQuadVertex, source.c_str(), path));
  } catch (const RenderError& e) {
    Log::Error(e.what());
    return *builtIn_;
  }
  return *slot;
}

GLuint QuadRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return 0;
  // A new entry starts with id 0, which forces the first upload.
  GpuTexture& g = textures_[texture.get()];
  // Versions are never shared, so a texture made where a freed one lived is uploaded afresh.
  if (g.id && g.version == texture->Version()) return g.id;
  g.id = UploadTexture(g.id, *texture);
  // Held weakly, so the cache does not keep the image alive.
  g.source = texture;
  g.version = texture->Version();
  return g.id;
}

void QuadRenderer::FreeTexturesOfGoneImages() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace snake
