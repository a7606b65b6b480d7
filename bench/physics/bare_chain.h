// The bare chain that the game's frame is measured against: a head and N capsule segments jointed
// behind it on a ground box among 300 static boxes, the head pushed with the game's full-input
// force. Far along the ground the whole chain is carried back by teleporting every part, which
// keeps the joints and the velocities, so it can be stepped for as long as a benchmark wants; the
// ground reaches far enough behind the start for the longest chain to lie on it all the way.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "alloc_counter.h"
#include "support/physics_builders.h"
#include "platform/physics/install.h"
#include "platform/physics/rigid_body.h"

namespace snake::bench {

class BareChain {
 public:
  explicit BareChain(int segments) : scene_(MakeScene()), n_(segments) {
    MakeLongGround(*scene_);
    testing::MakeStaticBoxes(*scene_, 300);
    chain_ = testing::MakeChain(*scene_, n_, {0, 0.15f, 0}, /*headKinematic=*/false);
    push_ = 1.1f * 1.5f * 0.5f * (7.0f * float(n_ - 1) / float(n_ + 1) + 1) * 9.81f * std::pow(0.995f, float(n_));
  }

  void Step() {
    if (chain_.head->Position().x > kFarthest) {
      for (RigidBody* b : chain_.segments) b->GetTransform().Translate({-kFarthest, 0, 0}, Space::World);
      chain_.head->GetTransform().Translate({-kFarthest, 0, 0}, Space::World);
    }
    chain_.head->AddForce({push_, 0, 0});
    scene_->RunPendingStarts();
    scene_->PhysicsStep();
  }

  // Whether every part still lies on the ground (none has fallen below its top).
  bool OnGround() const {
    if (chain_.head->Position().y < kBelowGround) return false;
    for (const RigidBody* b : chain_.segments)
      if (b->Position().y < kBelowGround) return false;
    return true;
  }

  const testing::Chain& Chain() const { return chain_; }

 private:
  // The head runs from x = 0 to kFarthest; a chain of 800 reaches 160 behind it.
  static constexpr float kFarthest = 100;
  static constexpr float kBehind = 200;
  static constexpr float kBelowGround = -1;

  static std::unique_ptr<Scene> MakeScene() {
    InstallPhysics();
    return std::make_unique<Scene>();
  }

  // A slab whose top is at y = 0 from x = -kBehind to kFarthest + 50.
  static void MakeLongGround(Scene& scene) {
    const float from = -kBehind, to = kFarthest + 50;
    SceneObject& g = testing::MakeObject(scene, "Ground", {(from + to) / 2, -0.5f, 0});
    testing::AddBox(g, {to - from, 1, 4});
  }

  std::unique_ptr<Scene> scene_;
  int n_;
  testing::Chain chain_;
  float push_ = 0;
};

// The benchmark of the bare chain of state.range(0) segments: the time per physics step once
// warmed up, with the allocations per step through both doors and the worst link error. Warmed up
// for at least 200 steps, then until 300 in a row have allocated nothing (at most 3000).
inline void TimeChainSteps(benchmark::State& state) {
  BareChain chain(static_cast<int>(state.range(0)));
  int steps = 0, quiet = 0;
  AllocationCounts last = Allocations();
  while (steps < 200 || (quiet < 300 && steps < 3000)) {
    chain.Step();
    ++steps;
    const AllocationCounts now = Allocations();
    quiet = now.heap == last.heap && now.physics == last.physics ? quiet + 1 : 0;
    last = now;
  }
  const AllocationCounts before = StartCounting();
  for (auto _ : state) {
    chain.Step();
    if (!chain.OnGround()) {
      StopCounting(before, 1);
      state.SkipWithError("the chain fell off its ground");
      return;
    }
  }
  const AllocationsPerIteration per = StopCounting(before, double(state.iterations()));
  state.counters["allocs_per_step"] = per.heap;
  state.counters["physics_allocs_per_step"] = per.physics;
  state.counters["physics_requests_per_step"] = per.physicsRequests;
  state.counters["worst_link_cm"] = testing::WorstLinkError(chain.Chain()) * 100;
}

}  // namespace snake::bench
