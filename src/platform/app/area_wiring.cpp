#include "platform/app/area_wiring.h"

#include "platform/audio/install.h"
#include "platform/demo/install.h"
#include "platform/input/system_language.h"
#include "platform/physics/install.h"
#include "platform/render/install.h"
#include "platform/render/render_scale.h"
#include "platform/render/window.h"
#include "platform/spline/install.h"
#include "platform/ui/install.h"
#include "platform/ui/ui.h"
#include "platform/input/input.h"
#include "platform/input/install.h"
#include "platform/publisher/cohort_state.h"
#include "platform/publisher/install.h"
#include "platform/publisher/publisher.h"
#include "platform/publisher/publisher_hook.h"
#include "platform/publisher/publisher_setup.h"

namespace snake {
namespace {

// Ends the last frame's touches and key edges and applies what the window and the script fed.
class InputFrameHook : public FrameHook {
 public:
  void PollInput() override { Input::BeginFrame(); }
};

const char* TouchPhaseWord(ScriptTouchPhase phase) {
  switch (phase) {
    case ScriptTouchPhase::Down: return "down";
    case ScriptTouchPhase::Move: return "move";
    case ScriptTouchPhase::Up: return "up";
  }
  return "";
}

AdOutcome PublisherOutcome(ScriptAdOutcome outcome) {
  switch (outcome) {
    case ScriptAdOutcome::Watch: return AdOutcome::Watch;
    case ScriptAdOutcome::Close: return AdOutcome::Close;
    case ScriptAdOutcome::Unavailable: return AdOutcome::Unavailable;
  }
  return AdOutcome::Watch;
}

void WireInput(const AppOptions& options, AreaServices& services) {
  ScreenSize size = options.size.value_or(ScreenSize{720, 1280});
  InstallInput(size.width, size.height);
  services.script.joystick = [](float x, float y) {
    Input::ScriptJoystick(x, y);
    return true;
  };
  services.script.key = [](const std::string& key, bool down) { return Input::ScriptKey(key, down); };
  services.script.touch = [](ScriptTouchPhase phase, float x, float y) {
    return Input::ScriptTouch(TouchPhaseWord(phase), x, y);
  };
  services.hooks.push_back(std::make_unique<InputFrameHook>());
}

void WirePublisher(const AppOptions& options, const std::string& storePath, AreaServices& services) {
  InstallPublisher();
  try {
    // Headless ads end by themselves as the script says; in a window the player closes them.
    SetUpPublisher(options, storePath, /*overlayDrawn=*/!options.headless);
  } catch (const PublisherError& e) {
    throw AreaOptionError(e.what());
  }
  services.script.ad = [](ScriptAdOutcome outcome) {
    Publisher::ScriptAd(PublisherOutcome(outcome));
    return true;
  };
  services.script.consent = [](bool applies) {
    Publisher::ScriptConsent(applies);
    return true;
  };
  services.script.regional = [](bool on) {
    Publisher::ScriptRegional(on);
    return true;
  };
  services.hooks.push_back(std::make_unique<PublisherHook>());
}

// Physics before drawing, so the poses the renderer records each step are those physics wrote
// back; the interface draws after the scene.
void WireWorld() {
  InstallPhysics();
  InstallRender();
  InstallSpline();
  InstallUi();
  InstallAudio();
}

void WireInterface(const AppOptions& options, AreaServices& services) {
  if (options.language) {
    if (auto language = ParseLanguage(*options.language)) Language::Set(*language);
  }
  services.script.press = [](Scene& scene, const std::string& path) { return Ui::Press(scene, path); };
}

// A window for play, or an offscreen context when a headless run asks for screenshots; a headless
// run without them draws nothing and needs no GL at all.
void WireWindow(const AppOptions& options, AreaServices& services) {
  if (options.renderScale) RenderScale::Set(*options.renderScale);
  else if (options.headless) RenderScale::Set(RenderScale::kHighest);
  else RenderScale::ChooseAutomatically();
  if (options.headless && options.screenshots.empty()) return;
  ScreenSize size = options.size.value_or(ScreenSize{720, 1280});
  services.window = Window::Open(WindowOptions{size.width, size.height, options.headless, "Snake"});
  Window* window = services.window.get();
  services.screenshot = [window](Scene&, const std::string& file) { return window->WritePng(file); };
}

}  // namespace

AreaServices::AreaServices() = default;
AreaServices::~AreaServices() = default;
AreaServices::AreaServices(AreaServices&&) noexcept = default;
AreaServices& AreaServices::operator=(AreaServices&&) noexcept = default;

AreaServices InstallAreas(const AppOptions& options, const std::string& storePath) {
  AreaServices services;
  InstallDemo();
  WireWorld();
  WireInput(options, services);
  WireInterface(options, services);
  WirePublisher(options, storePath, services);
  WireWindow(options, services);
  return services;
}

}  // namespace snake
