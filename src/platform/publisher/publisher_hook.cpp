#include "platform/publisher/publisher_hook.h"

#include "platform/core/clock.h"
#include "platform/publisher/publisher.h"

namespace snake {

// A game frame: the game clock has just advanced by this frame's (clamped) time.
void PublisherHook::PollInput() {
  Publisher& publisher = Publisher::Get();
  publisher.Update(Clock::FrameTime());
  publisher.DeliverCallbacks();
}

bool PublisherHook::PausesGame() const { return Publisher::Get().PausesGame(); }

void PublisherHook::PausedFrame(float realFrameTime) { Publisher::Get().Update(realFrameTime); }

void PublisherHook::SceneLoaded(Scene&) { Publisher::Get().SceneChanged(); }

}  // namespace snake
