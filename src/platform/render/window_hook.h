// Ties the window to the frame loop: pumps its events (handing each to `onEvent`, e.g. the input
// layer), pauses the game while the window has lost focus and shows that with a dimmed screen and
// a pause sign, swaps after drawing, and holds the loop at 60 frames a second. The time each frame
// takes before its wait is handed to the render scale, which may choose to draw the scene smaller.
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
  void AfterLayout(Scene& scene) override;

  // Sleeps until the next 1/60 s tick and returns the real time since the previous frame.
  float WaitForNextFrame();
  bool Paused() const { return PausesGame(); }

 private:
  void DrawPausedScreen();

  Window& window_;
  uint64_t lastFrame_ = 0;
  uint64_t nextTick_ = 0;
};

}  // namespace snake
