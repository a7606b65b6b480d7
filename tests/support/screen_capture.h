// Pictures of the running game for screenshot tests: an offscreen window of the phone's size
// (720 x 1280, Mesa's software renderer) and a hook that draws only the frames it captures. A
// software-drawn frame costs far more than a frame of play, and nothing in the game depends on
// whether a frame was drawn, so the frames in between run headless.
//
//   ScreenCapture capture;              // before the game starts: the window makes the GL context
//   StartGame(...);
//   capture.Attach(*loop_);
//   ...play...
//   EXPECT_TRUE(capture.Shoot(dir + "/menu.png"));   // runs one frame, drawn, and writes it
#pragma once

#include <memory>
#include <string>

#include "platform/core/loop.h"
#include "platform/render/window.h"

namespace snake::testing {

class ScreenCapture : public FrameHook {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  ScreenCapture() : window_(Window::Open(WindowOptions{720, 1280, /*headless=*/true, "screenshot test"})) {}
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  // Hooks into a started game, whose loop then draws only in Shoot. The capture must outlive the
  // loop (the renderer's GL objects go with the window); a later game may attach it again.
  void Attach(FrameLoop& loop) {
    loop_ = &loop;
    loop_->SetRenderEnabled(false);
    loop_->AddHook(this);
  }

  // Runs one frame drawn, keeps its pixels and writes them as a PNG; false when not written.
  bool Shoot(const std::string& file) {
    file_ = file;
    written_ = false;
    loop_->SetRenderEnabled(true);
    loop_->RunFrame(kFrame);
    loop_->SetRenderEnabled(false);
    file_.clear();
    return written_;
  }
  // The last frame shot: RGBA, rows bottom-up.
  const ImageRgba& Pixels() const { return image_; }

  // The frame has been drawn by now; the PNG is written before the frame ends.
  void AfterLayout(Scene&) override {
    if (file_.empty()) return;
    image_ = window_->ReadPixels();
    written_ = WritePngFile(file_, image_);
  }

 private:
  std::unique_ptr<Window> window_;
  FrameLoop* loop_ = nullptr;
  std::string file_;
  bool written_ = false;
  ImageRgba image_;
};

}  // namespace snake::testing
