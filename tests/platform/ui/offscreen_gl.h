// An offscreen GL 3.3 core context (SDL's offscreen video driver, EGL on Mesa) with a framebuffer
// of the test's size to draw into and read back; no display needed.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace snake {

class OffscreenGl {
 public:
  OffscreenGl(int width, int height) : width_(width), height_(height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) { error_ = SDL_GetError(); return; }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window_ = SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) { error_ = SDL_GetError(); return; }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) { error_ = SDL_GetError(); return; }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) error_ = "framebuffer incomplete";
    glViewport(0, 0, width, height);
  }
  ~OffscreenGl() {
    if (context_) {
      glDeleteFramebuffers(1, &fbo_);
      glDeleteRenderbuffers(1, &colour_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  void Clear(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // RGBA rows, bottom row first (GL's order), so pixel (x, y) has the screen's y-up.
  std::vector<uint8_t> Read() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint fbo_ = 0, colour_ = 0;
  std::string error_;
};

}  // namespace snake
