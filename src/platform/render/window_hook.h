// Ties the window to the frame loop: pumps its events (handing each to `onEvent`, e.g. the input
// layer), pauses the game while the window has lost focus and shows that with a dimmed screen and
// a pause sign, and holds the loop at 60 frames a second. The time each frame takes before its
// wait is handed to the render scale, which may choose to draw the scene smaller.
//
// A frame's picture is handed to the renderer after drawing and shown just before the next frame
// is drawn, so that a software renderer's threads draw it while the game works out the next
// frame (input, physics, the frame pass) rather than the game waiting for them.
//
//   WindowHook hook(*window);
//   hook.onEvent = [](const SDL_Event& e) { SdlInput::HandleEvent(e); };
//   loop.AddHook(&hook);
//   while (!window->QuitRequested()) loop.RunFrame(hook.WaitForNextFrame());
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/loop.h"

union SDL_Event;

namespace snake {

class Window;

class WindowHook : public FrameHook {
 public:
  static constexpr double kFrameRate = 60;

  explicit WindowHook(Window& window);

  std::function<void(const SDL_Event&)> onEvent;

  void PollInput() override;
  bool PausesGame() const override;
  void PausedFrame(float realFrameTime) override;
  void BeforeDrawing(Scene& scene) override;
  void AfterLayout(Scene& scene) override;

  // Sleeps until the next 1/60 s tick and returns the real time since the previous frame.
  float WaitForNextFrame();
  bool Paused() const { return PausesGame(); }

 private:
  void DrawPausedScreen();

  Window& window_;
  uint64_t lastFrame_ = 0;
  uint64_t nextTick_ = 0;
  bool pictureSubmitted_ = false;  // drawn and handed over, not yet shown
};

}  // namespace snake
