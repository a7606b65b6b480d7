// The OpenGL side of drawing quad lists (private to the render area; GpuRenderer owns it): the
// built-in quad program and one program per quad material's shader file, the vertex buffer, and the
// GPU copies of the quads' textures, each freed once its texture is gone.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/quad_list.h"
#include "platform/render/shader_program.h"

namespace snake {

class QuadRenderer {
 public:
  QuadRenderer();
  ~QuadRenderer();
  QuadRenderer(const QuadRenderer&) = delete;
  QuadRenderer& operator=(const QuadRenderer&) = delete;

  // Draws the quads in order over the current framebuffer; returns the draw calls made.
  int Draw(const QuadList& quads);

 private:
  struct Program {
    ShaderProgram program;
    GLint texture = -1, hasTexture = -1, color = -1, shape = -1, corner = -1, lip = -1;
    std::map<std::string, GLint> floats;
    explicit Program(ShaderProgram p);
    GLint FloatLocation(const std::string& name);
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> source;  // expired: the texture is gone, and so is this copy
    GLuint id = 0;
    uint64_t version = 0;
  };

  Program& ProgramFor(const QuadMaterial* material);
  GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
  void SetDepthTest(bool inWorld);
  void DrawQuad(const Quad& quad);
  void FreeTexturesOfGoneImages();

  std::unique_ptr<Program> builtIn_;
  std::map<std::string, std::unique_ptr<Program>> materialPrograms_;  // null: the file failed
  std::unordered_map<const Texture*, GpuTexture> textures_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace snake
