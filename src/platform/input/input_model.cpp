#include "platform/input/input_model.h"

#include <algorithm>
#include <cstdio>

namespace snake {
namespace {

// How fast the virtual touch wanders with the axes, in screen widths per second: a lane drag
// across the screen takes a little over a second of a held key.
constexpr float kVirtualTouchSpeed = 0.75f;

std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // enough digits to read back the same float
  return buf;
}

const char* PointerVerb(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "down";
    case TouchPhase::Ended: return "up";
    default: return "move";
  }
}

Vector2 Clamp11(Vector2 v) { return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)}; }

}  // namespace

// --- feeding

void InputModel::QueuePointer(TouchPhase phase, int pointer, Vector2 position) {
  if (phase == TouchPhase::Stationary) return;
  queue_.push_back({Queued::Kind::Pointer, phase, pointer, position, {}, false});
}

void InputModel::QueueHover(Vector2 position) {
  queue_.push_back({Queued::Kind::Hover, TouchPhase::Moved, 0, position, {}, false});
}

void InputModel::QueueMouseButton(int button, bool down) {
  if (button <= 0 || button >= kMouseButtons) return;
  queue_.push_back({Queued::Kind::MouseButton, TouchPhase::Began, button, {}, {}, down});
}

void InputModel::QueueKey(std::string name, bool down) {
  queue_.push_back({Queued::Kind::Key, TouchPhase::Began, 0, {}, std::move(name), down});
}

void InputModel::QueuePadAxes(Vector2 axes) {
  queue_.push_back({Queued::Kind::PadAxes, TouchPhase::Began, 0, Clamp11(axes), {}, false});
}

void InputModel::QueueScriptAxes(Vector2 axes) {
  queue_.push_back({Queued::Kind::ScriptAxes, TouchPhase::Began, 0, Clamp11(axes), {}, false});
}

// --- the frame

void InputModel::BeginFrame(float frameTime) {
  RollOver();
  ApplyQueue();
  UpdateStick();
  Vector2 digital = Clamp11(KeyAxes() + padAxes_ + scriptAxes_);
  UpdateVirtualTouch(digital, frameTime);
  Vector2 stick = stick_.Value();
  axes_ = stick == Vector2{} ? digital : stick;
}

void InputModel::Reset() {
  InputModel fresh;
  fresh.width_ = width_;
  fresh.height_ = height_;
  fresh.sink_ = std::move(sink_);
  *this = std::move(fresh);
}

void InputModel::SetScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

Touch* InputModel::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void InputModel::Record(const std::string& command) const {
  if (sink_) sink_(command);
}

void InputModel::RollOver() {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  keysDown_.clear();
  keysUp_.clear();
  for (int b = 0; b < kMouseButtons; ++b) mouseDown_[b] = mouseUp_[b] = false;
}

// Applies the queue in order; a pointer's events from its first deferred one on wait for the next
// frame, in order. Both buffers keep their capacity from frame to frame.
void InputModel::ApplyQueue() {
  std::swap(queue_, applying_);
  queue_.clear();
  std::set<int> blocked;
  for (Queued& e : applying_) {
    if (MustDefer(e, blocked)) {
      blocked.insert(e.pointer);
      queue_.push_back(std::move(e));
    } else {
      Apply(e);
    }
  }
  applying_.clear();
}

bool InputModel::MustDefer(const Queued& e, const std::set<int>& blocked) {
  if (e.kind != Queued::Kind::Pointer) return false;
  if (blocked.count(e.pointer)) return true;
  Touch* t = FindTouch(e.pointer);
  if (e.phase == TouchPhase::Ended) return t && t->phase == TouchPhase::Began;
  if (e.phase == TouchPhase::Began) return t && t->phase == TouchPhase::Ended;
  return false;
}

void InputModel::Apply(const Queued& e) {
  using K = Queued::Kind;
  switch (e.kind) {
    case K::Pointer: ApplyPointer(e); break;
    case K::Hover: mousePosition_ = e.value; break;
    case K::MouseButton:
      mouseHeld_[e.pointer] = e.down;
      (e.down ? mouseDown_ : mouseUp_)[e.pointer] = true;
      break;
    case K::Key:
      if (e.down == (keysHeld_.count(e.key) > 0)) break;
      if (e.down) {
        keysHeld_.insert(e.key);
        keysDown_.insert(e.key);
      } else {
        keysHeld_.erase(e.key);
        keysUp_.insert(e.key);
      }
      Record("key " + e.key + (e.down ? " down" : " up"));
      break;
    case K::PadAxes:
    case K::ScriptAxes: {
      Vector2& target = e.kind == K::PadAxes ? padAxes_ : scriptAxes_;
      if (target == e.value) break;
      target = e.value;
      Record("joystick " + Number(e.value.x) + " " + Number(e.value.y));
      break;
    }
  }
}

void InputModel::ApplyPointer(const Queued& e) {
  Touch* t = FindTouch(e.pointer);
  if (e.phase == TouchPhase::Began) {
    if (t) return;  // already down
    touches_.push_back({e.pointer, e.value, {}, TouchPhase::Began, false});
  } else {
    if (!t || t->phase == TouchPhase::Ended) return;
    t->delta += e.value - t->position;
    t->position = e.value;
    t->phase = e.phase == TouchPhase::Ended ? TouchPhase::Ended
               : t->phase == TouchPhase::Began ? TouchPhase::Began : TouchPhase::Moved;
  }
  if (e.pointer == Touch::kMouseId) {
    mousePosition_ = e.value;
    if (e.phase == TouchPhase::Began) mouseHeld_[0] = mouseDown_[0] = true;
    if (e.phase == TouchPhase::Ended) {
      mouseHeld_[0] = false;
      mouseUp_[0] = true;
    }
    Record(std::string("touch ") + PointerVerb(e.phase) + " " + Number(e.value.x) + " " + Number(e.value.y));
  }
}

// --- the axes and the virtual touch

Vector2 InputModel::KeyAxes() const {
  auto held = [this](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (keysHeld_.count(n)) return true;
    return false;
  };
  float h = (held({"right", "d"}) ? 1.0f : 0.0f) - (held({"left", "a"}) ? 1.0f : 0.0f);
  float v = (held({"up", "w"}) ? 1.0f : 0.0f) - (held({"down", "s"}) ? 1.0f : 0.0f);
  return {h, v};
}

void InputModel::UpdateStick() {
  if (stick_.Engaged()) {
    Touch* t = FindTouch(stick_.TouchId());
    if (!t || t->phase == TouchPhase::Ended) stick_.End();
    else stick_.Move(t->position);
  }
  if (!stick_.Engaged()) {
    for (const Touch& t : touches_)
      if (!t.isVirtual && t.phase == TouchPhase::Began) {
        stick_.Begin(t.id, t.position);
        break;
      }
  }
}

// The keys' pointer wanders with the axes for as long as they are pressed; the virtual touch shows
// it only while no real touch is listed, so that touch 0 never passes from a drag to the keys (or
// from the keys to a drag) other than at a touch's beginning.
void InputModel::UpdateVirtualTouch(Vector2 digital, float frameTime) {
  const bool pressed = digital.x != 0 || digital.y != 0;
  if (!pressed) {
    keysPointer_.reset();
  } else if (!keysPointer_) {
    keysPointer_ = Vector2{width_ * 0.5f, height_ * 0.5f};
  } else {
    float step = kVirtualTouchSpeed * static_cast<float>(width_) * frameTime;
    keysPointer_ = Vector2{std::clamp(keysPointer_->x + digital.x * step, 0.0f, static_cast<float>(width_)),
                           std::clamp(keysPointer_->y + digital.y * step, 0.0f, static_cast<float>(height_))};
  }
  const bool realListed =
      std::any_of(touches_.begin(), touches_.end(), [](const Touch& x) { return !x.isVirtual; });
  Touch* t = FindTouch(Touch::kVirtualId);
  if (!t) {
    if (keysPointer_ && !realListed)
      touches_.push_back({Touch::kVirtualId, *keysPointer_, {}, TouchPhase::Began, true});
    return;
  }
  if (!keysPointer_ || realListed) {
    t->phase = TouchPhase::Ended;
  } else {
    t->delta = *keysPointer_ - t->position;
    t->position = *keysPointer_;
    t->phase = t->delta == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  // A real touch that begins beside the ending virtual one goes first; done in place (a stable
  // partition would take a temporary buffer from the heap every frame).
  auto isReal = [](const Touch& x) { return !x.isVirtual; };
  for (size_t i = 1; i < touches_.size(); ++i)
    for (size_t j = i; j > 0 && isReal(touches_[j]) && !isReal(touches_[j - 1]); --j)
      std::swap(touches_[j], touches_[j - 1]);
}

}  // namespace snake
