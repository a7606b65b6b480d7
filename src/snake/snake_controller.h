// The older horizontal snake, placed in the scene and played in the cohorts "Environment" and
// "AdFS". The head is this object (rigid body, collider, eating sound, the head model under its
// first child); its body is a chain of hinge-jointed segments spawned behind it along the head's
// negative right axis, drawn by the tube under this object (so the vertical snake never takes it).
// It lies frozen until the first steering input, which starts the level. Its push blends the
// joystick with the body's heading, depth springs hold head and segments in the play plane, growth
// is immediate and it wears the equipped skin. In every other cohort the level controller destroys
// it at start-up.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/scene.h"
#include "platform/spline/spline_point.h"

namespace snake {

class AudioSource;
class Camera;
class LevelController;
class MeshRenderer;
class RigidBody;
class Segment;
class Spline;
class TubeGenerator;

class SnakeController : public Component {
  SNAKE_COMPONENT(SnakeController)
 public:
  // --- scene content
  int segments = 2;
  TemplateRef segment;
  TemplateRef segmentWings;
  TemplateRef splineSlice;
  Ref<SceneObject> splT;  // the body tube: spline, tube generator and renderer
  Vector3 camShift{1.5f, 2.3f, -9};

  // --- runtime state
  Ref<RigidBody> RB;
  Ref<Spline> splTC;
  Ref<TubeGenerator> splTTG;
  Ref<AudioSource> audioSource;
  Ref<Camera> mainCam;
  Ref<LevelController> LC;
  std::vector<Ref<Segment>> elements;  // index i holds the segment with id i + 1
  std::vector<bool> isTouching = std::vector<bool>(1, false);  // by id, 0 the head; never shortened
  std::vector<SplinePoint> points;
  Vector2 axis{}, dir{};
  float totalMass = 3;
  float extraForce = 0;
  float lengthK = 1;
  int currentlyRemovingId = 0, v = 0;
  bool waitingToRemove = false;
  bool vibrate = false;
  bool movementStarted = false;
  bool isDead = false;
  float distance = 0;
  Vector3 prevPos{};
  float freq = 2.5f, magn = 0.1f;

  // Body tube sizes: the head tip, the last two segments and the tail tip.
  static constexpr float kHeadTipSize = 0.75f, kPreLastSize = 0.85f, kLastSize = 0.5f, kTailTipSize = 0.1f;
  // The last segment's capsule, and the one in front of a newly grown end (object units).
  static constexpr float kEndHeight = 1.25f, kEndRadius = 0.25f, kGrownFrontRadius = 0.5f;
  static constexpr float kSpacing = 0.2f;  // between neighbouring parts, along the body

  static void DeclareFields(Fields<SnakeController>& f);
  void OnCreate() override;

  // Builds the body for the current `segments`; `freeze` pins the head's position until the first
  // steering input, `updateCam` places the camera at once.
  void InitializeSnake(bool updateCam, bool freeze);
  // Field of view from the length and the camera at the head plus camShift, at once.
  void TeleportCamera();

  // --- growth and cuts (snake_controller_growth.cpp)
  // Appends `v` segments at once behind the last, counts one fruit of kind `food` and plays the
  // eating sound.
  void AddSegment(int v, int food);
  // Keeps segments 1 to `v_` and cuts the rest four frames later; `v_` <= 2 loses the run.
  void RemoveSegments(int v_);

  // --- the look
  // Puts on a skin: `texture` on the body tube's material, `colour` on materials 1 and 2 of the
  // head model. An unset texture leaves the tube's texture as it is.
  void WearSkin(const AssetRef& texture, Color colour);
  // The level controller's equipped skin, when its skin lists hold one.
  void WearEquippedSkin();
  // The texture of the equipped skin on the body tube only (after growing or shrinking).
  void RefreshSkinTexture();

  // --- contacts (snake_controller_contacts.cpp)
  void Death(bool isfall);
  // Body part `id` (0 the head) touches a solid on `otherLayer`: it is on the ground unless the
  // other side is the snake itself.
  void NoteContact(int id, int otherLayer);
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

  Spline* BodySpline() const;
  // The renderer of the head model (the first child of the head's first child), or nullptr.
  MeshRenderer* HeadModelRenderer() const;
  // Every segment's mass from the length, unless the cohort keeps the template's masses.
  void SpreadMasses();

 private:
  void SetTextureScale();
  void DetachTube();
  void RefreshTube(float wobble, float phase);
  void FlipHead();
  Routine ClearHeadTouchFlag();
  Routine HapticRoutine();
  Routine CutRoutine();
  void RebuildPointsAfterCut();
};

}  // namespace snake
