/*
 * Opens the SDL window with its GL context and keeps the render system's target size and ready
 * flag in step with them. Open builds in stages inside a Window that is filled as it goes, so when
 * the window or the context cannot be made, the destructor undoes just what exists. PollEvents
 * then maintains the size, focus and quit state. Teardown runs in reverse: renderer, context,
 * window, video system.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/gpu_renderer.h"
#include "platform/render/render_error.h"
#include "platform/render/render_system.h"

namespace snake {

struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

namespace {

// SDL falls back to drivers that draw nowhere when it finds no display: a window there would run
// unseen for ever.
bool ShowsWindows(const char* driver) {
  // A null name means no driver is running; as an empty string it counts as showing nothing.
  const std::string name = driver ? driver : "";
  return name != "offscreen" && name != "dummy" && name != "evdev" && !name.empty();
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  if (options.width <= 0 || options.height <= 0)
    throw RenderError("window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                      ": both sides must be positive");
  // SDL reads the hint while the video system starts, so it has to be set first.
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!options.headless) throw NoDisplayError(std::string("no display to open a window on: ") + SDL_GetError());
    throw RenderError(std::string("cannot start the video system: ") + SDL_GetError());
  }
  if (!options.headless && !ShowsWindows(SDL_GetCurrentVideoDriver())) {
    // Copied before the video system stops, as afterwards there is no current driver to name. No
    // Window exists yet whose destructor would balance the init, so it is undone by hand here.
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or unreachable; "
                         "the video system fell back to its " + driver + " driver)");
  }
  // These apply to windows and contexts created after them, so they come before SDL_CreateWindow;
  // depth and double buffering shape the window's own pixel format.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  std::unique_ptr<Window> w(new Window());
  w->sdl_ = std::make_unique<Sdl>();
  w->headless_ = options.headless;
  w->sdl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!w->sdl_->window) throw RenderError(std::string("cannot open a window: ") + SDL_GetError());
  w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
  if (!w->sdl_->context)
    throw RenderError(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
  // Pacing is ours (60 frames a second whatever the display), so no vertical sync.
  SDL_GL_SetSwapInterval(0);
  // The size in pixels is asked for rather than taken from the options, as the system may grant
  // another one.
  SDL_GL_GetDrawableSize(w->sdl_->window, &w->width_, &w->height_);
  RenderSystem::SetTargetSize(w->width_, w->height_);
  RenderSystem::SetContextReady(true);
  return w;
}

Window::~Window() {
  if (!sdl_) return;
  if (sdl_->context) {
    // Shut down while the context still exists, since GL calls need one.
    GpuRenderer::Shutdown();
    RenderSystem::SetContextReady(false);
    SDL_GL_DeleteContext(sdl_->context);
  }
  if (sdl_->window) SDL_DestroyWindow(sdl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Empties the queue. The window's own state is updated before the handler runs, so a handler that
// reads Width() on a resize sees the new value. An empty handler is allowed, and a quit request is
// never cleared.
void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        // Sent for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          SDL_GL_GetDrawableSize(sdl_->window, &width_, &height_);
          RenderSystem::SetTargetSize(width_, height_);
          break;
        default: break;
      }
    }
    if (handler) handler(e);
  }
}

void Window::SubmitDrawing() { glFlush(); }

void Window::SwapBuffers() {
  if (headless_) glFinish();
  else SDL_GL_SwapWindow(sdl_->window);
}

ImageRgba Window::ReadPixels() const {
  ImageRgba image;
  image.width = width_;
  image.height = height_;
  // Widened before multiplying, so the product is not worked out in int; 720 x 1280 takes
  // 3,686,400 bytes.
  image.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The frame stands in the back buffer until the swap, which leaves that buffer's contents
  // undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  return image;
}

bool Window::WritePng(const std::string& path) const { return WritePngFile(path, ReadPixels()); }

}  // namespace snake
