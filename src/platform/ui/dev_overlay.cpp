/*
 * Keeps one process-wide overlay state and draws it with Dear ImGui. Attach has to succeed before
 * anything is drawn; after that events go through HandleEvent and each frame through Draw. Lines,
 * panels, the event source and visibility are kept apart from the ImGui context, so they can be
 * set before Attach and survive Detach.
 */
#include "platform/ui/dev_overlay.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <variant>

#include "platform/core/event_log.h"
#include "platform/store/store.h"

namespace snake {
namespace {

constexpr int kEventLines = 14;

struct OverlayState {
  bool attached = false;
  bool visible = false;
  std::vector<std::pair<std::string, std::function<std::string()>>> lines;
  std::function<std::vector<std::string>(int)> events;
  std::vector<std::function<void()>> panels;
};

OverlayState& S() {
  static OverlayState state;
  return state;
}

std::vector<std::string> CapturedTail(int count) {
  const auto& all = EventLog::Captured();
  std::vector<std::string> out;
  // Starts `count` entries before the end: with 20 captured and 14 wanted, at index 6. The sizes
  // are compared first because the unsigned subtraction would wrap when fewer are captured.
  for (size_t i = all.size() > static_cast<size_t>(count) ? all.size() - static_cast<size_t>(count) : 0; i < all.size(); ++i)
    out.push_back(all[i].Line());
  return out;
}

std::string ValueText(const StoredValue& v) {
  char buf[32];
  // The suffix tells the kinds apart: the integer 3 prints as "3", the float 3 as "3 (float)".
  if (auto* i = std::get_if<int32_t>(&v)) std::snprintf(buf, sizeof buf, "%d", *i);
  else std::snprintf(buf, sizeof buf, "%g (float)", static_cast<double>(std::get<float>(v)));
  return buf;
}

void DrawWindow(const DevOverlayStats& stats) {
  // Only a starting position, so the window can be dragged; with no ini file it is back here on
  // the next run.
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.8f);
  ImGui::Begin("Development (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  // A frame time of 0.02 shows as 20.00 ms and 50 fps; zero shows 0 fps instead of dividing by it.
  ImGui::Text("frame %.2f ms (%.0f fps)", stats.frameTime * 1000.0f, stats.frameTime > 0 ? 1.0f / stats.frameTime : 0.0f);
  ImGui::Text("draw calls %d, triangles %d", stats.drawCalls, stats.triangles);
  for (auto& [name, text] : S().lines) ImGui::Text("%s: %s", name.c_str(), text().c_str());
  if (ImGui::CollapsingHeader("Store", ImGuiTreeNodeFlags_DefaultOpen)) {
    if (!Store::IsOpen()) ImGui::TextDisabled("(in memory only)");
    for (const StoreEntry& e : Store::Entries()) ImGui::Text("%s = %s", e.key.c_str(), ValueText(e.value).c_str());
  }
  if (ImGui::CollapsingHeader("Events", ImGuiTreeNodeFlags_DefaultOpen)) {
    auto source = S().events ? S().events : CapturedTail;
    for (const std::string& line : source(kEventLines)) ImGui::TextUnformatted(line.c_str());
  }
  // ImGui requires End after every Begin, even when the window is collapsed.
  ImGui::End();
}

}  // namespace

// Needs the GL context to be current on the calling thread. Calling it again once attached does
// nothing and returns true.
bool DevOverlay::Attach() {
  auto& s = S();
  if (s.attached) return true;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  if (!window || !context) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    return false;
  }
  s.attached = true;
  return true;
}

void DevOverlay::Detach() {
  auto& s = S();
  if (!s.attached) return;
  // Both backends keep their data in the ImGui context, so they shut down before it is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  s.attached = false;
}

bool DevOverlay::Attached() { return S().attached; }

bool DevOverlay::HandleEvent(const SDL_Event& e) {
  auto& s = S();
  // Handled before the attached test, so F1 switches visibility even without a context. Repeats
  // are skipped, or holding the key would make the overlay flicker.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
    s.visible = !s.visible;
    return true;
  }
  // The same condition as in Draw: ImGui gets input only while frames are being drawn.
  if (!s.attached || (!s.visible && s.panels.empty())) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  ImGuiIO& io = ImGui::GetIO();
  bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
  bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
  // ImGui sees every event passed on above, but only clicks, the wheel and keys can be withheld
  // from the game; mouse motion reaches both.
  return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::SetVisible(bool visible) { S().visible = visible; }
bool DevOverlay::Visible() { return S().visible; }

void DevOverlay::AddLine(const std::string& name, std::function<std::string()> text) {
  auto& lines = S().lines;
  // A name already in use is replaced, and its line moves to the end.
  std::erase_if(lines, [&](const auto& l) { return l.first == name; });
  lines.emplace_back(name, std::move(text));
}

void DevOverlay::SetEventSource(std::function<std::vector<std::string>(int)> source) { S().events = std::move(source); }

void DevOverlay::AddPanel(std::function<void()> draw) { S().panels.push_back(std::move(draw)); }

void DevOverlay::Draw(const DevOverlayStats& stats) {
  auto& s = S();
  if (!s.attached || (!s.visible && s.panels.empty())) return;
  // Both backends start their frame before ImGui::NewFrame, which uses the screen size and input
  // they set up.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Panels may issue ImGui calls only here, between NewFrame and Render. They run even while the
  // overlay window is hidden.
  for (auto& panel : s.panels) panel();
  if (s.visible) DrawWindow(stats);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace snake
