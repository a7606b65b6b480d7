#include "platform/app/area_wiring.h"

#include "platform/audio/install.h"
#include "platform/core/log.h"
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
#include "platform/input/script_input.h"
#include "platform/publisher/cohort_state.h"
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

void WireInput(const AppOptions& options, AreaServices& services) {
  ScreenSize size = options.size.value_or(ScreenSize{720, 1280});
  InstallInput(size.width, size.height);
  services.script.joystick = [](float x, float y) {
    ScriptInput::Joystick(x, y);
    return true;
  };
  services.script.key = [](const std::string& key, bool down) { return ScriptInput::Key(key, down); };
  services.script.touch = [](TouchPhase phase, float x, float y) { return ScriptInput::Touch(phase, x, y); };
  services.hooks.push_back(std::make_unique<InputFrameHook>());
}

void WirePublisher(const AppOptions& options, const std::string& storePath, AreaServices& services) {
  try {
    // Headless ads end by themselves as the script says; in a window the player closes them.
    PublisherOptions publisher;
    publisher.cohort = {options.cohort.has_value(), options.cohort.value_or(""), options.keepCohort};
    publisher.seed = options.seed;
    publisher.headless = options.headless;
    SetUpPublisher(publisher, storePath, /*overlayDrawn=*/!options.headless);
  } catch (const PublisherError& e) {
    throw AreaOptionError(e.what());
  }
  services.script.ad = [](AdOutcome outcome) {
    Publisher::ScriptAd(outcome);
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

// A language the texts are not written in is shown in English, as the interface's texts have it;
// the player who asked for it is told so.
void WarnOfLanguageWithoutTexts(const std::string& tag, SystemLanguage language) {
  const std::string primary = tag.substr(0, tag.find_first_of("-_"));
  if (language != SystemLanguage::Other || primary == "en" || primary == "EN" || primary == "En") return;
  Log::Warning("--language " + tag + ": the game has no texts in this language and shows English ones (" +
               kLanguagesWithTexts + ")");
}

void WireInterface(const AppOptions& options, AreaServices& services) {
  if (options.language) {
    if (auto language = ParseLanguage(*options.language)) {
      Language::Set(*language);
      WarnOfLanguageWithoutTexts(*options.language, *language);
    }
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
  WireWorld();
  WireInput(options, services);
  WireInterface(options, services);
  WirePublisher(options, storePath, services);
  WireWindow(options, services);
  return services;
}

}  // namespace snake
