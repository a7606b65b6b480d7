// The interface's part of the frame: in Layout it shapes the touch stick from the joystick widget
// and turns touches into button presses (a real touch that goes down and comes up on the same
// button; the virtual touch of keys and gamepads never presses); in Render it hands the renderer
// a list of quads for every canvas, to draw over the 3D scene: world-space canvases first, then
// screen-space ones by sortOrder, each in hierarchy order. Headless runs lay out but draw only
// when a screenshot is due.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_system.h"
#include "platform/math/vector.h"
#include "platform/render/quad_list.h"

namespace snake {

class Button;
class Canvas;
class Scene;
class SceneObject;
class UiTextures;

class Joystick;

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  void Layout() override;
  void Render() override;

  // Joysticks enabled in the scene, laid out every frame (they register as they are enabled, so
  // the frame never searches the scene for them).
  void AddJoystick(Joystick& joystick);
  void RemoveJoystick(Joystick& joystick);

  // Root canvases in drawing order.
  std::vector<Canvas*> Canvases() const;
  // Draw calls of the last frame drawn.
  int DrawCalls() const { return drawCalls_; }
  // Texts rendered to textures so far (cache misses), and texts held by the cache.
  int TextRenders() const;
  int CachedTexts() const;

 private:
  void PressButtons();
  void DrawCanvas(Canvas& canvas);
  void DrawObject(SceneObject& object, float parentAlpha, bool worldSpace, const float* viewProjection);

  Scene& scene_;
  std::unique_ptr<UiTextures> textures_;
  QuadList quads_;  // this frame's, handed to the renderer
  std::vector<std::pair<Canvas*, size_t>> canvases_;  // this frame's, in drawing order (see Render)
  int drawCalls_ = 0;
  std::map<int, Ref<Button>> pressing_;  // touch id -> the button it went down on
  std::vector<Ref<Joystick>> joysticks_;
};

}  // namespace snake
