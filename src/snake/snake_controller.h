// The older horizontal snake, placed in the scene and played in the cohorts "Environment" and
// "AdFS". The head is this object (rigid body, collider, eating sound, the head model under its
// first child); its body is a SnakeBody of hinged Segments, drawn by the tube under this object
// (so the vertical snake never takes it) with constant sizes.
// It lies frozen until the first steering input, which starts the level. Its push blends the
// joystick with the body's heading, depth springs hold head and segments in the play plane, growth
// is immediate and it wears the equipped skin. In every other cohort the level controller destroys
// it at start-up.
#pragma once

#include "snake/segment.h"
#include "snake/snake_body.h"

namespace snake {

class Camera;
class MeshRenderer;

class SnakeController : public SnakeBody<SnakeController, Segment> {
  SNAKE_COMPONENT(SnakeController)
 public:
  // --- scene content
  Ref<SceneObject> splT;  // the body tube: spline, tube generator and renderer
  Vector3 camShift{1.5f, 2.3f, -9};

  // --- runtime state
  Ref<Spline> splTC;
  Ref<TubeGenerator> splTTG;
  Ref<Camera> mainCam;

  // Body tube sizes: the head tip, the last two segments and the tail tip.
  static constexpr float kHeadTipSize = 0.75f, kPreLastSize = 0.85f, kLastSize = 0.5f, kTailTipSize = 0.1f;
  // The last segment's capsule, and the one in front of a newly grown end (object units).
  static constexpr float kEndHeight = 1.25f, kEndRadius = 0.25f, kGrownFrontRadius = 0.5f;

  static void DeclareFields(Fields<SnakeController>& f);
  void OnCreate() override;

  // Builds the body for the current `segments`; `freeze` pins the head's position until the first
  // steering input, `updateCam` places the camera at once.
  void InitializeSnake(bool updateCam, bool freeze);
  // Field of view from the length and the camera at the head plus camShift, at once.
  void TeleportCamera();

  // --- growth (snake_controller_growth.cpp)
  // Appends `v` segments at once behind the last, counts one fruit of kind `food` and plays the
  // eating sound.
  void AddSegment(int v, int food);

  // --- the look
  // Puts on a skin: `texture` on the body tube's material, `colour` on materials 1 and 2 of the
  // head model. An unset texture leaves the tube's texture as it is.
  void WearSkin(const AssetRef& texture, Color colour);
  // The level controller's equipped skin, when its skin lists hold one.
  void WearEquippedSkin();
  // The texture of the equipped skin on the body tube only (after growing or shrinking).
  void RefreshSkinTexture();

  // --- contacts (snake_controller_contacts.cpp)
  void OnContactBegin(const Collision& other) override;
  void OnContactStay(const Collision& other) override;
  void OnVolumeEnter(const Collision& other) override;

  // --- motion (snake_controller_motion.cpp)
  void OnFrame() override;
  void OnPhysicsStep() override;

  // The push direction before the speed limits, from the joystick and the direction from the
  // first segment to the head (unit, in the play plane).
  static Vector2 SteeringDirection(Vector2 axis, Vector2 heading);
  // The continuous force on the head for this step's `dir`, in newtons.
  Vector3 Push() const;

  Spline* BodySpline() const override;
  // The renderer of the head model (the first child of the head's first child), or nullptr.
  MeshRenderer* HeadModelRenderer() const;

 protected:
  BodyShape Shape() const override;
  TubeGenerator* BodyTube() const override;
  // The one in front of the new end gets a wider capsule (its height stays as it was).
  void ReshapeGrownEnd(Segment& newLast) override;
  // The skin's texture goes back on the body tube, and on a cut tail's tube.
  void OnBodyTubeChanged() override { RefreshSkinTexture(); }
  void DressCutTail(SceneObject& slice) override;

 private:
  // The equipped skin's texture, when the level controller's skin lists hold one.
  const AssetRef* EquippedSkinTexture() const;
  void DetachTube();
  void RefreshTube(float wobble, float phase);
  void FlipHead();
};

}  // namespace snake
