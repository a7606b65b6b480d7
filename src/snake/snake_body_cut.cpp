// The cut of either snake: RemoveSegments starts it, the routine waits four frames (requests in
// the wait merge, the one keeping the fewest segments wins), then everything behind the kept
// segments leaves the body as a SlicedTail and the body's points are rebuilt for the shorter length.
#include <algorithm>

#include "flow/cohort.h"
#include "level/collision_layers.h"
#include "level/sliced_tail.h"
#include "platform/content/content.h"
#include "platform/core/event_log.h"
#include "platform/physics/joint.h"
#include "platform/spline/spline.h"
#include "snake/segment.h"
#include "snake/segment_vertical.h"
#include "snake/snake_body.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"

namespace snake {

template <class C, class S>
void SnakeBody<C, S>::RemoveSegments(int v_) {
  if (segments < v_) return;
  if (v_ <= 2) Death(false);
  if (currentlyRemovingId != 0) {
    if (waitingToRemove && v_ < v) v = v_;
    return;
  }
  currentlyRemovingId = v_;
  v = v_;
  StartRoutine(CutRoutine());
}

template <class C, class S>
Routine SnakeBody<C, S>::CutRoutine() {
  waitingToRemove = true;
  co_await Frames{kCutWaitFrames};
  waitingToRemove = false;

  const int keep = std::clamp(v, 0, static_cast<int>(elements.size()));
  const std::vector<Ref<SceneObject>> cut = DetachFrom(keep);
  EventLog::Emit("snake_cut", {{"kept", keep}, {"cut", static_cast<int>(cut.size())}});
  if (!cut.empty() && splineSlice.IsSet()) MakeCutTail(cut);
  RebuildPointsAfterCut();
}

// The objects, their bodies and the joints among them stay in the world as the cut tail; only the
// link to the body goes.
template <class C, class S>
std::vector<Ref<SceneObject>> SnakeBody<C, S>::DetachFrom(int keep) {
  std::vector<Ref<SceneObject>> cut;
  for (int i = keep; i < static_cast<int>(elements.size()); ++i) {
    S* s = elements[static_cast<size_t>(i)].Get();
    if (!s) continue;
    SceneObject& obj = s->Object();
    cut.emplace_back(&obj);
    obj.SetLayer(layers::kCutTail);
    if (i == keep)
      if (Joint* joint = s->joint.Get()) GetScene().Destroy(*joint);
    GetScene().Destroy(*s);
  }
  elements.erase(elements.begin() + keep, elements.end());
  return cut;
}

template <class C, class S>
void SnakeBody<C, S>::MakeCutTail(const std::vector<Ref<SceneObject>>& cut) {
  SceneObject& first = *cut.front().Get();
  SceneObject& slice = Spawn(splineSlice, first.GetTransform().Position(), Content::TemplateRotation(splineSlice));
  slice.Activate(true);
  SlicedTail& tail = first.Attach<SlicedTail>();
  tail.slices = cut;
  tail.SetSplineSlice(slice);
  tail.frontSlices = static_cast<int>(elements.size());
  tail.kickDirection = CutTailThrow(first.GetTransform().Position());
  tail.CreatePoints();
  DressCutTail(slice);
}

template <class C, class S>
void SnakeBody<C, S>::RebuildPointsAfterCut() {
  const BodyShape shape = Shape();
  const int oldSegments = segments;
  points.assign(static_cast<size_t>(v + 2), SplinePoint{});
  if (Spline* spline = BodySpline()) {
    const int last = std::min({oldSegments + 1, v + 1, spline->PointCount() - 1});
    for (int i = 0; i <= last; ++i) {
      SplinePoint& p = points[static_cast<size_t>(i)];
      p = spline->GetPoint(i);
      if (i == v - 1) {
        p.size = shape.prepreLast;
      } else if (i == v) {
        p.size = shape.preLast;
      } else if (i == v + 1) {
        p.size = shape.tailTip;
        if (!elements.empty()) SetMass(elements.back().Get(), kLastMass);
      }
    }
  }
  // Capsule sizes stay as they were, and isTouching is not shortened.
  SetBodyPoints(v);
  v = 0;
  currentlyRemovingId = 0;
}

// The cut's members are defined here, the rest of the body's in snake_body.cpp.
template void SnakeBody<SnakeController, Segment>::RemoveSegments(int);
template void SnakeBody<SnakeControllerVertical, SegmentVertical>::RemoveSegments(int);

}  // namespace snake
