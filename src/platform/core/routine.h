// Timed sequences as C++20 coroutines owned by a component. Started with
// Component::StartRoutine, a routine runs its first step at once and then suspends on
//   co_await NextFrame{};     resumes in the next frame's routine pass
//   co_await Frames{n};       resumes n frames after the one it suspended in
//   co_await Seconds{s};      resumes once the game clock has advanced s seconds
// It ends when it returns, when its owner is destroyed or deactivated, or when stopped by handle.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace snake {

enum class WaitKind { None, Frames, Seconds };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  int64_t untilFrame = 0;   // resume when the frame number has reached this
  double untilTime = 0;     // resume when the game clock has reached this
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame (the scene's scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started routine; stays harmless after the routine ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Awaitables. They read the clock when they suspend.
struct Frames {
  int count = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame : Frames {
  NextFrame() : Frames{1} {}
};
struct Seconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace snake
