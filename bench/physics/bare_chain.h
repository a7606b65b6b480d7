// The bare chain that the game's frame is measured against: a head and N capsule segments jointed
// behind it on a ground box among 300 static boxes, the head pushed with the game's full-input
// force. Far along the ground the whole chain is carried back by teleporting every part, which
// keeps the joints and the velocities, so it can be stepped for as long as a benchmark wants.
#pragma once

#include <cmath>
#include <memory>

#include "support/physics_builders.h"
#include "platform/physics/install.h"
#include "platform/physics/rigid_body.h"

namespace snake::bench {

class BareChain {
 public:
  explicit BareChain(int segments) : scene_(MakeScene()), n_(segments) {
    testing::MakeGround(*scene_);
    testing::MakeStaticBoxes(*scene_, 300);
    chain_ = testing::MakeChain(*scene_, n_, {0, 0.15f, 0}, /*headKinematic=*/false);
    push_ = 1.1f * 1.5f * 0.5f * (7.0f * float(n_ - 1) / float(n_ + 1) + 1) * 9.81f * std::pow(0.995f, float(n_));
  }

  void Step() {
    if (chain_.head->Position().x > 100) {
      for (RigidBody* b : chain_.segments) b->GetTransform().Translate({-100, 0, 0}, Space::World);
      chain_.head->GetTransform().Translate({-100, 0, 0}, Space::World);
    }
    chain_.head->AddForce({push_, 0, 0});
    scene_->RunPendingStarts();
    scene_->PhysicsStep();
  }

  const testing::Chain& Chain() const { return chain_; }

 private:
  static std::unique_ptr<Scene> MakeScene() {
    InstallPhysics();
    return std::make_unique<Scene>();
  }

  std::unique_ptr<Scene> scene_;
  int n_;
  testing::Chain chain_;
  float push_ = 0;
};

}  // namespace snake::bench
