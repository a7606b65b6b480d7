/*
 * Translates each SDL event into calls on the input model, flipping SDL's top-left origin to the
 * bottom-left. Mouse, key and window events pass through without memory, while fingers and the
 * gamepad need the shared state: a finger keeps one id from down to up, and stick and d-pad merge
 * into one value that is queued only when it changes. Mouse events that SDL synthesises from
 * touches are dropped, so a finger is not counted twice.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/input/gamepads.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"

namespace snake {
namespace {

// Gamepad sticks rest a little off centre; readings inside this share of the range are zero.
constexpr float kPadDeadZone = 0.2f;

struct TranslationState {
  std::map<int64_t, int> fingerIds;  // the window library's finger -> our touch id
  int nextFingerId = 1;
  Vector2 padStick;
  int padDpad[4] = {};  // left, right, down, up
  Vector2 padQueued;    // the value last fed
};

TranslationState& S() {
  static TranslationState state;
  return state;
}

// Pixel rows run from 0 to height - 1, hence the -1: at height 1280, row 0 becomes 1279 and row
// 1279 becomes 0.
Vector2 MousePixels(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(Input::ScreenHeight() - 1 - y)};
}

// SDL gives finger positions as shares of the window, so on 720 x 1280 the point (0.5, 0.25)
// becomes (360, 960).
Vector2 FingerPixels(float x, float y) {
  return {x * static_cast<float>(Input::ScreenWidth()), (1 - y) * static_cast<float>(Input::ScreenHeight())};
}

// Our id for a finger; -1 for a finger we never saw go down.
int FingerId(int64_t sdlId, bool create) {
  auto& s = S();
  auto it = s.fingerIds.find(sdlId);
  if (it != s.fingerIds.end()) return it->second;
  if (!create) return -1;
  // Ids count up from 1, clear of the mouse's 0, and are not reused until Reset.
  return s.fingerIds[sdlId] = s.nextFingerId++;
}

void FeedPadIfChanged() {
  auto& s = S();
  Vector2 stick = s.padStick;
  // The dead zone tests the stick's length, not each axis: (0.15, 0.1) is about 0.18 long and
  // reads as zero. Beyond it the reading is passed on unscaled, so 0.25 stays 0.25.
  if (stick.Length() < kPadDeadZone) stick = {};
  Vector2 dpad{static_cast<float>(s.padDpad[1] - s.padDpad[0]), static_cast<float>(s.padDpad[3] - s.padDpad[2])};
  // Stick and d-pad add up before the clamp: 0.6 right on the stick plus d-pad right gives 1, and
  // opposite d-pad directions cancel.
  Vector2 value{std::clamp(stick.x + dpad.x, -1.0f, 1.0f), std::clamp(stick.y + dpad.y, -1.0f, 1.0f)};
  // Axis events arrive for tiny movements too; jitter within the dead zone ends here without
  // queuing anything.
  if (value == s.padQueued) return;
  s.padQueued = value;
  Input::Model().QueuePadAxes(value);
}

void HandleMouseButton(const SDL_MouseButtonEvent& e, bool down) {
  if (e.which == SDL_TOUCH_MOUSEID) return;  // fingers come as finger events
  if (e.button == SDL_BUTTON_LEFT) {
    Input::Model().QueuePointer(down ? TouchPhase::Began : TouchPhase::Ended, Touch::kMouseId, MousePixels(e.x, e.y));
  } else if (e.button == SDL_BUTTON_RIGHT) {
    Input::Model().QueueMouseButton(1, down);
  } else if (e.button == SDL_BUTTON_MIDDLE) {
    Input::Model().QueueMouseButton(2, down);
  }
}

void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
  // Only a finger going down may create an id, so motion or release of a finger forgotten by Reset
  // is dropped.
  int id = FingerId(e.fingerId, type == SDL_FINGERDOWN);
  if (id < 0) return;
  TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                     : type == SDL_FINGERUP ? TouchPhase::Ended
                                            : TouchPhase::Moved;
  Input::Model().QueuePointer(phase, id, FingerPixels(e.x, e.y));
  // Forgotten only after its Ended is queued; if SDL uses the same finger id again, that touch
  // gets a new id.
  if (type == SDL_FINGERUP) S().fingerIds.erase(e.fingerId);
}

void HandleController(const SDL_Event& e) {
  auto& s = S();
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    Gamepads::Added(e.cdevice.which);
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    Gamepads::Removed(e.cdevice.which);
  } else if (e.type == SDL_CONTROLLERAXISMOTION) {
    // The axis range is -32768 to 32767, so the lowest reading would come out just below -1
    // without the max.
    float v = std::max(-1.0f, e.caxis.value / 32767.0f);
    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.padStick.x = v;
    else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.padStick.y = -v;  // SDL's y points down
    else return;
    FeedPadIfChanged();
  } else if (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) {
    int down = e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
    switch (e.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: s.padDpad[0] = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: s.padDpad[1] = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: s.padDpad[2] = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP: s.padDpad[3] = down; break;
      default: return;
    }
    FeedPadIfChanged();
  }
}

}  // namespace

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN); break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (e.motion.state & SDL_BUTTON_LMASK)
        Input::Model().QueuePointer(TouchPhase::Moved, Touch::kMouseId, MousePixels(e.motion.x, e.motion.y));
      else
        Input::Model().QueueHover(MousePixels(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger, e.type); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats the key-down of a held key; dropping the repeats leaves one press and one
      // release.
      if (e.key.repeat || e.key.keysym.sym == SDLK_UNKNOWN) break;
      Input::Model().QueueKey(NormalizeKeyName(SDL_GetKeyName(e.key.keysym.sym)), e.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Input::SetScreenSize(e.window.data1, e.window.data2);
      break;
    default: HandleController(e); break;
  }
}

// Also sets the last fed pad value to zero, so the model should be reset along with it, as
// InstallInput does; otherwise a return to zero would look unchanged and not be queued.
void SdlInput::Reset() { S() = TranslationState{}; }

}  // namespace snake
