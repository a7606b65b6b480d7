/*
 * Watches a folder by comparing snapshots of write times, and reloads the running scene once the
 * changed content has proved loadable. EndFrame calls Poll at intervals; Poll takes the changed
 * names from FileTimes, drops cached content and builds a trial scene. Success requests a reload
 * and sets reloading_, which holds back further tries until SceneLoaded clears it; failure puts
 * the message on a panel in the running scene.
 */
#include "platform/app/hot_reload.h"

#include <algorithm>

#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_transform.h"

namespace snake {
namespace {

namespace fs = std::filesystem;

constexpr size_t kLineLength = 56;  // characters a line of the message on a phone-shaped window

bool IsTemplate(const std::string& file, std::string& name) {
  const std::string prefix = "templates/", suffix = ".json";
  // The name between folder and suffix must not be empty: "templates/apple.json" gives "apple",
  // while "templates/.json" is refused.
  if (file.rfind(prefix, 0) != 0 || file.size() <= prefix.size() + suffix.size() ||
      file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  name = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
  return true;
}

// The message broken into lines (texts break only at '\n'), at spaces; a longer word keeps a
// line of its own.
std::string Wrapped(const std::string& text) {
  std::string out, line, word;
  auto place = [&] {
    // The 1 is the joining space: a line of 50 characters still takes a word of 5 (56 in all), but
    // a word of 6 starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > kLineLength) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == ' ') place();
    else word += c;
  }
  // The last word has no space after it, so it is placed here.
  place();
  return out + line;
}

SceneObject* ScreenCanvas(Scene& scene) {
  for (SceneObject* root : scene.Roots()) {
    if (root->IsDestroyed()) continue;
    if (Canvas* c = root->GetComponent<Canvas>(); c && c->IsScreenSpace()) return root;
  }
  return nullptr;
}

}  // namespace

// Scan reads root_, so root_ must stay declared before times_. This first snapshot is the
// baseline: files already there are not reported as changes.
FileTimes::FileTimes(std::string root) : root_(std::move(root)), times_(Scan()) {}

std::map<std::string, fs::file_time_type> FileTimes::Scan() const {
  std::map<std::string, fs::file_time_type> times;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Keys are relative and use forward slashes, the form IsTemplate compares against.
    times[fs::relative(it->path(), root_, ec).generic_string()] = it->last_write_time(ec);
  }
  return times;
}

std::vector<std::string> FileTimes::Changed() {
  std::map<std::string, fs::file_time_type> now = Scan();
  std::vector<std::string> changed;
  for (const auto& [file, time] : now) {
    auto it = times_.find(file);
    // Tests for a different time, not a later one, so a file put back with an older date counts
    // too.
    if (it == times_.end() || it->second != time) changed.push_back(file);
  }
  // Removed files are only in the old snapshot, so they need a second pass.
  for (const auto& [file, time] : times_)
    if (!now.count(file)) changed.push_back(file);
  times_ = std::move(now);
  return changed;
}

HotReloadHook::HotReloadHook(std::string contentRoot) : files_(std::move(contentRoot)) {}

void HotReloadHook::EndFrame(Scene& scene) {
  if (++frames_ % kPollFrames == 0) Poll(scene);
}

void HotReloadHook::SceneLoaded(Scene&) {
  if (!reloading_) return;
  // No scene built from the old files is left.
  reloading_ = false;
  // Waits until now because the old scene played on after ForgetCached and could still be using
  // that content.
  Content::ReleaseForgotten();
}

void HotReloadHook::Poll(Scene& scene) {
  std::vector<std::string> changed = files_.Changed();
  if (changed.empty() || reloading_) return;
  // Must precede Try, or the trial could be built from cached content instead of the saved files.
  Content::ForgetCached();
  error_ = Try(changed);
  if (error_.empty()) {
    Log::Message("content changed (" + changed.front() + (changed.size() > 1 ? " and more" : "") + "): reloading the scene");
    reloading_ = true;
    ++reloads_;
    scene.RequestReload();
    return;
  }
  Log::Error("content changed, not reloaded: " + error_);
  ShowError(scene);
}

std::string HotReloadHook::Try(const std::vector<std::string>& changed) {
  try {
    Scene trial;
    Content::LoadScene(trial);
    for (const std::string& file : changed) {
      std::string name;
      // A removed template is in the list too, but has no file left to try.
      if (IsTemplate(file, name) && fs::exists(fs::path(Content::Root()) / file)) Spawn(Content::Template(name));
    }
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

void HotReloadHook::ShowError(Scene& scene) {
  SceneObject* canvas = ScreenCanvas(scene);
  // Without a screen-space canvas among the roots, the error is only in the log.
  if (!canvas) return;
  // A panel from an earlier failure is found by name and reused, so repeated errors replace the
  // text rather than stack panels.
  SceneObject* panel = canvas->Find(kErrorObject);
  if (!panel) {
    panel = &scene.CreateObject(kErrorObject, &canvas->GetTransform());
    auto& box = panel->Attach<UiTransform>();
    box.anchorMin = {0, 1};
    box.anchorMax = {1, 1};
    box.pivot = {0.5f, 1};
    box.size = {-40, 300};
    panel->GetTransform().SetLocalPosition({0, -200, 0});
    panel->Attach<Image>().color = {0.45f, 0.05f, 0.05f, 0.85f};
    SceneObject& label = scene.CreateObject("Message", &panel->GetTransform());
    auto& labelBox = label.Attach<UiTransform>();
    labelBox.anchorMin = {0, 0};
    labelBox.anchorMax = {1, 1};
    labelBox.size = {-24, -24};
    auto& text = label.Attach<Text>();
    text.fontSize = 24;
    text.alignment = TextAlignment::UpperLeft;
  }
  if (Text* text = panel->GetComponentInChildren<Text>(true)) text->SetText(Wrapped("Not reloaded: " + error_));
}

}  // namespace snake
