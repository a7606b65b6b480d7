// Growth of the vertical snake. Eating is staged: sound and pulse at once, then a red swelling
// runs down the tube at 16 points a second and the new segments are appended behind the last one
// when it arrives; the tapered end then settles back over half a second. (The cut is the body's:
// snake_body_cut.cpp.)
#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/math/functions.h"
#include "platform/physics/rigid_body.h"
#include "platform/spline/spline.h"
#include "snake/segment_vertical.h"
#include "snake/snake_controller_vertical.h"

namespace snake {

namespace {

constexpr float kSwellingSpeed = 16.0f;  // points per second
constexpr float kSwellingReach = 1.5f;   // points either side of the swelling's centre
constexpr float kSettleSeconds = 0.5f;
constexpr Color kSwellingColor{1, 0.2f, 0.3f, 1};

}  // namespace

void SnakeControllerVertical::DelayedAddSegment(int count, int food) {
  PlayEatingSound();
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
  CountFruit(food);
  if (!AppendSegments(count)) return;
  if (N >= 2) points[static_cast<size_t>(N - 2)].size = 1;
  // The new end starts swollen; the size-settling routine brings it back.
  const int total = N + count + 2;
  for (int k = total - 3; k < total; ++k) points[static_cast<size_t>(k)].size *= 2;
  SetBodyPoints(N + count);
}

void SnakeControllerVertical::ReshapeGrownEnd(SegmentVertical& newLast) {
  const int n = static_cast<int>(elements.size());
  for (int k = n - 1; k >= std::max(0, n - 3); --k)
    SetCapsule(elements[static_cast<size_t>(k)].Get(), radiusNormal, heightNormal);
  if (RigidBody* rb = newLast.RB.Get()) rb->SetVelocity({});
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

}  // namespace snake
