// The tail a cut leaves behind: the cut-off segments keep falling under physics with the joints
// among them, and this component, on the first of them, draws them as a short piece of the body's
// tube that follows them every physics step: full thickness along the pieces, half a segment's
// length past the first and the last, closed by a round end of the tube's own radius at each side.
// When the cut happens it throws the pieces, the front piece hardest: up and away from the body,
// or along the direction the cutter gives.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/scene.h"

namespace snake {

class Spline;
class TubeGenerator;

class SlicedTail : public Component {
  SNAKE_COMPONENT(SlicedTail)
 public:
  Ref<SceneObject> slicedSpline;           // the tail's spline object (spline + tube)
  std::vector<Ref<SceneObject>> slices;    // cut-off segments, front (nearest the cut) to back
  int frontSlices = 0;                     // segments left on the snake after the cut
  // Where CreatePoints throws the pieces; zero for up and away from the body (2 x world up - the
  // front piece's up). Its length scales the throw like that direction's does.
  Vector3 kickDirection{};

  static void DeclareFields(Fields<SlicedTail>& f);

  void SetSplineSlice(SceneObject& slice);
  // Builds the tail's spline from the slices, gives its end piece a segment's inner shape, lines
  // the texture up with the body's and throws the pieces.
  void CreatePoints();
  void OnPhysicsStep() override;

  // Points of the tail's spline before the first piece's and after the last piece's: a round end
  // (a tip and two rings) and the edge where the tube reaches full thickness.
  static constexpr int kEndPoints = 4;
  static constexpr float kHalfSegment = 0.1f;  // the tube runs on this far past an end piece
  static constexpr float kDefaultRadius = 0.17f;  // the tube's radius when the slice has no tube
  // The end piece's capsule and mass: an inner segment's sphere (in the piece's own units) at the
  // mass of a body's last segment.
  static constexpr float kPieceRadius = 0.75f, kPieceHeight = 1.5f, kEndMass = 0.5f;
  static constexpr float kKick = 120.0f;  // newtons, times sqrt(pieces) / (index + 1)

 private:
  Spline* TailSpline() const;
  // World units of the tube's radius at size 1.
  float TubeRadius() const;
  void ShapeEndPiece(SceneObject& last) const;
  void Kick(const Vector3& frontUp) const;

  Ref<Spline> spline_;
  Ref<TubeGenerator> tube_;
};

}  // namespace snake
