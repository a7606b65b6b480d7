// The one place where the app meets the other platform areas: their install calls, the frame hooks
// they add (input, publisher), the script's handlers (input, interface, publisher), the window and
// the screenshot capture of the renderer. Each area is handed the options it acts on. Tests and
// benchmarks install the game's world through it too (tests/support/game_world.h), so that they run
// the areas exactly as the program does.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/options.h"
#include "platform/app/script_player.h"
#include "platform/core/loop.h"

namespace snake {

// An option that an area refuses (a cohort name that cannot be one): a bad argument.
class AreaOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window;

struct AreaServices {
  AreaServices();
  ~AreaServices();
  AreaServices(AreaServices&&) noexcept;
  AreaServices& operator=(AreaServices&&) noexcept;
  // The GL context: a window where one is shown, an offscreen one for headless screenshots, or none.
  std::unique_ptr<Window> window;
  ScriptHandlers script;
  // Added to the frame loop in this order, after the window's and the script's hooks: the input
  // step (Input::BeginFrame), then the publisher's.
  std::vector<std::unique_ptr<FrameHook>> hooks;
  // Added after them: hooks owned by whoever started the run (see RunGame).
  std::vector<FrameHook*> watchers;
  // Writes a PNG of the frame just drawn; false when it cannot. Empty without a renderer.
  std::function<bool(Scene& scene, const std::string& file)> screenshot;
};

// Installs every area that is built and returns what the app drives through them. `storePath` is
// the settings store's file as opened (areas keep their own state beside it; empty keeps none).
// A headless run without screenshots opens no window.
AreaServices InstallAreas(const AppOptions& options, const std::string& storePath);

}  // namespace snake
