// Growth and cuts of the vertical snake. Eating is staged: sound and pulse at once, then a red
// swelling runs down the tube at 16 points a second and the new segments are appended behind the
// last one when it arrives; the tapered end then settles back over half a second. A cut keeps the
// front segments, waits four frames (requests in the wait merge, the shortest wins) and hands the
// rest to a SlicedTail, which keeps them falling as a tube of their own.
#include <algorithm>
#include <cmath>
#include <string>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "level/collision_layers.h"
#include "level/sliced_tail.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/random.h"
#include "platform/haptics/haptics.h"
#include "platform/math/functions.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"
#include "ui/sound_controller.h"

namespace snake {

namespace {

constexpr float kSegmentSpacing = 0.2f;          // along a segment's up axis
constexpr float kSwellingSpeed = 16.0f;          // points per second
constexpr float kSwellingReach = 1.5f;           // points either side of the swelling's centre
constexpr float kSettleSeconds = 0.5f;
constexpr Color kSwellingColor{1, 0.2f, 0.3f, 1};
constexpr int kCutWaitFrames = 4;

void SetMass(SegmentVertical* s, float mass) {
  if (RigidBody* rb = s ? s->RB.Get() : nullptr) rb->mass = mass;
}

void SetCapsule(SegmentVertical* s, float radius, float height) {
  if (CapsuleCollider* c = s ? s->capsuleCollider.Get() : nullptr) {
    c->radius = radius;
    c->height = height;
  }
}

}  // namespace

void SnakeControllerVertical::DelayedAddSegment(int count, int food) {
  if (SoundController::soundOn) {
    if (AudioSource* audio = audioSource.Get()) {
      audio->pitch = Random::Float(0.9f, 1.25f);
      audio->Play();
    }
    Haptics::Success();
  }
  StartRoutine(EatingRoutine(count, food));
}

// Only the first L points are swollen, even if the body changes length meanwhile; the first rule
// that applies gives a point's resting size.
Routine SnakeControllerVertical::EatingRoutine(int count, int food) {
  const int L = static_cast<int>(points.size());
  float p = 0;
  for (;;) {
    if (p >= static_cast<float>(L + 1)) {
      AddSegment(count, food);
      StopRoutine(settleRoutine_);
      settleRoutine_ = StartRoutine(SettleSizes());
      co_return;
    }
    if (Spline* spline = BodySpline()) {
      const int reachable = std::min(L, spline->PointCount());
      for (int i = 0; i < reachable; ++i) {
        const float off = std::fabs(static_cast<float>(i) - p);
        if (off > kSwellingReach) continue;
        float rest = 1;
        if (i == 0) rest = startP;
        else if (i == L - 3) rest = prepreLastP;
        else if (i == L - 2) rest = preLastP;
        else if (i == L - 1) rest = lastP;
        const float d = std::sqrt(std::max(0.0f, 1 - off));
        spline->SetPointSize(i, rest + d);
        spline->SetPointColor(i, Lerp(Color::White(), kSwellingColor, d));
      }
    }
    p += kSwellingSpeed * Clock::FrameTime();
    co_await NextFrame{};
  }
}

void SnakeControllerVertical::AddSegment(int count, int food) {
  const int N = segments;
  if (LevelController* lc = LC.Get(); lc && !lc->fruitsCollectedN.empty()) {
    const int last = static_cast<int>(lc->fruitsCollectedN.size()) - 1;
    lc->fruitsCollectedN[static_cast<size_t>(std::clamp(food, 0, last))] += 1;
  }
  if (count < 1 || elements.empty() || !elements.back().Get()) return;

  points.assign(static_cast<size_t>(N + count + 2), SplinePoint{});
  SetMass(elements.back().Get(), 1);
  if (Spline* spline = BodySpline()) {
    const int copied = std::min(N + 2, spline->PointCount());
    for (int i = 0; i < copied; ++i) points[static_cast<size_t>(i)] = spline->GetPoint(i);
  }
  auto at = [this](int index) -> SplinePoint& { return points[static_cast<size_t>(index)]; };

  for (int j = 1; j <= count; ++j) {
    const int id = N + j;
    SegmentVertical* previous = elements.back().Get();
    Transform& prevT = previous->GetTransform();
    SceneObject& obj = Spawn(segment, prevT.Position() - prevT.Up() * kSegmentSpacing, prevT.Rotation());
    obj.SetName(std::to_string(id));
    SegmentVertical* seg = obj.GetComponent<SegmentVertical>();
    if (!seg) return;  // a segment template without its component is a content fault
    seg->SC = this;
    seg->id = id;
    isTouching.push_back(false);
    if (CharacterJoint* joint = seg->joint.Get()) joint->connectedBody = previous->RB;

    // The old end loses its taper.
    for (int k : {N + 1, N, N - 1, N - 2})
      if (k >= 0) at(k).size = 1;

    Transform& segT = obj.GetTransform();
    at(id) = SplinePoint(segT.Position());
    at(id - 1).normal = {0, 0, 1};
    if (j == count) {
      at(id - 1).size = prepreLastP;
      at(id).size = preLastP;
      at(id).normal = {0, 0, 1};
      // The tail tip keeps the point constructor's normal.
      at(id + 1) = SplinePoint(segT.Position() - segT.Up() * kSegmentSpacing, lastP);
      const int n = static_cast<int>(elements.size());
      for (int k = n - 1; k >= std::max(0, n - 3); --k)
        SetCapsule(elements[static_cast<size_t>(k)].Get(), radiusNormal, heightNormal);
      SetCapsule(seg, radiusEnd, heightEnd);
      SetMass(seg, 0.5f);
      if (RigidBody* rb = seg->RB.Get()) rb->SetVelocity({});
    }
    elements.emplace_back(seg);
  }

  // The new end starts swollen; the size-settling routine brings it back.
  const int total = N + count + 2;
  for (int k = total - 3; k < total; ++k) at(k).size *= 2;

  if (Spline* spline = BodySpline()) spline->SetPoints(points, SplineSpace::World);
  segments = N + count;
  lengthK = std::pow(0.995f, static_cast<float>(segments));
  if (TubeGenerator* tube = splT.Get()) tube->SetTextureScale({1, static_cast<float>(segments) / 3.0f});
  if (!cohort::Is(cohort::kOldControl)) SpreadMasses();
}

// The three end points reach their targets in half a second; the others approach theirs at a
// rate of 4 per second. Later rules win, so a one-segment snake's head tip settles to
// prepreLastP.
Routine SnakeControllerVertical::SettleSizes() {
  float timer = kSettleSeconds;
  for (;;) {
    if (Spline* spline = BodySpline()) {
      const int L = std::min(static_cast<int>(points.size()), spline->PointCount());
      for (int i = 0; i < L; ++i) {
        float target = 1;
        if (i == 0) target = startP;
        if (i == L - 3) target = prepreLastP;
        if (i == L - 2) target = preLastP;
        if (i == L - 1) target = lastP;
        const float rate = i <= L - 4 ? 4 * Clock::FrameTime() : 1 - 2 * timer;
        spline->SetPointSize(i, Lerp(spline->GetPointSize(i), target, rate));
      }
    }
    timer -= Clock::FrameTime();
    co_await NextFrame{};
    if (timer <= 0) co_return;
  }
}

void SnakeControllerVertical::RemoveSegments(int v_) {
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

Routine SnakeControllerVertical::CutRoutine() {
  waitingToRemove = true;
  co_await Frames{kCutWaitFrames};
  waitingToRemove = false;

  // Everything from list index v on leaves the body: its objects, bodies and the joints among
  // them stay in the world as the cut tail; only the link to the body goes.
  const int keep = std::clamp(v, 0, static_cast<int>(elements.size()));
  std::vector<Ref<SceneObject>> cut;
  for (int i = keep; i < static_cast<int>(elements.size()); ++i) {
    SegmentVertical* s = elements[static_cast<size_t>(i)].Get();
    if (!s) continue;
    SceneObject& obj = s->Object();
    cut.emplace_back(&obj);
    obj.SetLayer(layers::kCutTail);
    if (i == keep)
      if (CharacterJoint* joint = s->joint.Get()) GetScene().Destroy(*joint);
    GetScene().Destroy(*s);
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
  }

  // The body's spline for the shorter length; the new tail tip is the old point of the first cut
  // segment, which the next tube refresh moves into place.
  const int oldSegments = segments;
  points.assign(static_cast<size_t>(v + 2), SplinePoint{});
  if (Spline* spline = BodySpline()) {
    const int last = std::min({oldSegments + 1, v + 1, spline->PointCount() - 1});
    for (int i = 0; i <= last; ++i) {
      SplinePoint& p = points[static_cast<size_t>(i)];
      p = spline->GetPoint(i);
      if (i == v - 1) {
        p.size = prepreLastP;
      } else if (i == v) {
        p.size = preLastP;
      } else if (i == v + 1) {
        p.size = lastP;
        if (!elements.empty()) SetMass(elements.back().Get(), 0.5f);
      }
    }
    spline->SetPoints(points, SplineSpace::World);
  }
  segments = v;
  lengthK = std::pow(0.995f, static_cast<float>(segments));
  if (TubeGenerator* tube = splT.Get()) tube->SetTextureScale({1, static_cast<float>(segments) / 3.0f});
  v = 0;
  currentlyRemovingId = 0;
  if (!cohort::Is(cohort::kOldControl)) SpreadMasses();
}

}  // namespace snake
