/*
 * Drives the scene and the hooks through each frame and replaces the scene on request. Frame time
 * collects in an accumulator that fixed physics steps use up; what remains becomes the blend for
 * drawing. Three 1/60 s frames run 0, 1 and 1 steps and leave about 0.01 s.
 */
#include "platform/core/loop.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"

namespace snake {

namespace {
// Tolerance for the accumulator, so that three 1/60 s frames make the steps they should.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

FrameLoop::FrameLoop(SceneFactory factory) : factory_(std::move(factory)) {}

FrameLoop::~FrameLoop() { scene_.reset(); }

void FrameLoop::RemoveHook(FrameHook* hook) {
  hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

void FrameLoop::Start() { LoadScene(); }

void FrameLoop::LoadScene() {
  // Destroys the old scene before the factory runs, so the two never exist side by side.
  scene_.reset();
  scene_ = factory_();
  for (FrameHook* h : hooks_) h->SceneLoaded(*scene_);
}

void FrameLoop::RunFrame(float frameTime) {
  if (!scene_) LoadScene();
  bool paused = std::any_of(hooks_.begin(), hooks_.end(), [](FrameHook* h) { return h->PausesGame(); });
  // Returns before Clock::BeginFrame and the scene's EndFrame, so a requested reload also waits
  // until the pause is over.
  if (paused) {
    for (FrameHook* h : hooks_) h->PausedFrame(frameTime);
    for (FrameHook* h : hooks_) h->BeforeDrawing(*scene_);
    scene_->LayoutAndRender(render_);
    for (FrameHook* h : hooks_) h->AfterLayout(*scene_);
    return;
  }

  Clock::BeginFrame(frameTime);
  for (FrameHook* h : hooks_) h->PollInput();

  const double step = Clock::StepTime();
  accumulator_ += Clock::FrameTime();
  stepsLastFrame_ = 0;
  while (accumulator_ + kStepEpsilon >= step && stepsLastFrame_ < Clock::kMaxStepsPerFrame) {
    scene_->RunPendingStarts();
    scene_->PhysicsStep();
    accumulator_ -= step;
    ++stepsLastFrame_;
  }
  // A frame too long for five steps drops the rest rather than spiralling.
  if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
  // The tolerance can let a step run a hair early and leave a tiny negative remainder, which would
  // make the blend negative.
  if (accumulator_ < 0) accumulator_ = 0;
  Clock::SetStepBlend(static_cast<float>(accumulator_ / step));

  scene_->RunPendingStarts();
  scene_->FramePass();
  scene_->RunRoutines();
  for (FrameHook* h : hooks_) h->BeforeDrawing(*scene_);
  scene_->LayoutAndRender(render_);
  for (FrameHook* h : hooks_) h->AfterLayout(*scene_);

  for (FrameHook* h : hooks_) h->EndFrame(*scene_);
  scene_->EndFrame();
  // Checked last, so hooks and scene finish the frame on the old scene.
  if (scene_->ReloadRequested()) LoadScene();
}

}  // namespace snake
