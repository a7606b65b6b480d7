/*
 * Plays the game at random and watches whether the player can still get on. PollInput draws
 * touches, keys, button presses and ad outcomes from one random stream and sends them through the
 * script handlers. AfterLayout then counts the frame, samples memory and scene size at intervals,
 * and measures how long no way forward has existed. PausedFrame links the two: the flag it sets
 * makes AfterLayout count that frame as one without a way on.
 */
#include "platform/app/monkey.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/way_forward.h"

namespace snake {
namespace {

// Chances per frame at 60 frames a second: a touch about every half second, a key about every
// three, a button press about every two, a new ad outcome about every five.
constexpr double kTouchChance = 0.035;
constexpr double kKeyChance = 0.006;
constexpr double kPressChance = 0.008;
constexpr double kAdChance = 0.003;
constexpr std::array<const char*, 8> kKeys = {"Left", "Right", "Up", "Down", "A", "D", "W", "S"};

}  // namespace

// The stream gets a mixed seed, while seed_ keeps the plain one, so the number in the log can be
// given to --monkey again.
Monkey::Monkey(uint64_t seed, ScriptHandlers handlers)
    : random_(seed ^ 0x6D6F6E6B6579ull), handlers_(std::move(handlers)), seed_(seed) {}

void Monkey::Touch(TouchPhase phase) {
  // At least 1, so the upper bounds below never fall under 0, which std::clamp requires.
  const float w = static_cast<float>(std::max(1, Input::ScreenWidth()));
  const float h = static_cast<float>(std::max(1, Input::ScreenHeight()));
  // Clamps the stored position itself, so a drag that runs off the edge continues from the edge.
  x_ = std::clamp(x_, 0.0f, w - 1);
  y_ = std::clamp(y_, 0.0f, h - 1);
  if (handlers_.touch) handlers_.touch(phase, x_, y_);
}

void Monkey::PressAButton(Scene& scene) {
  std::vector<Button*> buttons = WayForward::PressableButtons(scene);
  if (buttons.empty() || !handlers_.press) return;
  // Relies on Int leaving out its upper bound; otherwise the index could run one past the end.
  Button* b = buttons[static_cast<size_t>(random_.Int(0, static_cast<int>(buttons.size())))];
  ++presses_;
  handlers_.press(scene, b->Object().Path());
}

// All choices share one stream, so adding, removing or reordering a draw changes what a given seed
// plays.
void Monkey::PollInput() {
  pausedThisFrame_ = false;
  if (touching_) {
    x_ += dx_;
    y_ += dy_;
    // A count of 3 set at Began gives two Moved frames and then Ended; a count of 1 ends on the
    // next frame.
    if (--touchFrames_ > 0) {
      Touch(TouchPhase::Moved);
    } else {
      Touch(TouchPhase::Ended);
      touching_ = false;
    }
  } else if (random_.NextUnit() < kTouchChance) {
    // Mostly drags to the right and up, the way the courses go; now and then anywhere.
    x_ = random_.Float(0, static_cast<float>(Input::ScreenWidth()));
    y_ = random_.Float(0, static_cast<float>(Input::ScreenHeight()));
    const bool onward = random_.NextUnit() < 0.7;
    dx_ = onward ? random_.Float(1, 8) : random_.Float(-8, 8);
    dy_ = onward ? random_.Float(-2, 5) : random_.Float(-8, 8);
    touchFrames_ = random_.Int(1, 240);
    touching_ = true;
    ++touches_;
    Touch(TouchPhase::Began);
  }

  // The countdown runs inside the condition, once a frame while a key is held. A key still held
  // fails both branches without a draw, and a release and a new press never share a frame.
  if (!heldKey_.empty() && --keyFrames_ <= 0) {
    if (handlers_.key) handlers_.key(heldKey_, false);
    heldKey_.clear();
  } else if (heldKey_.empty() && random_.NextUnit() < kKeyChance) {
    heldKey_ = kKeys[static_cast<size_t>(random_.Int(0, static_cast<int>(kKeys.size())))];
    keyFrames_ = random_.Int(5, 180);
    ++keys_;
    if (handlers_.key) handlers_.key(heldKey_, true);
  }

  // Until Attach has set the loop there is no scene to press in, and no number is drawn.
  if (loop_ && random_.NextUnit() < kPressChance) PressAButton(loop_->CurrentScene());
  if (handlers_.ad && random_.NextUnit() < kAdChance) {
    // Picks 0, 1 or 2, so the three outcomes are equally likely.
    const int pick = random_.Int(0, 3);
    ++adChoices_;
    handlers_.ad(pick == 0 ? AdOutcome::Watch : pick == 1 ? AdOutcome::Close : AdOutcome::Unavailable);
  }
}

// PollInput clears this flag at the start of a frame and AfterLayout reads it, so it must be set
// between the two.
void Monkey::PausedFrame(float) { pausedThisFrame_ = true; }

namespace {

int CountObjects(const SceneObject& o) {
  int n = 1;
  for (int i = 0; i < o.ChildCount(); ++i) n += CountObjects(o.Child(i));
  return n;
}

// "VmRSS:   1234 kB" and "VmHWM: ..." from the kernel's view of this process.
long StatusKb(const std::string& status, const char* field) {
  auto at = status.find(field);
  // strtol skips the blanks and stops at the unit, so "VmRSS:   1234 kB" gives 1234. A missing
  // field, or a status file that could not be read, gives 0.
  return at == std::string::npos ? 0 : std::strtol(status.c_str() + at + std::strlen(field), nullptr, 10);
}

}  // namespace

void Monkey::TakeSample(Scene& scene) {
  Sample s;
  // 3600 frames are a minute at 60 a second, so frame 7200 is minute 2.
  s.minute = static_cast<int>(frames_ / 3600);
  for (const SceneObject* root : scene.Roots()) s.objects += CountObjects(*root);
  s.components = static_cast<int>(scene.AllComponents().size());
  s.routines = scene.RunningRoutineCount();
  std::ifstream in("/proc/self/status");
  std::string status((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  s.residentKb = StatusKb(status, "VmRSS:");
  s.peakKb = StatusKb(status, "VmHWM:");
  samples_.push_back(s);
}

std::string Monkey::Describe(const Sample& s) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "monkey: minute %d: %d objects, %d components, %d routines, resident %.1f MB, peak %.1f MB",
                s.minute, s.objects, s.components, s.routines, s.residentKb / 1024.0, s.peakKb / 1024.0);
  return buf;
}

void Monkey::AfterLayout(Scene& scene) {
  // Tested before the count goes up, so the first sample is taken at frame 0 as a baseline for
  // later ones.
  if (frames_ % 3600 == 0) TakeSample(scene);
  ++frames_;
  const bool way = !pausedThisFrame_ && WayForward::Exists(scene);
  pausedThisFrame_ = false;
  // One frame with a way on resets the stretch, so short gaps do not add up.
  framesWithoutWay_ = way ? 0 : framesWithoutWay_ + 1;
  longestWithoutWay_ = std::max(longestWithoutWay_, framesWithoutWay_);
  // The limit is 30 * 60 = 1800 frames in a row. softLocked_ is never cleared, so the error is
  // logged once and the verdict stands even if a way on returns.
  if (!softLocked_ && framesWithoutWay_ >= static_cast<int64_t>(kSoftLockSeconds * 60)) {
    softLocked_ = true;
    Log::Error("monkey: soft-lock at frame " + std::to_string(frames_) + ": for " +
               std::to_string(static_cast<int>(kSoftLockSeconds)) +
               " s of game frames no button could be pressed and no play went on (seed " + std::to_string(seed_) + ")");
  }
}

std::string Monkey::Summary() const {
  char buf[256];
  // Times are frames over 60, not clock time: 5400 frames print as 90 s.
  std::snprintf(buf, sizeof buf,
                "monkey: seed %llu, %lld frames (%.0f s), %d touches, %d keys, %d presses, %d ad outcomes; "
                "longest stretch without a way on %.1f s; %s",
                static_cast<unsigned long long>(seed_), static_cast<long long>(frames_), frames_ / 60.0, touches_,
                keys_, presses_, adChoices_, longestWithoutWay_ / 60.0, softLocked_ ? "SOFT-LOCKED" : "no soft-lock");
  return buf;
}

}  // namespace snake
