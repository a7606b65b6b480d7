// What the player does this frame, read by the game through one static facade: touches (the
// mouse counts as one touch), keys, the gamepad, and the two named steering axes "Horizontal" and
// "Vertical" in [-1, 1].
//
// The axes come from the floating touch stick while a touch drives it, and otherwise from the
// keyboard (arrows, WASD), the gamepad's left stick and d-pad, and the script's `joystick`
// command, added and clamped. The first key or stick press also begins a virtual touch at the
// screen centre, which then wanders with the axes and ends when they return to zero, so that a
// keyboard or gamepad player can do all a touch player does (release a frozen head, drag lanes).
// The virtual touch never presses an interface button.
//
// Positions are screen pixels with the origin at the bottom-left and y up.
//
// Feeding: the window's event pump hands every SDL event to HandleEvent, the headless runner calls
// the Script* functions; both only queue. BeginFrame, called in the loop's input step after this
// frame's events were fed, ends the last frame's touches and key edges and applies the queue, so
// everything fed before it is seen in this frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/touch_stick.h"
#include "platform/math/vector.h"

union SDL_Event;

namespace snake {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  static constexpr int kMouseId = 0;
  static constexpr int kVirtualId = -1;
  int id = 0;  // the mouse (and the script's touch) is 0, fingers from 1, the virtual touch -1
  Vector2 position;
  Vector2 delta;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
  bool isVirtual = false;
};

class Input {
 public:
  // --- feeding
  static void HandleEvent(const SDL_Event& event);
  static void ScriptJoystick(float x, float y);
  // `name` as the key names below ("left", "w", "space", "f1"); false for a name no key has.
  static bool ScriptKey(std::string_view name, bool down);
  // `phase` is "down", "move" or "up"; false for anything else. Acts as the mouse.
  static bool ScriptTouch(std::string_view phase, float x, float y);
  static void BeginFrame();
  // Opens the gamepad subsystem (windowed runs); gamepads plugged in later are opened as they come.
  static void OpenDevices();
  static void CloseDevices();
  // Everything back to nothing pressed, the stick at its defaults (tests, scene-independent).
  static void Reset();

  // --- the screen
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();

  // --- touches, real ones first, the virtual one last
  static int TouchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // --- mouse; button 0 is the primary one
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();

  // --- keys by name: lower-case key names with '_' for spaces ("left", "a", "left_shift", "f1")
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // A name some key has (accepts any case, spaces or '_').
  static bool IsKeyName(std::string_view name);

  // --- the named axes, "Horizontal" and "Vertical"; 0 for any other name
  static float GetAxis(std::string_view name);
  static Vector2 Axes();

  // --- the touch stick, shaped by the on-screen joystick widget
  static TouchStick& Stick();

  // --- gamepad rumble (haptics); false when no open gamepad can rumble
  static bool RumbleGamepad(float lowFrequency, float highFrequency, int milliseconds);
  static bool HasGamepad();

  // --- recording: each applied input becomes one script command ("touch down 360 640"), told
  // with the frame it takes effect in
  using CommandSink = std::function<void(const std::string& command)>;
  static void SetCommandSink(CommandSink sink);
};

}  // namespace snake
