// The frame, on one thread, in this order:
//   1. input is polled (hooks' PollInput; headless: the script's commands for this frame)
//   2. the physics steps due by the fixed-step accumulator (0.02 s each, at most 5 per frame);
//      before each, pending OnStarts run until none is left; per step: OnPhysicsStep of every
//      enabled component, then the systems' Step (forces applied, one world step, poses written
//      back, contact events dispatched)
//   3. pending OnStarts again, then OnFrame of every enabled component
//   4. routines due resume; delayed destroys that are due take effect
//   5. hooks' BeforeDrawing (a window shows the last frame's picture here), interface layout,
//      then drawing (headless skips only the drawing), then hooks' AfterLayout (a window hands
//      the new picture to the renderer without waiting for it)
//   6. end of frame: destroyed objects are freed, then a requested reload rebuilds the scene
// While a hook pauses the game (an ad is showing), none of the game's passes run and the clock
// stands still; only the hooks' PausedFrame and the drawing run.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/scene.h"

namespace snake {

// App-level services that outlive scene reloads (window, input devices, publisher overlay).
class FrameHook {
 public:
  virtual ~FrameHook() = default;
  virtual void PollInput() {}
  virtual bool PausesGame() const { return false; }
  // Runs in place of the game's frame while paused, with the real (unclamped) frame time.
  virtual void PausedFrame(float /*realFrameTime*/) {}
  // Just before the interface's layout and the drawing, paused or not.
  virtual void BeforeDrawing(Scene& /*scene*/) {}
  // After layout; `scene` is drawn by the renderer system if any.
  virtual void AfterLayout(Scene& /*scene*/) {}
  virtual void EndFrame(Scene& /*scene*/) {}
  virtual void SceneLoaded(Scene& /*scene*/) {}
  // The run this hook serves is over (an automatic player's level is decided): the app stops
  // after the frame in which it first says so.
  virtual bool EndsRun() const { return false; }
};

class FrameLoop {
 public:
  using SceneFactory = std::function<std::unique_ptr<Scene>()>;

  explicit FrameLoop(SceneFactory factory);
  ~FrameLoop();

  void AddHook(FrameHook* hook) { hooks_.push_back(hook); }
  void RemoveHook(FrameHook* hook);
  // Builds the first scene.
  void Start();
  void RunFrame(float frameTime);
  Scene& CurrentScene() { return *scene_; }
  // Whether the Render pass runs (headless turns it on only for frames that are captured).
  void SetRenderEnabled(bool render) { render_ = render; }
  int PhysicsStepsLastFrame() const { return stepsLastFrame_; }

 private:
  void LoadScene();

  SceneFactory factory_;
  std::unique_ptr<Scene> scene_;
  std::vector<FrameHook*> hooks_;
  double accumulator_ = 0;
  bool render_ = true;
  int stepsLastFrame_ = 0;
};

}  // namespace snake
