// The development overlay draws over the frame when F1 shows it, and not otherwise.
#include <gtest/gtest.h>

#include "offscreen_gl.h"
#include "platform/core/event_log.h"
#include "platform/store/store.h"
#include "platform/ui/dev_overlay.h"

namespace snake {
namespace {

int LitPixels(const std::vector<uint8_t>& rgba) {
  int lit = 0;
  for (size_t i = 0; i < rgba.size(); i += 4)
    if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 60) ++lit;
  return lit;
}

TEST(DevOverlayTest, F1ShowsItOverTheFrame) {
  OffscreenGl gl(720, 1280);
  if (!gl.Ok()) GTEST_SKIP() << "no offscreen GL: " << gl.Error();
  ASSERT_TRUE(DevOverlay::Attach());
  DevOverlay::AddLine("cohort", [] { return std::string("starFever"); });
  Store::SetInt("Level", 3);
  EventLog::SetCapture(true);
  EventLog::Emit("level_loaded", {{"level", 3}});

  auto frame = [&] {
    gl.Clear(0, 0, 0);
    DevOverlay::Draw({1.0f / 60.0f, 12, 3400});
    return LitPixels(gl.Read());
  };
  EXPECT_EQ(frame(), 0);  // hidden at first

  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  EXPECT_TRUE(DevOverlay::HandleEvent(f1));
  EXPECT_TRUE(DevOverlay::Visible());
  frame();  // ImGui lays its window out in the first frame
  EXPECT_GT(frame(), 2000);

  EXPECT_TRUE(DevOverlay::HandleEvent(f1));
  EXPECT_EQ(frame(), 0);
  DevOverlay::Detach();
  EventLog::SetCapture(false);
  EventLog::ClearCaptured();
}

}  // namespace
}  // namespace snake
