#include "platform/app/run_windowed.h"

#include "platform/app/game_session.h"
#include "platform/app/hot_reload.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/input/gamepads.h"
#include "platform/input/sdl_input.h"
#include "platform/input/input_recorder.h"
#include "platform/core/clock.h"
#include "platform/publisher/local_publisher.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/render/window_hook.h"
#ifdef SNAKE_HAS_DEV_OVERLAY
#include "platform/publisher/publisher_overlay.h"
#include "platform/ui/dev_overlay.h"
#endif
#include "platform/ui/ui_system.h"

namespace snake {
namespace {

// Draws the development overlay and the publisher's test ads over the finished frame, paused
// frames included, just before the window hook swaps.
#ifdef SNAKE_HAS_DEV_OVERLAY
class OverlayHook : public FrameHook {
 public:
  explicit OverlayHook(Window& window) : window_(window) {}
  void AfterLayout(Scene& scene) override {
    const RenderStats& r = RenderSystem::LastStats();
    int uiCalls = 0;
    if (auto* ui = scene.GetSystem<UiSystem>()) uiCalls = ui->DrawCalls();
    DevOverlay::Draw({Clock::FrameTime(), r.drawCalls + uiCalls, r.triangles});
  }

 private:
  Window& window_;
};

void AttachOverlays(Window& window) {
  if (!DevOverlay::Attach()) return;
  DevOverlay::AddLine("publisher", [] { return Publisher::Get().StateText(); });
  if (auto* local = dynamic_cast<LocalPublisher*>(&Publisher::Get())) {
    Window* w = &window;
    DevOverlay::AddPanel([local, w] {
      DrawPublisherOverlay(*local, static_cast<float>(w->Width()), static_cast<float>(w->Height()));
    });
  }
}
#else
// Built without the toolkit: no development panel, and test ads close on their own.
class OverlayHook : public FrameHook {
 public:
  explicit OverlayHook(Window&) {}
};
void AttachOverlays(Window&) {}
struct DevOverlay {
  static bool HandleEvent(const SDL_Event&) { return false; }
  static void Detach() {}
};
#endif

}  // namespace

// Plays in the window opened by the areas' set-up: its hook pumps events into the overlays and
// input, holds 60 frames a second, pauses while the window has no focus, and swaps after drawing.
int RunWindowed(const AppOptions& options, Script script, AreaServices& services) {
  Window* window = services.window.get();
  if (!window) return 1;
  Audio::Open();
  Gamepads::OpenSubsystem();
  AttachOverlays(*window);
  OverlayHook overlays(*window);
  WindowHook windowHook(*window);
  windowHook.onEvent = [](const SDL_Event& e) {
    if (!DevOverlay::HandleEvent(e)) SdlInput::HandleEvent(e);
  };
  if (!options.recordFile.empty() && !InputRecorder::Open(options.recordFile)) {
    Log::Error("--record " + options.recordFile + ": cannot be written");
    return 1;
  }
  int status = 0;
  {
    // Saving a content file reloads the scene in place (or shows why it cannot).
    HotReloadHook hotReload(options.contentDir);
    // The overlays draw after everything else and before the window hook's swap.
    GameSession session(options, std::move(script), services, {&hotReload, &overlays, &windowHook});
    session.Start();
    while (!window->QuitRequested() && !session.Finished()) session.RunFrame(windowHook.WaitForNextFrame());
    status = session.Finish();
  }
  if (InputRecorder::IsOpen()) InputRecorder::Close();
  DevOverlay::Detach();
  Audio::Close();
  return status;
}

}  // namespace snake
