// What the player does this frame, read by the game through one static facade over the
// process's input model (input_model.h): touches (the mouse counts as one touch), keys, and the
// two named steering axes "Horizontal" and "Vertical" in [-1, 1].
//
// The model is fed by the window's event translation (sdl_input.h) and the script
// (script_input.h); the loop's input step calls BeginFrame after this frame's feeding, so what was
// fed is seen in this frame.
//
// Positions are screen pixels with the origin at the bottom-left and y up.
#pragma once

#include <string_view>
#include <vector>

#include "platform/input/input_model.h"
#include "platform/input/touch.h"
#include "platform/input/touch_stick.h"
#include "platform/math/vector.h"

namespace snake {

class Input {
 public:
  // The process's input, for the feeders and the recorder.
  static InputModel& Model();
  // Begins the frame at this frame's time (Clock::FrameTime()).
  static void BeginFrame();
  // Everything back to nothing pressed, the stick at its defaults (tests, scene-independent).
  static void Reset();

  // --- the screen
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();

  // --- touches in the order they began; touch 0 is the primary pointer (input_model.h)
  static int TouchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // --- mouse; button 0 is the primary one
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();

  // --- keys by name: lower-case key names with '_' for spaces ("left", "a", "left_shift", "f1");
  // any case and spaces are accepted
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // --- the named axes, "Horizontal" and "Vertical"; 0 for any other name
  static float GetAxis(std::string_view name);
  static Vector2 Axes();

  // --- the touch stick, shaped by the on-screen joystick widget
  static TouchStick& Stick();
};

}  // namespace snake
