// The player's snake: the head (this object, with its rigid body) and a SnakeBody of
// SegmentVertical segments behind it. The visible body is the scene's tube, whose spline points
// follow the head and the segments every physics step, with a wobble that grows with the distance
// travelled. The level kind (`lType`) decides how the camera follows, how the head is pushed and
// held, and whether the course ends in the end run among the numbered blocks.
#pragma once

#include "snake/segment_vertical.h"
#include "snake/snake_body.h"

namespace snake {

class Camera;

class SnakeControllerVertical : public SnakeBody<SnakeControllerVertical, SegmentVertical> {
  SNAKE_COMPONENT(SnakeControllerVertical)
 public:
  // --- template content
  Ref<SceneObject> headHolder;
  Vector3 camShift{0, 1.5f, -10};
  Vector3 center{-1.5f, 0, 2};
  float startP = 0.4f, prepreLastP = 0.99f, preLastP = 0.85f, lastP = 0.01f;
  float radiusNormal = 0.75f, heightNormal = 1.5f;
  float radiusEnd = 0.5f, heightEnd = 2.5f;
  float headMass = 2;

  static constexpr float kHeadTipLift = 0.1f;    // the head tip is made this far above the head
  static constexpr float kHeadHolderX = -0.232f;  // the head holder's place along the head's x

  // --- runtime state
  Ref<TubeGenerator> splT;
  Ref<Camera> mainCamera;
  int lType = 0;
  Vector3 trg{};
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
  Spline* BodySpline() const override;

  // --- growth (snake_controller_vertical_growth.cpp)
  // A fruit was eaten: sound and pulse now, then a swelling runs down the tube and `v` segments
  // are appended when it reaches the tail.
  void DelayedAddSegment(int v, int food);
  // Appends `v` segments at once and counts the fruit of kind `food`.
  void AddSegment(int v, int food);

  // --- contacts (snake_controller_vertical_contacts.cpp)
  void OnContactStay(const Collision& other) override;
  void OnContactBegin(const Collision& other) override;
  void OnVolumeEnter(const Collision& other) override;

  // --- the numbered blocks of the end run (snake_controller_vertical_end_blocks.cpp)
  // The head began to touch a solid: a numbered block costs one unit or, for a snake of three
  // segments or fewer, wins the level with its zone's multiplier.
  void OnEndBlockBegin(const Collision& other);
  // The head keeps touching a solid: pushes a numbered block for its push time, then eats a unit
  // or wins as on first touch.
  void OnEndBlockStay(const Collision& other);

  // --- steering and motion (snake_controller_vertical_motion.cpp)
  void OnFrame() override;
  void OnPhysicsStep() override;

 protected:
  BodyShape Shape() const override;
  TubeGenerator* BodyTube() const override;
  // Surfaces on the not-ground layer do not count either.
  bool CountsAsGround(int layer) const override;
  // The three in front of the new end get the inner capsule; the new end starts at rest.
  void ReshapeGrownEnd(SegmentVertical& newLast) override;
  // In the end run the camera looks along the run from behind: what the numbered blocks eat is
  // thrown sideways off the run, away from the camera, instead of up and back into its view.
  Vector3 CutTailThrow(Vector3 at) const override;

 private:
  void FlipHead();

  // --- the frame's steps
  void FollowWithCamera(float dt);
  void FollowFlatCourse(Camera& cam, float dt);
  void FollowWindingCourse(Camera& cam, float dt);
  void FollowEndRun(Camera& cam, float dt);
  // The first touch after a revive gives the frozen head back to physics.
  void ReleaseHeadOnTouch();
  void DragLane();
  // The joystick, and the level's start on the first steering input.
  void ReadJoystick();
  bool LevelRunning() const;
  // While the level runs: the push's mass factor, the ground contact, the travelled distance, the
  // fall and the head's drag.
  void KeepBookkeeping(float dt);

  // --- the physics step's steps
  // The joystick, weakened where the head already moves fast that way.
  Vector2 DampedDirection(Vector3 velocity) const;
  // This step's push direction from `dir`, by level kind.
  Vector3 PushDirection() const;
  void PushHead(RigidBody& head, Vector3 velocity);
  void PushSegments();
  void CorrectHead(RigidBody& head);

  Routine EatingRoutine(int v, int food);
  Routine SettleSizes();
  RoutineHandle settleRoutine_;
};

}  // namespace snake
