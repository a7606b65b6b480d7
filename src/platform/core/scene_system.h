// A per-scene service that the frame loop drives beside the components: the physics world steps in
// Step, the interface lays itself out in Layout, the renderer draws in Render. Platform modules
// register a factory once (at program start or in a test fixture); every new Scene builds one of
// each, in registration order, and destroys them after its objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace snake {

class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // One physics step, after every component's OnPhysicsStep.
  virtual void Step() {}
  // After the frame pass and the routines: layout that drawing and hit tests rely on.
  virtual void Layout() {}
  // Drawing (skipped headless unless a screenshot is due).
  virtual void Render() {}
  // End of frame, before destroyed objects are freed.
  virtual void EndFrame() {}
};

using SceneSystemFactory = std::function<std::unique_ptr<SceneSystem>(Scene&)>;

class SceneSystems {
 public:
  // Registers a factory under a name; registering the same name again replaces it.
  static void Register(const std::string& name, SceneSystemFactory factory);
  static void Unregister(const std::string& name);
  static const std::vector<std::pair<std::string, SceneSystemFactory>>& All();
};

}  // namespace snake
