#include "platform/app/run_windowed.h"

#include "platform/core/log.h"

namespace snake {

// To be wired when the renderer's window lands:
//   Window window = Window::Open(WindowOptions{size.width, size.height, false});
//   GameSession session(options, std::move(script), services, {&windowHook});
//                                   // window hook: events, pause on focus loss, pacing, swap
//   session.Start();
//   while (window is open && !session.Finished()) session.RunFrame(real frame time);
//   return session.Finish();
// plus the recorder for options.recordFile.
int RunWindowed(const AppOptions& /*options*/, Script /*script*/, AreaServices& /*services*/) {
  Log::Error("this build cannot open a window yet; run with --headless");
  return 1;
}

}  // namespace snake
