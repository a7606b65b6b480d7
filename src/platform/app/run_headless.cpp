#include "platform/app/run_headless.h"

#include "platform/app/game_session.h"
#include "platform/core/clock.h"

namespace snake {

int RunHeadless(const AppOptions& options, Script script, AreaServices& services) {
  Clock::Reset();
  GameSession session(options, std::move(script), services);
  session.Start();
  while (!session.Finished()) session.RunFrame(kHeadlessFrameTime);
  return session.Finish();
}

}  // namespace snake
