#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "platform/core/clock.h"

namespace snake {
namespace {

// How fast the virtual touch wanders with the axes, in screen widths per second: a lane drag
// across the screen takes a little over a second of a held key.
constexpr float kVirtualTouchSpeed = 0.75f;
// Gamepad sticks rest a little off centre; readings inside this share of the range are zero.
constexpr float kPadDeadZone = 0.2f;
constexpr int kMouseButtons = 3;

struct QueuedEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, MouseHover, Key, PadAxes, ScriptAxes };
  Kind kind;
  int pointer = 0;
  Vector2 value;  // a position or a pair of axes
  std::string key;
  bool down = false;
};

struct InputState {
  int width = 720;
  int height = 1280;
  std::vector<QueuedEvent> queue;
  std::vector<Touch> touches;
  std::set<std::string> keysHeld, keysDown, keysUp;
  bool mouseHeld[kMouseButtons] = {}, mouseDown[kMouseButtons] = {}, mouseUp[kMouseButtons] = {};
  Vector2 mousePosition;
  Vector2 padAxes, scriptAxes, axes;
  TouchStick stick;
  std::map<int64_t, int> fingerIds;
  int nextFingerId = 1;
  // Gamepad: raw stick and d-pad, and the value last queued.
  Vector2 padStick;
  int padDpad[4] = {};  // left, right, down, up
  Vector2 padQueued;
  std::vector<SDL_GameController*> pads;
  Input::CommandSink sink;
};

InputState& S() {
  static InputState state;
  return state;
}

std::string NormalizeKeyName(std::string_view name) {
  std::string out;
  for (char c : name) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // enough digits to read back the same float
  return buf;
}

Vector2 Clamp11(Vector2 v) {
  return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

Touch* FindTouch(int id) {
  for (Touch& t : S().touches)
    if (t.id == id) return &t;
  return nullptr;
}

void Queue(QueuedEvent e) { S().queue.push_back(std::move(e)); }

void QueuePointer(QueuedEvent::Kind kind, int pointer, Vector2 position) {
  Queue({kind, pointer, position, {}, false});
}

void Record(const std::string& command) {
  if (S().sink) S().sink(command);
}

// --- applying the queue

// A pointer that went down and up within one frame keeps its up for the next frame, so that the
// game always sees the touch begin.
bool MustDefer(const QueuedEvent& e, const std::set<int>& blocked) {
  using K = QueuedEvent::Kind;
  if (e.kind != K::PointerDown && e.kind != K::PointerMove && e.kind != K::PointerUp) return false;
  if (blocked.count(e.pointer)) return true;
  Touch* t = FindTouch(e.pointer);
  if (e.kind == K::PointerUp) return t && t->phase == TouchPhase::Began;
  if (e.kind == K::PointerDown) return t && t->phase == TouchPhase::Ended;
  return false;
}

void ApplyPointer(const QueuedEvent& e) {
  auto& s = S();
  using K = QueuedEvent::Kind;
  Touch* t = FindTouch(e.pointer);
  const char* verb = e.kind == K::PointerDown ? "down" : e.kind == K::PointerMove ? "move" : "up";
  if (e.kind == K::PointerDown) {
    if (t) return;  // already down
    s.touches.push_back({e.pointer, e.value, {}, TouchPhase::Began, false});
  } else {
    if (!t || t->phase == TouchPhase::Ended) return;
    t->delta += e.value - t->position;
    t->position = e.value;
    t->phase = e.kind == K::PointerUp ? TouchPhase::Ended
               : t->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Moved;
  }
  if (e.pointer == Touch::kMouseId) {
    s.mousePosition = e.value;
    if (e.kind == K::PointerDown) s.mouseHeld[0] = s.mouseDown[0] = true;
    if (e.kind == K::PointerUp) { s.mouseHeld[0] = false; s.mouseUp[0] = true; }
    Record(std::string("touch ") + verb + " " + Number(e.value.x) + " " + Number(e.value.y));
  }
}

void Apply(const QueuedEvent& e) {
  auto& s = S();
  using K = QueuedEvent::Kind;
  switch (e.kind) {
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp: ApplyPointer(e); break;
    case K::MouseHover: s.mousePosition = e.value; break;
    case K::Key:
      if (e.down == (s.keysHeld.count(e.key) > 0)) break;
      if (e.down) { s.keysHeld.insert(e.key); s.keysDown.insert(e.key); }
      else { s.keysHeld.erase(e.key); s.keysUp.insert(e.key); }
      Record("key " + e.key + (e.down ? " down" : " up"));
      break;
    case K::PadAxes:
    case K::ScriptAxes: {
      Vector2& target = e.kind == K::PadAxes ? s.padAxes : s.scriptAxes;
      if (target == e.value) break;
      target = e.value;
      Record("joystick " + Number(e.value.x) + " " + Number(e.value.y));
      break;
    }
  }
}

void RollOver() {
  auto& s = S();
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  s.keysDown.clear();
  s.keysUp.clear();
  for (int b = 0; b < kMouseButtons; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
}

void ApplyQueue() {
  auto& s = S();
  std::vector<QueuedEvent> queue = std::move(s.queue);
  s.queue.clear();
  std::set<int> blocked;
  for (auto& e : queue) {
    if (MustDefer(e, blocked)) {
      blocked.insert(e.pointer);
      s.queue.push_back(std::move(e));
    } else {
      Apply(e);
    }
  }
}

bool Held(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (S().keysHeld.count(n)) return true;
  return false;
}

Vector2 KeyAxes() {
  float h = (Held({"right", "d"}) ? 1.0f : 0.0f) - (Held({"left", "a"}) ? 1.0f : 0.0f);
  float v = (Held({"up", "w"}) ? 1.0f : 0.0f) - (Held({"down", "s"}) ? 1.0f : 0.0f);
  return {h, v};
}

void UpdateStick() {
  auto& s = S();
  if (s.stick.Engaged()) {
    Touch* t = FindTouch(s.stick.TouchId());
    if (!t || t->phase == TouchPhase::Ended) s.stick.End();
    else s.stick.Move(t->position);
  }
  if (!s.stick.Engaged()) {
    for (const Touch& t : s.touches)
      if (!t.isVirtual && t.phase == TouchPhase::Began) {
        s.stick.Begin(t.id, t.position);
        break;
      }
  }
}

void UpdateVirtualTouch(Vector2 digital) {
  auto& s = S();
  bool pressed = digital.x != 0 || digital.y != 0;
  Touch* t = FindTouch(Touch::kVirtualId);
  if (!t) {
    if (pressed)
      s.touches.push_back({Touch::kVirtualId, {s.width * 0.5f, s.height * 0.5f}, {}, TouchPhase::Began, true});
  } else if (!pressed) {
    t->phase = TouchPhase::Ended;
  } else {
    float step = kVirtualTouchSpeed * static_cast<float>(s.width) * Clock::FrameTime();
    Vector2 next{std::clamp(t->position.x + digital.x * step, 0.0f, static_cast<float>(s.width)),
                 std::clamp(t->position.y + digital.y * step, 0.0f, static_cast<float>(s.height))};
    t->delta = next - t->position;
    t->position = next;
    t->phase = t->delta == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  // The virtual touch goes last, keeping the order of the rest; done in place (a stable partition
  // would take a temporary buffer from the heap every frame).
  auto isReal = [](const Touch& x) { return !x.isVirtual; };
  for (size_t i = 1; i < s.touches.size(); ++i)
    for (size_t j = i; j > 0 && isReal(s.touches[j]) && !isReal(s.touches[j - 1]); --j)
      std::swap(s.touches[j], s.touches[j - 1]);
}

// --- SDL events

Vector2 MousePixels(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(S().height - 1 - y)};
}

Vector2 FingerPixels(float x, float y) {
  return {x * static_cast<float>(S().width), (1 - y) * static_cast<float>(S().height)};
}

int FingerId(int64_t sdlId, bool create) {
  auto& s = S();
  auto it = s.fingerIds.find(sdlId);
  if (it != s.fingerIds.end()) return it->second;
  if (!create) return -100;
  return s.fingerIds[sdlId] = s.nextFingerId++;
}

void QueuePadIfChanged() {
  auto& s = S();
  Vector2 stick = s.padStick;
  if (stick.Length() < kPadDeadZone) stick = {};
  Vector2 dpad{static_cast<float>(s.padDpad[1] - s.padDpad[0]), static_cast<float>(s.padDpad[3] - s.padDpad[2])};
  Vector2 value = Clamp11(stick + dpad);
  if (value == s.padQueued) return;
  s.padQueued = value;
  Queue({QueuedEvent::Kind::PadAxes, 0, value, {}, false});
}

void HandleController(const SDL_Event& e) {
  auto& s = S();
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) s.pads.push_back(pad);
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    std::erase_if(s.pads, [&](SDL_GameController* pad) {
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
      SDL_GameControllerClose(pad);
      return true;
    });
  } else if (e.type == SDL_CONTROLLERAXISMOTION) {
    float v = std::max(-1.0f, e.caxis.value / 32767.0f);
    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.padStick.x = v;
    else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.padStick.y = -v;  // SDL's y points down
    else return;
    QueuePadIfChanged();
  } else if (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) {
    int down = e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
    switch (e.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: s.padDpad[0] = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: s.padDpad[1] = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: s.padDpad[2] = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP: s.padDpad[3] = down; break;
      default: return;
    }
    QueuePadIfChanged();
  }
}

}  // namespace

void Input::HandleEvent(const SDL_Event& e) {
  using K = QueuedEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        QueuePointer(down ? K::PointerDown : K::PointerUp, Touch::kMouseId, MousePixels(e.button.x, e.button.y));
      } else {
        int b = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (b < 0) break;
        S().mouseHeld[b] = down;
        (down ? S().mouseDown : S().mouseUp)[b] = true;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      QueuePointer((e.motion.state & SDL_BUTTON_LMASK) ? K::PointerMove : K::MouseHover, Touch::kMouseId,
                   MousePixels(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      QueuePointer(K::PointerDown, FingerId(e.tfinger.fingerId, true), FingerPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.fingerId, false);
      if (id < 0) break;
      QueuePointer(e.type == SDL_FINGERUP ? K::PointerUp : K::PointerMove, id, FingerPixels(e.tfinger.x, e.tfinger.y));
      if (e.type == SDL_FINGERUP) S().fingerIds.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_UNKNOWN) break;
      Queue({K::Key, 0, {}, NormalizeKeyName(SDL_GetKeyName(e.key.keysym.sym)), e.type == SDL_KEYDOWN});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
      break;
    default: HandleController(e); break;
  }
}

void Input::ScriptJoystick(float x, float y) {
  Queue({QueuedEvent::Kind::ScriptAxes, 0, Clamp11({x, y}), {}, false});
}

bool Input::ScriptKey(std::string_view name, bool down) {
  if (!IsKeyName(name)) return false;
  Queue({QueuedEvent::Kind::Key, 0, {}, NormalizeKeyName(name), down});
  return true;
}

bool Input::ScriptTouch(std::string_view phase, float x, float y) {
  using K = QueuedEvent::Kind;
  K kind;
  if (phase == "down") kind = K::PointerDown;
  else if (phase == "move") kind = K::PointerMove;
  else if (phase == "up") kind = K::PointerUp;
  else return false;
  QueuePointer(kind, Touch::kMouseId, {x, y});
  return true;
}

void Input::BeginFrame() {
  auto& s = S();
  RollOver();
  ApplyQueue();
  UpdateStick();
  Vector2 digital = Clamp11(KeyAxes() + s.padAxes + s.scriptAxes);
  UpdateVirtualTouch(digital);
  Vector2 stick = s.stick.Value();
  s.axes = stick == Vector2{} ? digital : stick;
}

void Input::OpenDevices() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Input::CloseDevices() {
  for (SDL_GameController* pad : S().pads) SDL_GameControllerClose(pad);
  S().pads.clear();
}

void Input::Reset() {
  auto& s = S();
  CloseDevices();
  CommandSink sink = std::move(s.sink);
  int w = s.width, h = s.height;
  s = InputState{};
  s.width = w;
  s.height = h;
  s.sink = std::move(sink);
}

void Input::SetScreenSize(int width, int height) {
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}
int Input::ScreenWidth() { return S().width; }
int Input::ScreenHeight() { return S().height; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && S().mouseUp[b]; }
Vector2 Input::MousePosition() { return S().mousePosition; }

bool Input::GetKey(std::string_view name) { return S().keysHeld.count(NormalizeKeyName(name)) > 0; }
bool Input::GetKeyDown(std::string_view name) { return S().keysDown.count(NormalizeKeyName(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) { return S().keysUp.count(NormalizeKeyName(name)) > 0; }

bool Input::IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  std::string spaced(name);
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  return SDL_GetKeyFromName(spaced.c_str()) != SDLK_UNKNOWN;
}

float Input::GetAxis(std::string_view name) {
  if (name == "Horizontal") return S().axes.x;
  if (name == "Vertical") return S().axes.y;
  return 0;
}
Vector2 Input::Axes() { return S().axes; }

TouchStick& Input::Stick() { return S().stick; }

bool Input::RumbleGamepad(float low, float high, int milliseconds) {
  bool any = false;
  auto level = [](float f) { return static_cast<Uint16>(std::clamp(f, 0.0f, 1.0f) * 65535.0f); };
  for (SDL_GameController* pad : S().pads)
    if (SDL_GameControllerRumble(pad, level(low), level(high), static_cast<Uint32>(milliseconds)) == 0) any = true;
  return any;
}

bool Input::HasGamepad() { return !S().pads.empty(); }

void Input::SetCommandSink(CommandSink sink) { S().sink = std::move(sink); }

}  // namespace snake
