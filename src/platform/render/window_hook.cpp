#include "platform/render/window_hook.h"

#include <SDL.h>

#include <memory>

#include "platform/render/material.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

namespace snake {

WindowHook::WindowHook(Window& window) : window_(window) {}

void WindowHook::PollInput() { window_.PollEvents(onEvent); }

bool WindowHook::PausesGame() const { return !window_.Headless() && !window_.HasFocus(); }

// While paused the loop skips PollInput: the events are pumped here, so focus can come back.
void WindowHook::PausedFrame(float) { window_.PollEvents(onEvent); }

void WindowHook::BeforeDrawing(Scene&) {
  if (!pictureSubmitted_) return;
  window_.SwapBuffers();
  pictureSubmitted_ = false;
}

void WindowHook::AfterLayout(Scene&) {
  if (PausesGame()) DrawPausedScreen();
  window_.SubmitDrawing();
  pictureSubmitted_ = true;
}

void WindowHook::DrawPausedScreen() {
  static const std::shared_ptr<Material> dim = [] {
    auto m = std::make_shared<Material>("Paused dim", ShaderKind::Unlit);
    m->SetMainColor({0, 0, 0, 0.55f});
    return m;
  }();
  static const std::shared_ptr<Material> bars = [] {
    auto m = std::make_shared<Material>("Paused sign", ShaderKind::Unlit);
    m->SetMainColor({1, 1, 1, 0.9f});
    return m;
  }();
  float w = static_cast<float>(window_.Width()), h = static_cast<float>(window_.Height());
  RenderSystem::DrawScreenQuad(*dim, 0, 0, w, h);
  // Two upright bars in the middle: the pause sign.
  float bar = w * 0.05f, tall = w * 0.2f, gap = w * 0.05f;
  RenderSystem::DrawScreenQuad(*bars, w * 0.5f - gap * 0.5f - bar, h * 0.5f - tall * 0.5f, bar, tall);
  RenderSystem::DrawScreenQuad(*bars, w * 0.5f + gap * 0.5f, h * 0.5f - tall * 0.5f, bar, tall);
}

float WindowHook::WaitForNextFrame() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  const uint64_t period = static_cast<uint64_t>(static_cast<double>(frequency) / kFrameRate);
  uint64_t now = SDL_GetPerformanceCounter();
  // The frame just done, from the end of the last wait to now: what the render scale is chosen by.
  if (lastFrame_ && !PausesGame())
    RenderScale::NoteFrameTime(static_cast<double>(now - lastFrame_) / static_cast<double>(frequency));
  if (nextTick_ == 0) nextTick_ = now;
  nextTick_ += period;
  if (now > nextTick_ + period * 5) nextTick_ = now;  // far behind (a stall): start afresh
  while ((now = SDL_GetPerformanceCounter()) < nextTick_) {
    uint64_t left = nextTick_ - now;
    uint32_t ms = static_cast<uint32_t>(left * 1000 / frequency);
    if (ms > 1) SDL_Delay(ms - 1);
  }
  float dt = lastFrame_ ? static_cast<float>(static_cast<double>(now - lastFrame_) / static_cast<double>(frequency))
                        : static_cast<float>(1.0 / kFrameRate);
  lastFrame_ = now;
  return dt;
}

}  // namespace snake
