/*
 * Draws quads one by one with GL. Begin builds the default program and the vertex buffer when they
 * do not exist yet and sets the GL state, Draw sends one quad's vertices and uniforms, and End
 * unbinds and drops texts long unused. Sprite and Text supply the texture names that go into a
 * quad; the renderer keeps owning them. Programs, sprites, texts and fonts are cached in maps, and
 * a sprite or material shader that failed is remembered too, so it is not tried again.
 */
#include "platform/ui/ui_renderer.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace snake {
namespace {

// A text not drawn for this many frames gives its texture back.
constexpr int64_t kTextKeepFrames = 300;

// Positions arrive already in clip space, so the shader applies no matrix and one program serves
// both screen and world canvases.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
out vec2 vUv;
out vec2 vLocal;
void main() { gl_Position = aClip; vUv = aUv; vLocal = aLocal; }
)";

// For shape 1, vLocal is stretched to -1..1 and whatever lies outside the unit circle is dropped:
// the corner (1, 1) has length 1.41 and goes, the edge middle (1, 0.5) has length 1 and stays.
const char* kDefaultFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform vec4 uColor;
uniform int uShape;
out vec4 fragColor;
void main() {
  vec4 c = uColor;
  if (uHasTexture) c *= texture(uTexture, vUv);
  if (uShape == 1 && length(vLocal * 2.0 - 1.0) > 1.0) discard;
  fragColor = c;
}
)";

// Returns 0 on failure, with the driver's log in `error` behind the label `what`; on success
// `error` is left untouched.
GLuint Compile(GLenum kind, const std::string& source, const std::string& what, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = what + ": " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const std::string& fragment, const std::string& what, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, "interface vertex shader", error);
  // The fragment shader is compiled only after the vertex shader succeeded, so `error` keeps the
  // first failure.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, what, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = what + ": " + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// False means the file could not be opened; an empty file reads as an empty string and true.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// `rowLength` is the source's row stride in pixels, 0 when rows are packed tightly.
GLuint MakeTexture(int w, int h, GLenum format, const void* pixels, int rowLength) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  // Unpack state is global to the context, so the stride is put back before another upload can
  // inherit it.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

}  // namespace

// Owns one linked GL program and its uniform locations. A uniform the shader does not use has
// location -1, which glUniform calls ignore, so a material shader may leave any of these out.
struct UiRenderer::Program {
  GLuint id = 0;
  GLint texture = -1, hasTexture = -1, color = -1, shape = -1;
  std::map<std::string, GLint> floats;
  explicit Program(GLuint program) : id(program) {
    texture = glGetUniformLocation(id, "uTexture");
    hasTexture = glGetUniformLocation(id, "uHasTexture");
    color = glGetUniformLocation(id, "uColor");
    shape = glGetUniformLocation(id, "uShape");
  }
  ~Program() { glDeleteProgram(id); }
  GLint FloatLocation(const std::string& name) {
    auto it = floats.find(name);
    if (it != floats.end()) return it->second;
    // A missing uniform's -1 is cached as well, so GL is asked once per name.
    return floats[name] = glGetUniformLocation(id, name.c_str());
  }
};

UiRenderer::UiRenderer() = default;

// GL objects are deleted here while the context is still current. If Begin never succeeded, no GL
// call is made, but opened fonts are closed either way.
UiRenderer::~UiRenderer() {
  if (ready_) {
    for (auto& [name, tex] : sprites_)
      if (tex) glDeleteTextures(1, &tex);
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture.texture);
    defaultProgram_.reset();
    materialPrograms_.clear();
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
  }
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

void UiRenderer::Begin() {
  drawCalls_ = 0;
  if (!ready_) {
    std::string error;
    GLuint p = Link(kDefaultFragmentShader, "interface fragment shader", error);
    // `ready_` stays false after a failed link: Draw then does nothing, and the next Begin tries
    // again.
    if (!p) {
      Log::Error(error);
      return;
    }
    defaultProgram_ = std::make_unique<Program>(p);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Each vertex is 8 floats, 32 bytes: clip position at byte 0, texture coordinates at 16, local
    // position at 24. Draw fills its array in the same layout.
    const GLsizei stride = 8 * sizeof(float);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    ready_ = true;
  }
  // Set on every Begin, since other drawing in the same context may have changed it. Quads have no
  // depth test, so a later one covers an earlier one.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends by source alpha, while the alpha channel adds up as coverage: 0.5 drawn over 0.5
  // gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);
}

// Falls back to the default program when there is no material, its shader name is empty, or its
// shader failed.
UiRenderer::Program* UiRenderer::ProgramFor(const UiMaterial* material) {
  if (!material || material->Shader().empty()) return defaultProgram_.get();
  auto it = materialPrograms_.find(material->Shader());
  if (it != materialPrograms_.end()) return it->second ? it->second.get() : defaultProgram_.get();
  std::string path = Content::Root() + "/" + material->Shader(), source, error;
  GLuint p = 0;
  if (!ReadFile(path, source)) error = path + ": cannot read the interface material's shader";
  else p = Link(source, path, error);
  if (!p) Log::Error(error);
  // The slot is created even after a failure and then stays null, which keeps a broken shader from
  // being read and logged again for every quad.
  auto& slot = materialPrograms_[material->Shader()];
  if (p) slot = std::make_unique<Program>(p);
  return slot ? slot.get() : defaultProgram_.get();
}

void UiRenderer::Draw(const UiQuad& q) {
  if (!ready_) return;
  Program* program = ProgramFor(q.material);
  float v[6 * 8];
  // Two triangles from four corners: bottom-left, bottom-right, top-right, then bottom-left,
  // top-right, top-left.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    int c = order[i];
    float* o = v + i * 8;
    o[0] = q.clip[c].x; o[1] = q.clip[c].y; o[2] = q.clip[c].z; o[3] = q.clip[c].w;
    o[4] = q.uv[c].x; o[5] = q.uv[c].y; o[6] = q.local[c].x; o[7] = q.local[c].y;
  }
  glUseProgram(program->id);
  glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, q.texture);
  glUniform1i(program->texture, 0);
  glUniform1i(program->hasTexture, q.texture != 0);
  glUniform4f(program->color, q.color.r, q.color.g, q.color.b, q.color.a);
  glUniform1i(program->shape, static_cast<int>(q.shape));
  // Sent for each quad, because uniforms stay in the program and another material with the same
  // shader may have left its own values.
  if (q.material)
    for (const auto& [name, value] : q.material->Floats()) glUniform1f(program->FloatLocation(name), value);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  ++drawCalls_;
}

void UiRenderer::End() {
  glBindVertexArray(0);
  glUseProgram(0);
  EvictUnusedTexts();
}

unsigned UiRenderer::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  std::string path = Content::Root() + "/" + name;
  int w = 0, h = 0, channels = 0;
  // Four channels are requested whatever the file holds, to match GL_RGBA. Rows come top first, so
  // v = 0 is the top of the image.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  unsigned tex = 0;
  if (!pixels) {
    Log::Error(path + ": cannot read the sprite (" + stbi_failure_reason() + ")");
  } else {
    tex = MakeTexture(w, h, GL_RGBA, pixels, 0);
    stbi_image_free(pixels);
  }
  // A failed load stores 0, which later calls return without touching the file.
  return sprites_[name] = tex;
}

TextTexture UiRenderer::Text(const std::string& fontPath, int pixelSize, const std::string& text) {
  if (text.empty() || pixelSize <= 0) return {};
  // Colour is not part of the key: glyphs are rendered white and tinted by the quad's colour, so a
  // colour change costs no new render.
  auto key = std::make_tuple(fontPath, pixelSize, text);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    // Marks the text as used this frame, which keeps it from EvictUnusedTexts.
    it->second.lastUsedFrame = Clock::FrameCount();
    return it->second.texture;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("text: cannot start the font renderer: ") + TTF_GetError());
    return {};
  }
  // A reference into the map: a font that opens is kept for later texts of that size, while a
  // failed one leaves null and is tried again at the next call.
  void*& font = fonts_[{fontPath, pixelSize}];
  if (!font) font = TTF_OpenFont(fontPath.c_str(), pixelSize);
  if (!font) {
    Log::Error(fontPath + ": cannot open the font: " + TTF_GetError());
    return {};
  }
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(static_cast<TTF_Font*>(font), text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  SDL_FreeSurface(surface);
  if (!rgba) return {};
  TextTexture t;
  t.width = rgba->w;
  t.height = rgba->h;
  // The surface may pad its rows; the pitch in bytes divided by 4 gives the stride in pixels.
  t.texture = MakeTexture(rgba->w, rgba->h, GL_RGBA, rgba->pixels, rgba->pitch / 4);
  SDL_FreeSurface(rgba);
  ++textRenders_;
  texts_[key] = {t, Clock::FrameCount()};
  return t;
}

// A text last used in frame 100 survives frame 400 and is deleted in frame 401. One used in the
// current frame has age 0, so its texture outlives the draws that use it.
void UiRenderer::EvictUnusedTexts() {
  int64_t now = Clock::FrameCount();
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (now - it->second.lastUsedFrame > kTextKeepFrames) {
      glDeleteTextures(1, &it->second.texture.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace snake
