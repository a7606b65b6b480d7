// One fruit: a static pickup in a level. When the snake's head enters its trigger volume the snake
// grows by `value`, the fruit is counted by its kind `id`, and a small label ("+1", or "+gold" in
// the incremental cohorts) rises from the spot and fades while the fruit vanishes; both are gone
// half a second later.
//
// Content shape: the fruit object carries a mesh renderer, a trigger collider and this component;
// its parent also holds the label, a world-space canvas named "Canvas" whose first child carries
// the label's Text.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class Camera;
class Collider;
class MeshRenderer;
class Text;

class Food : public Component {
  SNAKE_COMPONENT(Food)
 public:
  int value = 2;             // segments the snake grows by
  int incrementalValue = 0;  // gold on the spot, and the label's number, in the incremental cohorts
  int id = 0;                // fruit kind: index into the level controller's fruitsCollectedN

  // Only the snake's head (or a child of it) eats: the snake's layer and the name of its root.
  static constexpr const char* kEaterRootName = "Head";
  // Seconds the label flies before it and the fruit are destroyed.
  static constexpr float kLabelLifetime = 0.5f;

  static void DeclareFields(Fields<Food>& f);

  void OnCreate() override;
  void OnFrame() override;
  void OnVolumeEnter(const Collision& other) override;

  // True when a collider on `object` may eat fruits.
  static bool IsEater(SceneObject& object);

  // --- the label, for tests and dumps
  bool LabelFlying() const { return enabledText; }
  SceneObject* LabelCanvas() const;
  Text* LabelText() const;

 private:
  void ShowLabel();
  void GrowSnake(SceneObject& root);
  void AnimateLabel(float dt);
  // Gold on the spot: the incremental cohorts are paid fruit by fruit (LevelController::AddGold).
  void CreditGold();
  // One step of the fever gauge (FeverBar::CollectFruit).
  void FeedFeverGauge();

  Ref<SceneObject> c;  // the label canvas, detached into the world once the fruit is eaten
  Ref<Text> t;         // the label text, on the canvas's first child
  bool enabledText = false;
  float speed = 1;  // rise speed factor of the label
  float a = 1;      // label opacity before the square root
  Ref<Camera> mainCam;
  Ref<MeshRenderer> thisMeshRenderer;
  Ref<Collider> thisCollider;
};

}  // namespace snake
