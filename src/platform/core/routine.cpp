/*
 * Manages ownership of coroutine frames and records on the promise when a suspended routine is
 * due.
 */
#include "platform/core/routine.h"

#include "platform/core/clock.h"

namespace snake {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The frame held so far is destroyed first, or it would leak.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Frames::await_suspend(Routine::Handle h) const noexcept {
  // Frames{3} awaited in frame 10 is due in frame 13; counts below 1 wait one frame.
  h.promise().wait = {WaitKind::Frames, Clock::FrameCount() + (count < 1 ? 1 : count), 0};
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = {WaitKind::Seconds, 0, Clock::Now() + seconds};
}

}  // namespace snake
