// Growth and cuts of the horizontal snake. A fruit grows it at once: the new segments are spawned
// behind the last one, the tube's end taper moves to the new end and the eating sound plays. A
// cut keeps the front segments, waits four frames (requests in the wait merge, the shortest wins)
// and hands the rest to a SlicedTail, which keeps them falling as a tube of their own in the
// snake's skin.
#include <algorithm>
#include <cmath>
#include <string>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "level/collision_layers.h"
#include "level/sliced_tail.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/core/event_log.h"
#include "platform/core/random.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/spline.h"
#include "snake/segment.h"
#include "snake/snake_controller.h"
#include "ui/sound_controller.h"

namespace snake {

namespace {

constexpr int kCutWaitFrames = 4;
constexpr float kLastMass = 0.5f;
constexpr float kFormerLastMass = 1;

void SetMass(Segment* s, float mass) {
  if (RigidBody* rb = s ? s->RB.Get() : nullptr) rb->mass = mass;
}

}  // namespace

void SnakeController::AddSegment(int count, int food) {
  const int N = segments;
  if (LevelController* lc = LC.Get(); lc && !lc->fruitsCollectedN.empty()) {
    const int last = static_cast<int>(lc->fruitsCollectedN.size()) - 1;
    lc->fruitsCollectedN[static_cast<size_t>(std::clamp(food, 0, last))] += 1;
  }
  if (count < 1 || elements.empty() || !elements.back().Get()) return;

  points.assign(static_cast<size_t>(N + count + 2), SplinePoint{});
  SetMass(elements.back().Get(), kFormerLastMass);
  if (Spline* spline = BodySpline()) {
    const int copied = std::min(N + 2, spline->PointCount());
    for (int i = 0; i < copied; ++i) points[static_cast<size_t>(i)] = spline->GetPoint(i);
  }
  auto at = [this](int index) -> SplinePoint& { return points[static_cast<size_t>(index)]; };

  for (int j = 1; j <= count; ++j) {
    const int id = N + j;
    Segment* previous = elements.back().Get();
    Transform& prevT = previous->GetTransform();
    SceneObject& obj = Spawn(segment, prevT.Position() - prevT.Up() * kSpacing, prevT.Rotation());
    obj.SetName(std::to_string(id));
    Segment* seg = obj.GetComponent<Segment>();
    if (!seg) return;  // a segment template without its component is a content fault
    seg->SC = this;
    seg->id = id;
    isTouching.push_back(false);
    if (HingeJoint* joint = seg->joint.Get()) joint->connectedBody = previous->RB;

    // The old end loses its taper (for one segment, the head tip too).
    for (int k : {N + 1, N, N - 1})
      if (k >= 0) at(k).size = 1;

    Transform& segT = obj.GetTransform();
    at(id) = SplinePoint(segT.Position());
    at(id - 1).normal = {0, 0, 1};
    if (j == count) {
      at(id - 1).size = kPreLastSize;
      at(id).size = kLastSize;
      at(id).normal = {0, 0, 1};
      at(id + 1) = SplinePoint(segT.Position() - segT.Up() * kSpacing, kTailTipSize);
      // Only the radius of the one in front: its height stays as it was.
      if (CapsuleCollider* front = previous->capsuleCollider.Get()) front->radius = kGrownFrontRadius;
      if (CapsuleCollider* capsule = seg->capsuleCollider.Get()) {
        capsule->height = kEndHeight;
        capsule->radius = kEndRadius;
      }
      SetMass(seg, kLastMass);
    }
    elements.emplace_back(seg);
  }

  if (Spline* spline = BodySpline()) spline->SetPoints(points, SplineSpace::World);
  RefreshSkinTexture();
  segments = N + count;
  lengthK = std::pow(0.995f, static_cast<float>(segments));
  SetTextureScale();
  if (!cohort::Is(cohort::kOldControl)) SpreadMasses();

  if (SoundController::soundOn) {
    if (AudioSource* audio = audioSource.Get()) {
      audio->pitch = Random::Float(0.9f, 1.25f);
      audio->Play();
    }
    Haptics::Success();
  }
}

void SnakeController::RemoveSegments(int v_) {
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

Routine SnakeController::CutRoutine() {
  waitingToRemove = true;
  co_await Frames{kCutWaitFrames};
  waitingToRemove = false;

  // Everything from list index v on leaves the body: its objects, bodies and the hinges among
  // them stay in the world as the cut tail; only the link to the body goes.
  const int keep = std::clamp(v, 0, static_cast<int>(elements.size()));
  std::vector<Ref<SceneObject>> cut;
  for (int i = keep; i < static_cast<int>(elements.size()); ++i) {
    Segment* s = elements[static_cast<size_t>(i)].Get();
    if (!s) continue;
    SceneObject& obj = s->Object();
    if (i == keep)
      if (HingeJoint* joint = s->joint.Get()) GetScene().Destroy(*joint);
    GetScene().Destroy(*s);
    cut.emplace_back(&obj);
    obj.SetLayer(layers::kCutTail);
  }
  elements.erase(elements.begin() + keep, elements.end());
  EventLog::Emit("snake_cut", {{"kept", keep}, {"cut", static_cast<int>(cut.size())}});

  if (!cut.empty() && splineSlice.IsSet()) {
    SceneObject& first = *cut.front().Get();
    SceneObject& slice = Spawn(splineSlice, first.GetTransform().Position(), Content::TemplateRotation(splineSlice));
    slice.Activate(true);
    SlicedTail& tail = first.Attach<SlicedTail>();
    tail.slices = cut;
    tail.SetSplineSlice(slice);
    tail.frontSlices = static_cast<int>(elements.size());
    tail.CreatePoints();
    LevelController* lc = LC.Get();
    const size_t skin = static_cast<size_t>(std::max(LevelController::equippedSkin, 0));
    if (lc && skin < lc->snakeSkins.size() && lc->snakeSkins[skin].IsSet())
      if (MeshRenderer* r = slice.GetComponent<MeshRenderer>())
        if (auto material = r->GetMaterial(0))
          material->SetMainTexture(MaterialLibrary::GetTexture(lc->snakeSkins[skin].name));
  }

  RebuildPointsAfterCut();
  if (!cohort::Is(cohort::kOldControl)) SpreadMasses();
}

// The body's spline for the shorter length; the new tail tip is the old point of the first cut
// segment, which the next tube refresh moves into place.
void SnakeController::RebuildPointsAfterCut() {
  const int oldSegments = segments;
  points.assign(static_cast<size_t>(v + 2), SplinePoint{});
  if (Spline* spline = BodySpline()) {
    const int last = std::min({oldSegments + 1, v + 1, spline->PointCount() - 1});
    for (int i = 0; i <= last; ++i) {
      SplinePoint& p = points[static_cast<size_t>(i)];
      p = spline->GetPoint(i);
      if (i == v - 1) {
        p.size = kPreLastSize;
      } else if (i == v) {
        p.size = kLastSize;
      } else if (i == v + 1) {
        p.size = kTailTipSize;
        if (!elements.empty()) SetMass(elements.back().Get(), kLastMass);
      }
    }
    spline->SetPoints(points, SplineSpace::World);
  }
  RefreshSkinTexture();
  segments = v;
  lengthK = std::pow(0.995f, static_cast<float>(segments));
  SetTextureScale();
  v = 0;
  currentlyRemovingId = 0;
}

}  // namespace snake
