/*
 * Builds, grows and looks after the chain of segments for both snakes. elements[i] holds the
 * segment with id i + 1, and points[id] is its spline point, between the head tip at 0 and the
 * tail tip after the last segment. Growing takes two steps: AppendSegments spawns the segments and
 * fills points, then SetBodyPoints hands them to the spline and brings the segment count and what
 * depends on it up to date. Contacts raise flags through NoteContact, ScanContacts turns them into
 * force and vibration, and routines lower them again.
 */
#include "snake/snake_body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/cohort.h"
#include "flow/level_controller.h"
#include "food/wings_segment.h"
#include "level/collision_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content.h"
#include "platform/core/random.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/spline/spline.h"
#include "platform/spline/tube_generator.h"
#include "snake/segment.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller.h"
#include "snake/snake_controller_vertical.h"
#include "ui/sound_controller.h"

namespace snake {

template <class C, class S>
void SnakeBody<C, S>::BuildBody() {
  for (auto& e : elements)
    if (S* s = e.Get()) GetScene().Destroy(s->Object());
  elements.clear();
  segments = std::max(segments, 1);
  // One point per segment plus the two tips: five segments use points 0 to 6.
  points.assign(static_cast<size_t>(segments) + 2, SplinePoint{});
  LC = Singleton<LevelController>::Instance();
  const Transform& headT = GetTransform();
  prevPos = headT.Position();
  const BodyShape shape = Shape();
  const Quaternion rotation = Content::TemplateRotation(segment);

  for (int i = 0; i < segments; ++i) {
    const int k = i + 1;
    S* front = i > 0 ? elements[static_cast<size_t>(i - 1)].Get() : nullptr;
    S* seg = SpawnSegment(k, headT.Position() - headT.Right() * (kSpacing * static_cast<float>(k)), rotation, front);
    if (!seg) continue;  // a template without its segment component is a content fault
    if (i == 0) {
      wingsSegment = seg->Object().template GetComponent<WingsSegment>();
      points[0] = SplinePoint(headT.Position() + Vector3::Up() * shape.headTipLift, shape.headTip);
    }
    points[static_cast<size_t>(k)] = SplinePoint(seg->GetTransform().Position());
    // Assigning a new SplinePoint replaces the whole point, so the normal is set afterwards, one
    // step late: each segment sets it for the point in front, and TaperEnd does so for the last
    // segment.
    points[static_cast<size_t>(i)].normal = {0, 0, 1};
    // With five segments point 4 gets this size, and TaperEnd sizes points 5 and 6.
    if (i == segments - 2) points[static_cast<size_t>(k)].size = shape.prepreLast;
    if (i == segments - 1) TaperEnd(k, *seg);
    elements.emplace_back(seg);
  }

  if (Spline* spline = BodySpline()) spline->SetPoints(points, SplineSpace::World);
  SetTextureScale();
  StartRoutine(ClearHeadTouchFlag());
  StartRoutine(HapticRoutine());
  UpdateLengthFactor();
  if (!cohort::Is(cohort::kOldControl)) {
    // Has to follow the loop, as it replaces the mass TaperEnd gave the last segment.
    SpreadMasses();
    if (RigidBody* rb = RB.Get()) rb->mass = kPlayHeadMass;
  }
}

template <class C, class S>
S* SnakeBody<C, S>::SpawnSegment(int id, Vector3 at, Quaternion rotation, S* front) {
  // Only the first segment behind the head can come from the winged template, and only when one is
  // set.
  const TemplateRef& templ = id == 1 && segmentWings.IsSet() ? segmentWings : segment;
  SceneObject& obj = Spawn(templ, at, rotation);
  obj.SetName(std::to_string(id));
  S* seg = obj.GetComponent<S>();
  if (!seg) return nullptr;
  seg->SC = &Self();
  seg->id = id;
  isTouching.push_back(false);
  // The joint was found in the segment's OnCreate. Without a segment in front it is tied to the
  // head's own body.
  if (Joint* joint = seg->joint.Get()) {
    if (front) joint->connectedBody = front->RB;
    else joint->Connect(RB.Get(), Vector3{0, 0, 0});
  }
  return seg;
}

// The tail tip keeps the point constructor's normal.
template <class C, class S>
void SnakeBody<C, S>::TaperEnd(int lastId, S& last) {
  const BodyShape shape = Shape();
  const Transform& t = last.GetTransform();
  SplinePoint& end = points[static_cast<size_t>(lastId)];
  end.size = shape.preLast;
  end.normal = {0, 0, 1};
  // The chain runs along each segment's up axis towards the head, so the tip lies one spacing the
  // other way. points must already have room for lastId + 1.
  points[static_cast<size_t>(lastId) + 1] = SplinePoint(t.Position() - t.Up() * kSpacing, shape.tailTip);
  SetCapsule(&last, shape.endRadius, shape.endHeight);
  SetMass(&last, kLastMass);
}

template <class C, class S>
void SnakeBody<C, S>::CountFruit(int food) {
  LevelController* lc = LC.Get();
  if (!lc || lc->fruitsCollectedN.empty()) return;
  const int last = static_cast<int>(lc->fruitsCollectedN.size()) - 1;
  // Kinds beyond the list count in the nearest slot: with four counters, food 7 goes to index 3
  // and -1 to index 0.
  lc->fruitsCollectedN[static_cast<size_t>(std::clamp(food, 0, last))] += 1;
}

template <class C, class S>
bool SnakeBody<C, S>::AppendSegments(int count) {
  const int N = segments;
  // Refuses before anything is changed when there is nothing to add or no live last segment to
  // attach to.
  if (count < 1 || elements.empty() || !elements.back().Get()) return false;
  points.assign(static_cast<size_t>(N + count + 2), SplinePoint{});
  SetMass(elements.back().Get(), kFormerLastMass);
  if (Spline* spline = BodySpline()) {
    // Takes the body as the spline has it now, since points was just emptied. For N = 5 and count
    // = 2 the old points 0 to 6 go into a list of nine; new segments then take points 6 and 7, and
    // 8 becomes the tail tip.
    const int copied = std::min(N + 2, spline->PointCount());
    for (int i = 0; i < copied; ++i) points[static_cast<size_t>(i)] = spline->GetPoint(i);
  }
  // The old end loses its taper (for one segment, the head tip too).
  for (int k : {N + 1, N, N - 1})
    if (k >= 0) points[static_cast<size_t>(k)].size = 1;

  for (int j = 1; j <= count; ++j) {
    const int id = N + j;
    S* previous = elements.back().Get();
    const Transform& prevT = previous->GetTransform();
    // Continues from the last segment's present position and rotation, so growth follows the way
    // the tail points even when the body is bent.
    S* seg = SpawnSegment(id, prevT.Position() - prevT.Up() * kSpacing, prevT.Rotation(), previous);
    if (!seg) return false;  // a segment template without its component is a content fault
    points[static_cast<size_t>(id)] = SplinePoint(seg->GetTransform().Position());
    points[static_cast<size_t>(id) - 1].normal = {0, 0, 1};
    if (j == count) {
      // Comes after the sizes were reset to 1; when one segment is added this is the old last
      // segment's point.
      points[static_cast<size_t>(id) - 1].size = Shape().prepreLast;
      TaperEnd(id, *seg);
      ReshapeGrownEnd(*seg);
    }
    elements.emplace_back(seg);
  }
  return true;
}

template <class C, class S>
void SnakeBody<C, S>::SetBodyPoints(int length) {
  if (Spline* spline = BodySpline()) spline->SetPoints(points, SplineSpace::World);
  OnBodyTubeChanged();
  // Set before the three calls below, which all read segments.
  segments = length;
  UpdateLengthFactor();
  SetTextureScale();
  if (!cohort::Is(cohort::kOldControl)) SpreadMasses();
}

template <class C, class S>
void SnakeBody<C, S>::SetTextureScale() {
  // Twelve segments give a scale of 4, so the texture keeps its density as the body grows.
  if (TubeGenerator* tube = BodyTube()) tube->SetTextureScale({1, static_cast<float>(segments) / 3.0f});
}

template <class C, class S>
void SnakeBody<C, S>::UpdateLengthFactor() {
  lengthK = std::pow(kLengthFactor, static_cast<float>(segments));
}

template <class C, class S>
void SnakeBody<C, S>::SpreadMasses() {
  // Divides by one more than the number of segments: with nine, each gets a tenth of kBodyMass and
  // together they weigh nine tenths of it.
  const float each = kBodyMass / static_cast<float>(segments + 1);
  for (auto& e : elements) SetMass(e.Get(), each);
}

template <class C, class S>
void SnakeBody<C, S>::SetMass(S* s, float mass) {
  // A segment that is gone or has no body is passed over, so callers may hand in whatever elements
  // holds.
  if (RigidBody* rb = s ? s->RB.Get() : nullptr) rb->mass = mass;
}

template <class C, class S>
void SnakeBody<C, S>::SetCapsule(S* s, float radius, float height) {
  if (CapsuleCollider* c = s ? s->capsuleCollider.Get() : nullptr) {
    c->radius = radius;
    c->height = height;
  }
}

template <class C, class S>
void SnakeBody<C, S>::PlayEatingSound() {
  // The sound setting governs the vibration too; with sound on, the vibration comes even without
  // an audio source.
  if (!SoundController::soundOn) return;
  if (AudioSource* audio = audioSource.Get()) {
    audio->pitch = Random::Float(0.9f, 1.25f);
    audio->Play();
  }
  Haptics::Success();
}

template <class C, class S>
void SnakeBody<C, S>::LayStraightBehind(Vector3 headPosition, Quaternion headRotation) {
  // Clears the motion left from before the move, which would otherwise carry on from the new place
  // and pull at the joints.
  auto rest = [](RigidBody* rb) {
    if (!rb) return;
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  };
  GetTransform().SetPositionAndRotation(headPosition, headRotation);
  prevPos = headPosition;  // the move is no path travelled
  rest(RB.Get());
  const Quaternion segmentRotation = headRotation * Content::TemplateRotation(segment);
  for (size_t i = 0; i < elements.size(); ++i) {
    S* s = elements[i].Get();
    if (!s) continue;
    // The line runs along world x whatever the head's rotation, unlike BuildBody, which follows
    // the head's right axis. A missing segment leaves its gap, as the place comes from the index.
    const Vector3 at = headPosition - Vector3::Right() * (kSpacing * static_cast<float>(i + 1));
    s->GetTransform().SetPositionAndRotation(at, segmentRotation);
    rest(s->RB.Get());
  }
}

// --- contacts and the end of a run

template <class C, class S>
bool SnakeBody<C, S>::CountsAsGround(int layer) const {
  return layer != layers::kSnake;
}

template <class C, class S>
void SnakeBody<C, S>::NoteContact(int id, int otherLayer) {
  if (!CountsAsGround(otherLayer)) return;
  // Raising a flag twice changes nothing, so begin and stay contacts can both call this; an id
  // outside the list is ignored.
  if (id >= 0 && static_cast<size_t>(id) < isTouching.size()) isTouching[static_cast<size_t>(id)] = true;
}

template <class C, class S>
void SnakeBody<C, S>::ScanContacts(float dt) {
  int touching = 0, first = 1000;
  float share = 0;
  // Leaves out the last two segments: with ten, flags 0 to 8 are read.
  for (int i = 0; i <= segments - 2 && i < static_cast<int>(isTouching.size()); ++i) {
    if (!isTouching[static_cast<size_t>(i)]) continue;
    ++touching;
    share += 1.0f / static_cast<float>(segments);
    first = std::min(first, i);
  }
  // share is the touching parts over segments. With four of ten touching, extraForce climbs by 2
  // per second until it reaches 0.4; once at or above the share it shrinks by a quarter per call,
  // whatever dt is.
  if (extraForce < share) extraForce += dt * static_cast<float>(touching) * 0.5f;
  else if (extraForce > 0) extraForce *= 0.75f;
  // With ten segments the limit is 6.75, so flags 0 to 6 must all be down. If nothing touches,
  // first stays 1000 and this holds as well, for any body short enough to keep the limit below
  // that.
  vibrate = 0.75f * static_cast<float>(segments - 1) < static_cast<float>(first);
}

// The y part counts half, so climbing wobbles the tube less than crawling.
template <class C, class S>
void SnakeBody<C, S>::TrackDistance() {
  const Vector3 at = GetTransform().Position();
  Vector3 d = at - prevPos;
  // A move of 3 along x and 8 along y counts as 3 and 4, so distance grows by 5.
  d.y *= 0.5f;
  distance += d.Length();
  prevPos = at;
}

template <class C, class S>
void SnakeBody<C, S>::Death(bool isfall) {
  if (isDead) return;
  // Set before the level controller is told, so a further call made during that one returns at
  // once and the death is reported once.
  isDead = true;
  if (LevelController* lc = LC.Get()) lc->Death(isfall);
}

template <class C, class S>
Routine SnakeBody<C, S>::ClearHeadTouchFlag() {
  for (;;) {
    co_await Frames{kHeadFlagFrames};
    // Flag 0 is the head's; the segments clear the others themselves.
    if (!isTouching.empty()) isTouching[0] = false;
  }
}

template <class C, class S>
Routine SnakeBody<C, S>::HapticRoutine() {
  for (;;) {
    LevelController* lc = LC.Get();
    const bool finished = lc && lc->levelFinished;
    // The conditions are read afresh on each pass and only mute the pulse; the loop keeps running,
    // so vibration can resume when they change.
    if (!finished && vibrate && SoundController::soundOn && !isDead) Haptics::LightImpact();
    co_await Seconds{kHapticSeconds};
  }
}

// Both controllers and segment types must be complete here, which is why their headers are
// included above.
template class SnakeBody<SnakeController, Segment>;
template class SnakeBody<SnakeControllerVertical, SegmentVertical>;

}  // namespace snake
