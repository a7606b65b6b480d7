// The game's window: an SDL2 window with an OpenGL 3.3 core context, resizable, 720 x 1280
// (portrait, as on a phone) unless told otherwise. Headless it is the same code path on SDL's
// offscreen driver (EGL on Mesa's software renderer), so screenshots need no display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image_file.h"

union SDL_Event;

namespace snake {

struct WindowOptions {
  int width = 720;
  int height = 1280;
  bool headless = false;
  std::string title = "Snake";
};

class Window {
 public:
  // Throws RenderError saying what failed (no video driver, no GL 3.3 core context), and
  // NoDisplayError for a window (not headless) where no display can show one.
  static std::unique_ptr<Window> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles window events itself (resize, focus, close) and passes every event on.
  void PollEvents(const std::function<void(const SDL_Event&)>& handler);
  // Hands what has been drawn to the renderer without waiting for it: a software renderer's
  // threads draw it while the game works out the next frame.
  void SubmitDrawing();
  // Shows what has been drawn, once it is drawn. Headless, with nothing to show, only waits for it,
  // as a window's swap does.
  void SwapBuffers();
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Headless() const { return headless_; }
  bool HasFocus() const { return focused_; }
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // The frame drawn so far (before the swap): RGBA, rows bottom-up.
  ImageRgba ReadPixels() const;
  // The current frame as a PNG; false when the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  Window() = default;
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  int width_ = 0, height_ = 0;
  bool headless_ = false;
  bool focused_ = true;
  bool quit_ = false;
};

}  // namespace snake
