// What the player does, as plain state and free of any device library, so that windowed runs,
// headless runs and tests share it unchanged: touches (the mouse counts as one), keys, mouse
// buttons, and the two steering axes in [-1, 1].
//
// Feeders only queue: the window's event translation (SdlInput) and the script (ScriptInput).
// BeginFrame ends the last frame's touches and key edges and applies the queue, so everything fed
// before it is seen in this frame. A pointer that goes down and up within one frame keeps its up
// for the next frame, so that the game always sees the touch begin.
//
// The axes come from the floating touch stick while a touch drives it, and otherwise from the
// keys (arrows, WASD), the gamepad and the script's joystick, added and clamped. Pressing them also
// begins a virtual touch at the screen centre, which then wanders with the axes and ends when they
// return to zero, so that a keyboard or gamepad player can do all a touch player does (release a
// frozen head, drag lanes). The virtual touch never presses an interface button and never drives
// the stick.
//
// One primary pointer per gesture: touches are listed in the order they began, and touch 0 is the
// one the game steers by. The virtual touch makes way for real ones: it ends when a real touch
// begins, and while the axes stay pressed a new one begins, where they have taken it, once the
// last real touch is gone. So touch 0 passes from one pointer to another only at a beginning, where
// the game anchors its drags, and the keys never take over a drag mid-way.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/touch.h"
#include "platform/input/touch_stick.h"

namespace snake {

class InputModel {
 public:
  static constexpr int kMouseButtons = 3;

  // --- feeding (queued until BeginFrame)
  // `phase` is Began, Moved or Ended (Stationary is ignored); `pointer` is the touch id.
  void QueuePointer(TouchPhase phase, int pointer, Vector2 position);
  // The mouse moving with no button held: only the mouse position changes.
  void QueueHover(Vector2 position);
  // The secondary buttons (1 right, 2 middle); button 0 is the mouse's touch.
  void QueueMouseButton(int button, bool down);
  // `name` as NormalizeKeyName gives it.
  void QueueKey(std::string name, bool down);
  // Each in [-1, 1] on both axes; held until changed.
  void QueuePadAxes(Vector2 axes);
  void QueueScriptAxes(Vector2 axes);

  // `frameTime` in seconds moves the virtual touch.
  void BeginFrame(float frameTime);
  // Nothing pressed, nothing queued, the stick at its defaults; the screen size and the command
  // sink stay.
  void Reset();

  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }

  // In the order they began; the virtual touch only while no real one is listed (and in the frame
  // it makes way for one, after it).
  const std::vector<Touch>& Touches() const { return touches_; }
  bool MouseButton(int button) const { return ValidButton(button) && mouseHeld_[button]; }
  bool MouseButtonDown(int button) const { return ValidButton(button) && mouseDown_[button]; }
  bool MouseButtonUp(int button) const { return ValidButton(button) && mouseUp_[button]; }
  Vector2 MousePosition() const { return mousePosition_; }
  // By normalised name.
  bool Key(const std::string& name) const { return keysHeld_.count(name) > 0; }
  bool KeyDown(const std::string& name) const { return keysDown_.count(name) > 0; }
  bool KeyUp(const std::string& name) const { return keysUp_.count(name) > 0; }
  Vector2 Axes() const { return axes_; }
  TouchStick& Stick() { return stick_; }

  // Recording: each applied input becomes one script command ("touch down 360 640"), told in the
  // frame it takes effect in.
  using CommandSink = std::function<void(const std::string& command)>;
  void SetCommandSink(CommandSink sink) { sink_ = std::move(sink); }

 private:
  struct Queued {
    enum class Kind { Pointer, Hover, MouseButton, Key, PadAxes, ScriptAxes };
    Kind kind;
    TouchPhase phase = TouchPhase::Began;
    int pointer = 0;  // a touch id, or a mouse button
    Vector2 value;    // a position or a pair of axes
    std::string key;
    bool down = false;
  };

  static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
  Touch* FindTouch(int id);
  void Record(const std::string& command) const;
  void RollOver();
  void ApplyQueue();
  bool MustDefer(const Queued& e, const std::set<int>& blocked);
  void Apply(const Queued& e);
  void ApplyPointer(const Queued& e);
  Vector2 KeyAxes() const;
  void UpdateStick();
  void UpdateVirtualTouch(Vector2 digital, float frameTime);

  int width_ = 720;
  int height_ = 1280;
  std::vector<Queued> queue_, applying_;
  std::vector<Touch> touches_;
  std::set<std::string> keysHeld_, keysDown_, keysUp_;
  bool mouseHeld_[kMouseButtons] = {}, mouseDown_[kMouseButtons] = {}, mouseUp_[kMouseButtons] = {};
  Vector2 mousePosition_;
  Vector2 padAxes_, scriptAxes_, axes_;
  TouchStick stick_;
  std::optional<Vector2> keysPointer_;  // where the keys have taken the virtual touch, while pressed
  CommandSink sink_;
};

}  // namespace snake
