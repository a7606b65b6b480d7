/*
 * Ties the frame loop, the script player and the capture writer into one run. The loop builds
 * scenes through LoadContentScene and calls the hooks; one hook feeds the script, another writes
 * files when Clock::FrameCount() matches a requested number. Start comes first, then RunFrame
 * until Finished says stop, then Finish, which turns the capture failures and the script's state
 * into the exit status.
 */
#include "platform/app/game_session.h"

#include <fstream>

#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"

namespace snake {

// Hands the script its due commands in the input step of each frame.
class GameSession::ScriptHook : public FrameHook {
 public:
  ScriptHook(ScriptPlayer& player, FrameLoop& loop) : player_(player), loop_(loop) {}
  // The scene is asked of the loop at each poll, not kept, because a reload can replace it.
  void PollInput() override { player_.Deliver(loop_.CurrentScene(), Clock::Now(), Clock::FrameCount()); }

 private:
  ScriptPlayer& player_;
  FrameLoop& loop_;
};

// Writes the dumps and screenshots asked for, each once, at the first frame that carries its number.
class GameSession::CaptureHook : public FrameHook {
 public:
  CaptureHook(const AppOptions& options, AreaServices& services)
      : options_(options), services_(services), dumped_(options.dumps.size()), shot_(options.screenshots.size()) {}

  void AfterLayout(Scene& scene) override {
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
      const FrameFile& s = options_.screenshots[i];
      if (shot_[i] || s.frame != Clock::FrameCount()) continue;
      // Marked before the attempt, so a capture that fails is counted once: neither a later frame
      // with the same number nor ReportMissed takes it up again.
      shot_[i] = true;
      if (!services_.screenshot)
        Fail("--screenshot", s, "no renderer is installed in this build");
      else if (!services_.screenshot(scene, s.file))
        Fail("--screenshot", s, "cannot write " + s.file);
    }
  }
  void EndFrame(Scene& scene) override { WriteDumps(scene); }

  void WriteDumps(const Scene& scene) {
    for (size_t i = 0; i < options_.dumps.size(); ++i) {
      const FrameFile& d = options_.dumps[i];
      if (dumped_[i] || d.frame != Clock::FrameCount()) continue;
      dumped_[i] = true;
      std::string json = DumpScene(scene, d.frame);
      std::ofstream out(d.file, std::ios::binary | std::ios::trunc);
      out << json << '\n';
      // Closing flushes the buffer, so a write that fails only at that point still shows in the
      // stream state tested next.
      out.close();
      if (!out) Fail("--dump", d, "cannot write " + d.file);
    }
  }

  // Whether a screenshot may be taken in the coming frame (headless draws only those frames).
  bool ScreenshotDueSoon() const {
    // Asked before the frame runs, when the counter may either advance or stand still, so both
    // numbers count. With the counter at 59, a screenshot for 60 gives true and one for 61 does
    // not yet.
    for (size_t i = 0; i < options_.screenshots.size(); ++i) {
      int64_t f = options_.screenshots[i].frame;
      if (!shot_[i] && (f == Clock::FrameCount() || f == Clock::FrameCount() + 1)) return true;
    }
    return false;
  }

  // Captures never reached count as failures of the run.
  void ReportMissed() {
    auto missed = [&](const char* option, const std::vector<FrameFile>& files, std::vector<bool>& done) {
      for (size_t i = 0; i < files.size(); ++i) {
        if (done[i]) continue;
        done[i] = true;
        Fail(option, files[i], "the run ended at frame " + std::to_string(Clock::FrameCount()) + ", before it");
      }
    };
    missed("--dump", options_.dumps, dumped_);
    missed("--screenshot", options_.screenshots, shot_);
  }

  int failures = 0;

 private:
  void Fail(const char* option, const FrameFile& f, const std::string& why) {
    ++failures;
    Log::Error(std::string(option) + " " + std::to_string(f.frame) + ":" + f.file + ": " + why);
  }

  const AppOptions& options_;
  AreaServices& services_;
  std::vector<bool> dumped_;
  std::vector<bool> shot_;
};

namespace {

std::unique_ptr<Scene> LoadContentScene() {
  auto scene = std::make_unique<Scene>();
  Content::LoadScene(*scene);
  EventLog::Emit("scene_loaded");
  return scene;
}

}  // namespace

// Keeps references to options and services, so both must outlive the session. The hooks take
// *player_ and loop_ while being built, which relies on the header declaring those members first.
GameSession::GameSession(const AppOptions& options, Script script, AreaServices& services,
                         const std::vector<FrameHook*>& runnerHooks)
    : options_(options),
      services_(services),
      loop_(LoadContentScene),
      player_(std::make_unique<ScriptPlayer>(std::move(script), services.script)),
      scriptHook_(std::make_unique<ScriptHook>(*player_, loop_)),
      captureHook_(std::make_unique<CaptureHook>(options, services)) {
  for (FrameHook* hook : runnerHooks) loop_.AddHook(hook);
  loop_.AddHook(scriptHook_.get());
  for (auto& hook : services_.hooks) loop_.AddHook(hook.get());
  for (FrameHook* hook : services_.watchers) loop_.AddHook(hook);
  // Added last, so that a capture includes what the other hooks did at the same step.
  loop_.AddHook(captureHook_.get());
}

// Defined here because unique_ptr needs the full ScriptHook and CaptureHook types to delete them.
GameSession::~GameSession() = default;

void GameSession::Start() {
  loop_.Start();
  captureHook_->WriteDumps(loop_.CurrentScene());
}

void GameSession::RunFrame(float frameTime) {
  if (options_.headless) loop_.SetRenderEnabled(captureHook_->ScreenshotDueSoon());
  loop_.RunFrame(frameTime);
  // Counts steps, whether or not the game's own frame counter moved.
  ++framesRun_;
}

bool GameSession::Finished() const {
  if (player_->QuitRequested() || player_->Failed()) return true;
  if (options_.frames && framesRun_ >= *options_.frames) return true;
  // The tolerance lets a clock that falls a hair short of the limit count as having reached it.
  if (options_.seconds && Clock::Now() + kGameTimeTolerance >= *options_.seconds) return true;
  for (const auto& hook : services_.hooks)
    if (hook->EndsRun()) return true;
  for (const FrameHook* hook : services_.watchers)
    if (hook->EndsRun()) return true;
  return false;
}

int GameSession::Finish() {
  // Must come before the return value is worked out, since it adds the missed captures to
  // failures.
  captureHook_->ReportMissed();
  EventLog::Flush();
  return captureHook_->failures == 0 && !player_->Failed() ? 0 : 1;
}

}  // namespace snake
