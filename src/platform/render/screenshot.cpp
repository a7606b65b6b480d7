/*
 * Turns the two command-line options into checked values, then writes a PNG for each request whose
 * frame has come. WantsFrame answers for a frame number the caller passes in, while AfterLayout
 * matches the same request list against Clock::FrameCount(), so both must number frames alike.
 */
#include "platform/render/screenshot.h"

#include <charconv>
#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/render/render_error.h"
#include "platform/render/window.h"

namespace snake {

namespace {
bool ParseInt(std::string_view s, int64_t& out) {
  // "12a" stops at the 'a', so end falls short of the text's end and the whole string is refused.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}
}  // namespace

ScreenshotRequest ParseScreenshotRequest(const std::string& text) {
  size_t colon = text.find(':');
  ScreenshotRequest r;
  if (colon == std::string::npos || !ParseInt(std::string_view(text).substr(0, colon), r.frame) || r.frame < 1)
    throw std::invalid_argument("--screenshot \"" + text + "\": expected FRAME:FILE.png with FRAME a whole number from 1");
  // Only the first colon splits, so the path may itself contain colons.
  r.path = text.substr(colon + 1);
  if (r.path.size() < 5 || r.path.substr(r.path.size() - 4) != ".png")
    throw std::invalid_argument("--screenshot \"" + text + "\": the file must end in .png");
  return r;
}

void ParseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  int64_t w = 0, h = 0;
  if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), w) ||
      !ParseInt(std::string_view(text).substr(x + 1), h) || w < 1 || h < 1 || w > 8192 || h > 8192)
    throw std::invalid_argument("--size \"" + text + "\": expected WIDTHxHEIGHT in pixels, e.g. 720x1280");
  // Assigned only after every check, so a throw leaves the caller's values untouched.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

ScreenshotHook::ScreenshotHook(Window& window, std::vector<ScreenshotRequest> requests)
    : window_(window), requests_(std::move(requests)) {}

bool ScreenshotHook::WantsFrame(int64_t frame) const {
  for (const auto& r : requests_)
    if (r.frame == frame) return true;
  return false;
}

void ScreenshotHook::AfterLayout(Scene&) {
  for (const auto& r : requests_) {
    // The loop goes on after a match, so two requests for one frame each get their file.
    if (r.frame != Clock::FrameCount()) continue;
    if (!window_.WritePng(r.path)) throw RenderError(r.path + ": cannot write the screenshot");
    ++written_;
  }
}

}  // namespace snake
