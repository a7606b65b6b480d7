// A linked GL program (private to the render area), under one rule for every program the renderer
// makes, its own and those that content supplies: a shader that does not compile or a program that
// does not link throws RenderError naming what it was, with the driver's log, and leaves no GL
// object behind. The program is deleted with its owner; use it only while its context is current.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace snake {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  // `what` names the program in errors ("the mesh shader", a content file's path).
  ShaderProgram(const char* vertexSource, const char* fragmentSource, const std::string& what);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint Id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace snake
