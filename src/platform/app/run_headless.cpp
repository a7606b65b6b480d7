/*
 * Plays one session from start to finish at a fixed step and turns the outcome into an exit
 * status. A Monkey, made only when a seed is given, rides along as a frame hook and can end the
 * loop early.
 */
#include "platform/app/run_headless.h"

#include <iostream>
#include <memory>
#include <vector>

#include "platform/app/game_session.h"
#include "platform/app/monkey.h"
#include "platform/core/log.h"
#include "platform/core/clock.h"

namespace snake {

int RunHeadless(const AppOptions& options, Script script, AreaServices& services) {
  Clock::Reset();
  std::unique_ptr<Monkey> monkey;
  if (options.monkeySeed) monkey = std::make_unique<Monkey>(*options.monkeySeed, services.script);
  std::vector<FrameHook*> runnerHooks;
  if (monkey) runnerHooks.push_back(monkey.get());
  GameSession session(options, std::move(script), services, runnerHooks);
  // The session takes the monkey as a hook, so the monkey is built first and gets the session's
  // loop afterwards, before Start.
  if (monkey) monkey->Attach(session.Loop());
  session.Start();
  // A soft-lock ends the run at once: under a stuck ad the game clock would never reach --seconds.
  while (!session.Finished() && !(monkey && monkey->SoftLocked())) session.RunFrame(kHeadlessFrameTime);
  int status = session.Finish();
  if (monkey) {
    for (const auto& sample : monkey->Samples()) std::cout << Monkey::Describe(sample) << '\n';
    Log::Message(monkey->Summary());
    std::cout << monkey->Summary() << '\n';
    // A soft-lock overrides the status Finish returned.
    if (monkey->SoftLocked()) status = 1;
  }
  return status;
}

}  // namespace snake
