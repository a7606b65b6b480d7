// The tail a cut leaves behind: the cut-off segments keep falling under physics with the joints
// among them, and this component, on the first of them, draws them as a tube of their own that
// follows them every physics step. When the cut happens it throws the pieces up and away from the
// body, the front piece hardest.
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

  static void DeclareFields(Fields<SlicedTail>& f);

  void SetSplineSlice(SceneObject& slice);
  // Builds the tail's spline from the slices, shapes its end piece, lines the texture up with the
  // body's and kicks the pieces.
  void CreatePoints();
  void OnPhysicsStep() override;

  // Tail layout: a rounded front cap just ahead of the first piece, one point per piece, a
  // tapered tip behind the last one.
  static constexpr float kCapOffset = 0.2f, kCapInnerOffset = 0.175f, kTipOffset = 0.2f;
  static constexpr float kEndRadius = 0.25f, kEndHeight = 1.25f, kEndMass = 0.5f;
  static constexpr float kKick = 120.0f;  // newtons, times sqrt(pieces) / (index + 1)

 private:
  Spline* TailSpline() const;

  Ref<Spline> spline_;
  Ref<TubeGenerator> tube_;
};

}  // namespace snake
