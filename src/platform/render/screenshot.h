// Screenshots of chosen frames: `--screenshot FRAME:FILE.png` (repeatable) with `--size WxH`.
// The parsers throw std::invalid_argument with a message naming the option and the problem; the
// hook writes each due frame after it was drawn. The app renders only frames that are captured:
//
//   ScreenshotHook shots(*window, requests);
//   loop.AddHook(&shots);
//   loop.SetRenderEnabled(shots.WantsFrame(Clock::FrameCount() + 1));  // before each RunFrame
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/loop.h"

namespace snake {

class Window;

struct ScreenshotRequest {
  int64_t frame = 0;
  std::string path;
};

ScreenshotRequest ParseScreenshotRequest(const std::string& text);
// "720x1280" into width and height.
void ParseWindowSize(const std::string& text, int& width, int& height);

class ScreenshotHook : public FrameHook {
 public:
  ScreenshotHook(Window& window, std::vector<ScreenshotRequest> requests);
  bool WantsFrame(int64_t frame) const;
  // Writes the PNGs due this frame; throws RenderError when a file cannot be written.
  void AfterLayout(Scene& scene) override;
  int Written() const { return written_; }

 private:
  Window& window_;
  std::vector<ScreenshotRequest> requests_;
  int written_ = 0;
};

}  // namespace snake
