// The player's snake: the head (this object, with its rigid body) and a chain of jointed body
// segments built behind it along the head's negative right axis. The visible body is the scene's
// tube, whose spline points follow the head and the segments every physics step, with a wobble
// that grows with the distance travelled.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/scene.h"
#include "platform/spline/spline_point.h"

namespace snake {

class AudioSource;
class Camera;
class LevelController;
class RigidBody;
class SegmentVertical;
class Spline;
class TubeGenerator;
class WingsSegment;

class SnakeControllerVertical : public Component {
  SNAKE_COMPONENT(SnakeControllerVertical)
 public:
  // --- template content
  Ref<SceneObject> headHolder;
  int segments = 2;
  TemplateRef segment;
  TemplateRef segmentWings;
  TemplateRef splineSlice;
  Vector3 camShift{0, 1.5f, -10};
  Vector3 center{-1.5f, 0, 2};
  float freq = 2.5f, magn = 0.1f;
  float startP = 0.4f, prepreLastP = 0.99f, preLastP = 0.85f, lastP = 0.01f;
  float radiusNormal = 0.75f, heightNormal = 1.5f;
  float radiusEnd = 0.5f, heightEnd = 2.5f;
  float headMass = 2;

  // --- runtime state
  Ref<RigidBody> RB;
  Ref<TubeGenerator> splT;
  std::vector<Ref<SegmentVertical>> elements;
  std::vector<bool> isTouching = std::vector<bool>(1, false);
  std::vector<SplinePoint> points;
  Ref<LevelController> LC;
  Ref<Camera> mainCamera;
  Ref<AudioSource> audioSource;
  Ref<WingsSegment> wingsSegment;
  int lType = 0;
  bool isDead = false;
  bool movementStarted = false;
  float totalMass = 3;
  float extraForce = 0;
  float lengthK = 1;
  Vector2 axis{}, dir{};
  float distance = 0;
  Vector3 prevPos{};
  Vector3 trg{};
  bool vibrate = false;
  int currentlyRemovingId = 0, v = 0;
  bool waitingToRemove = false;
  int prevTouchPos = 0;
  float lrValue = 0;
  float endLevelY = 0, endLevelTimeStep = 0, endLevelTimer = 0;

  static void DeclareFields(Fields<SnakeControllerVertical>& f);

  void OnCreate() override;
  void OnStart() override;

  void InitializeSnake(bool updateCam);
  static TubeGenerator* FindBodyTube(Scene& scene);
  void TeleportCamera();
  // Moves the tube's points onto the head and the segments; one step of the physics step.
  void RefreshTube();

  // --- growth and cuts (snake_growth.cpp)
  // A fruit was eaten: sound and pulse now, then a swelling runs down the tube and `v` segments
  // are appended when it reaches the tail.
  void DelayedAddSegment(int v, int food);
  // Appends `v` segments at once and counts the fruit of kind `food`.
  void AddSegment(int v, int food);
  // Keeps segments 1 to `v_` and cuts the rest four frames later; `v_` <= 2 loses the run.
  void RemoveSegments(int v_);

  // --- contacts and the end of a run (snake_contacts.cpp)
  // Loses the run once.
  void Death(bool isfall);
  // A body part touched a solid: part `id` (0 the head) counts as on the ground unless the other
  // side is the snake itself or a surface that does not count.
  void NoteContact(int id, int otherLayer);

  // --- the numbered blocks of the end run (snake_end_blocks.cpp)
  // The head began to touch a solid: a numbered block costs one unit or, for a snake of three
  // segments or fewer, wins the level with its zone's multiplier.
  void OnEndBlockBegin(const Collision& other);
  // The head keeps touching a solid: pushes a numbered block for its push time, then eats a unit
  // or wins as on first touch.
  void OnEndBlockStay(const Collision& other);

  // --- steering and motion (snake_motion.cpp)
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactStay(const Collision& other) override;
  void OnContactBegin(const Collision& other) override;
  void OnVolumeEnter(const Collision& other) override;

  // The body's spline (the scene's tube's), or nullptr.
  Spline* BodySpline() const;
  // Every element's mass from the length, unless the cohort keeps the template's masses.
  void SpreadMasses();

 private:
  Routine ClearHeadTouchFlag();
  Routine HapticRoutine();
  void PushSegments();
  void SetTouchFlag(int id, int otherLayer);
  Routine EatingRoutine(int v, int food);
  Routine SettleSizes();
  Routine CutRoutine();
  RoutineHandle settleRoutine_;
};

}  // namespace snake
