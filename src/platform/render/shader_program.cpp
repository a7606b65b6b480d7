/*
 * Compiles two stages, links them into a program and keeps its id, with 0 meaning no program. The
 * shader objects live only as long as the constructor runs; the program id passes from owner to
 * owner by move, and the one holding it at the end deletes it.
 */
#include "platform/render/shader_program.h"

#include <utility>

#include "platform/render/render_error.h"

namespace snake {

namespace {

// Owns a shader object until the program is linked, whatever is thrown.
struct Shader {
  GLuint id;
  Shader(GLenum kind, const char* source, const std::string& what) : id(glCreateShader(kind)) {
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (ok) return;
    char log[2048] = {};
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    // A constructor that throws never has its destructor run, so the shader is deleted here, once
    // its log has been read.
    glDeleteShader(id);
    const char* stage = kind == GL_VERTEX_SHADER ? "vertex" : "fragment";
    throw RenderError(what + ": the " + stage + " shader does not compile: " + log);
  }
  ~Shader() { glDeleteShader(id); }
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;
};

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource, const std::string& what) {
  Shader vertex(GL_VERTEX_SHADER, vertexSource, what);
  // If this one throws, unwinding destroys the vertex shader.
  Shader fragment(GL_FRAGMENT_SHADER, fragmentSource, what);
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex.id);
  glAttachShader(program, fragment.id);
  glLinkProgram(program);
  // GL keeps a deleted shader alive while it is attached, so detaching lets the two destructors
  // really free them.
  glDetachShader(program, vertex.id);
  glDetachShader(program, fragment.id);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw RenderError(what + ": the program does not link: " + log);
  }
  id_ = program;
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    // Zeroing the source keeps two owners from deleting the same program.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace snake
