// The development overlay (development builds only, toggled with F1): frame time, draw calls,
// the tail of the event log, the settings store's keys and values, and lines other areas add
// (the publisher's cohort and capping state). Drawn with Dear ImGui over everything else, into
// the current GL context, just before the frame is shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace snake {

struct DevOverlayStats {
  float frameTime = 0;  // seconds, unclamped
  int drawCalls = 0;
  int triangles = 0;
};

class DevOverlay {
 public:
  // Binds to the current SDL window and GL context; false when there is none.
  static bool Attach();
  static void Detach();
  static bool Attached();

  // F1 toggles; while shown the overlay also sees mouse and keys. True when the overlay took the
  // event (a click on its window), so the game should not see it.
  static bool HandleEvent(const SDL_Event& event);
  static void SetVisible(bool visible);
  static bool Visible();

  // A named line of text, read every drawn frame ("cohort" -> the player's cohort).
  static void AddLine(const std::string& name, std::function<std::string()> text);
  // Event log lines shown (the newest last); by default the tail of the captured events.
  static void SetEventSource(std::function<std::vector<std::string>(int count)> source);

  // Toolkit drawing that shows every frame, overlay visible or not (the publisher's test ads).
  static void AddPanel(std::function<void()> draw);
  // Draws when visible (and the panels always); call after the scene and the interface are drawn.
  static void Draw(const DevOverlayStats& stats);
};

}  // namespace snake
