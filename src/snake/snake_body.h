// The body both snakes share: the chain of jointed segments built behind the head along its
// negative right axis, their touch flags, the spline points of the tube drawn through head and
// segments, and the rules that build the chain, grow it behind its last segment, cut it (a
// four-frame wait in which requests merge, then a SlicedTail for the pieces and the points
// rebuilt for the shorter length), read its ground contact (`extraForce`, `vibrate`), lose the run
// and lay it straight at rest for a revive. It also holds the state both snakes' steering keeps
// (joystick, push direction, mass factor, travelled distance) and the first segment's wings.
//
// Each snake controller is a SnakeBody of its own segment type and says what differs: the tube it
// draws on, the body's shape (tube sizes and end capsule), which surfaces count as ground, and
// what it adds to a grown end or a cut tail. The fields keep the names the game's rules give them.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/scene.h"
#include "platform/spline/spline_point.h"

namespace snake {

class AudioSource;
class LevelController;
class RigidBody;
class Spline;
class TubeGenerator;
class WingsSegment;

template <class Controller, class SegmentT>
class SnakeBody : public Component {
 public:
  // --- template content
  int segments = 2;  // body segments; set before InitializeSnake, changed only by growth and cuts
  TemplateRef segment;
  TemplateRef segmentWings;  // the first segment's template, when set
  TemplateRef splineSlice;   // the spline object handed to a cut-off tail
  float freq = 2.5f, magn = 0.1f;  // the tube's wobble: frequency along the path, amplitude

  // --- runtime state
  Ref<RigidBody> RB;  // the head's
  Ref<LevelController> LC;
  Ref<AudioSource> audioSource;  // the eating sound
  std::vector<Ref<SegmentT>> elements;  // front to back: index i holds the segment with id i + 1
  Ref<WingsSegment> wingsSegment;       // the first segment's wings, opened by the fever gauge
  std::vector<bool> isTouching = std::vector<bool>(1, false);  // by body-part id, 0 the head; never shortened
  std::vector<SplinePoint> points;  // segments + 2: the head tip, one per segment, the tail tip
  bool isDead = false;
  float extraForce = 0;  // extra push while the front of the body touches ground
  float lengthK = 1;     // kLengthFactor ^ segments
  bool vibrate = false;  // the front three quarters touch nothing: the haptic routine pulses
  int currentlyRemovingId = 0, v = 0;  // a pending cut: the count it started with, the count to keep
  bool waitingToRemove = false;        // the pending cut is in its wait
  float distance = 0;  // path length of the head (y counted half); drives the wobble
  Vector3 prevPos{};   // the head's position one frame ago
  Vector2 axis{}, dir{};  // this frame's joystick, and the push direction of this physics step
  float totalMass = 3;    // the push's mass factor
  bool movementStarted = false;  // the first steering input has come

  // --- sizes, in world units unless noted
  static constexpr float kSpacing = 0.2f;  // between neighbouring parts, along the body
  static constexpr float kLastMass = 0.5f, kFormerLastMass = 1, kPlayHeadMass = 0.5f;
  static constexpr float kBodyMass = 7;  // spread over the segments and the head: 7 / (segments + 1) each
  static constexpr float kLengthFactor = 0.995f;
  static constexpr int kCutWaitFrames = 4;
  static constexpr int kHeadFlagFrames = 3;  // the head's touch flag is cleared this often
  static constexpr double kHapticSeconds = 0.2;
  static constexpr float kFinishDrag = 1000;  // the head's drag once a finish volume has been entered

  // Keeps segments 1 to `v_` and cuts the rest four frames later; `v_` <= 2 loses the run, and a
  // value above the length does nothing.
  void RemoveSegments(int v_);
  // Loses the run once.
  void Death(bool isfall);
  // Body part `id` (0 the head) touches a solid on `otherLayer`: it is on the ground unless that
  // layer does not count as ground for this snake.
  void NoteContact(int id, int otherLayer);
  // Every element's mass from the length.
  void SpreadMasses();
  // Puts the head at `headPosition` turned to `headRotation` and every segment behind it along
  // world -x, kSpacing apart, turned as the head (its up along the head's right), with the linear
  // and angular velocities of all of them cleared: the body lies straight and at rest.
  void LayStraightBehind(Vector3 headPosition, Quaternion headRotation);

  // The body's spline, or nullptr.
  virtual Spline* BodySpline() const = 0;

 protected:
  // What the body looks like where it differs between the snakes: the tube's size factors at the
  // head tip, the second-to-last and the last segment and the tail tip, how far above the head the
  // head tip is made, and the last segment's capsule (in the segment's own units).
  struct BodyShape {
    float headTip, prepreLast, preLast, tailTip;
    float headTipLift;
    float endRadius, endHeight;
  };

  virtual BodyShape Shape() const = 0;
  virtual TubeGenerator* BodyTube() const = 0;
  // Every layer but the snake's own counts as ground unless a snake says otherwise.
  virtual bool CountsAsGround(int layer) const;
  // A growth's new last segment, before it joins `elements`: the snake reshapes the ones in front.
  virtual void ReshapeGrownEnd(SegmentT& newLast) = 0;
  // The points have been given to the body's spline (after a build, a growth or a cut).
  virtual void OnBodyTubeChanged() {}
  // Where a cut made at `at` throws its pieces (SlicedTail::kickDirection); zero for the tail's own
  // throw, up and away from the body.
  virtual Vector3 CutTailThrow(Vector3 at) const { return {}; }
  // A new cut tail's spline object, after the tail has made its points.
  virtual void DressCutTail(SceneObject&) {}

  // InitializeSnake's body: the chain for the current `segments` (the old one destroyed), its
  // points on the spline, the touch-flag and haptic routines, lengthK and, unless the cohort keeps
  // the template's masses, the masses of the segments and the head.
  void BuildBody();
  // One fruit of kind `food` counted, clamped to the last kind.
  void CountFruit(int food);
  // Spawns `count` segments behind the last one and lays out `points` for the longer body (not yet
  // on the spline): the old end loses its taper, the new one gets it. False when nothing could be
  // appended.
  bool AppendSegments(int count);
  // Gives `points` to the spline for a body of `length` segments.
  void SetBodyPoints(int length);
  // The touch flags of the head and all segments but the last: extraForce grows by dt x count x 0.5
  // while below their share of the length and decays by 0.75 a frame otherwise; vibrate while the
  // front three quarters touch nothing.
  void ScanContacts(float dt);
  void TrackDistance();
  // The eating sound at a random pitch and the success pulse, when the sound is on.
  void PlayEatingSound();

  static void SetMass(SegmentT* s, float mass);
  static void SetCapsule(SegmentT* s, float radius, float height);

  template <typename T>
  static void DeclareBodyFields(Fields<T>& f) {
    f.Field("segments", static_cast<int T::*>(&SnakeBody::segments))
        .Field("segment", static_cast<TemplateRef T::*>(&SnakeBody::segment))
        .Field("segmentWings", static_cast<TemplateRef T::*>(&SnakeBody::segmentWings))
        .Field("splineSlice", static_cast<TemplateRef T::*>(&SnakeBody::splineSlice))
        .Field("freq", static_cast<float T::*>(&SnakeBody::freq))
        .Field("magn", static_cast<float T::*>(&SnakeBody::magn))
        .Field("elements", static_cast<std::vector<Ref<SegmentT>> T::*>(&SnakeBody::elements))
        .Field("isDead", static_cast<bool T::*>(&SnakeBody::isDead))
        .Field("wingsSegment", static_cast<Ref<WingsSegment> T::*>(&SnakeBody::wingsSegment))
        .Field("extraForce", static_cast<float T::*>(&SnakeBody::extraForce))
        .Field("lengthK", static_cast<float T::*>(&SnakeBody::lengthK))
        .Field("vibrate", static_cast<bool T::*>(&SnakeBody::vibrate))
        .Field("currentlyRemovingId", static_cast<int T::*>(&SnakeBody::currentlyRemovingId))
        .Field("v", static_cast<int T::*>(&SnakeBody::v))
        .Field("waitingToRemove", static_cast<bool T::*>(&SnakeBody::waitingToRemove))
        .Field("distance", static_cast<float T::*>(&SnakeBody::distance))
        .Field("prevPos", static_cast<Vector3 T::*>(&SnakeBody::prevPos))
        .Field("axis", static_cast<Vector2 T::*>(&SnakeBody::axis))
        .Field("dir", static_cast<Vector2 T::*>(&SnakeBody::dir))
        .Field("totalMass", static_cast<float T::*>(&SnakeBody::totalMass))
        .Field("movementStarted", static_cast<bool T::*>(&SnakeBody::movementStarted));
  }

 private:
  Controller& Self() { return static_cast<Controller&>(*this); }
  // The one place a segment is made: from `segmentWings` for the first when it is set, else from
  // `segment`; named by its id, owned by this snake, with a touch flag of its own, its joint tied
  // to `front` (the head when null).
  SegmentT* SpawnSegment(int id, Vector3 at, Quaternion rotation, SegmentT* front);
  // The tube's end at the last segment `lastId`, and that segment's end capsule and mass.
  void TaperEnd(int lastId, SegmentT& last);
  void SetTextureScale();
  void UpdateLengthFactor();
  Routine ClearHeadTouchFlag();
  Routine HapticRoutine();
  Routine CutRoutine();
  // Takes every element from list index `keep` on off the body (layer, joints to the body and
  // segment components) and returns their objects, front to back.
  std::vector<Ref<SceneObject>> DetachFrom(int keep);
  void MakeCutTail(const std::vector<Ref<SceneObject>>& cut);
  // The body's spline for the shorter length; the new tail tip is the old point of the first cut
  // segment, which the next tube refresh moves into place.
  void RebuildPointsAfterCut();
};

}  // namespace snake
