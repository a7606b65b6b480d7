/*
 * Takes a block through one break cycle at a time. The contact callbacks keep a count of touching
 * snake bodies, OnFrame turns that count into contact time, and enough of it starts Break. Break
 * runs the phases in sequence across frames and ends in Respawn, which resets what the cycle
 * changed. While `breaking` is set, no new contacts are counted and no contact time is added.
 */
#include "level/crumbling_block_crumbler.h"

#include <cmath>

#include "level/collision_layers.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/material.h"

namespace snake {

void CrumblingBlockCrumbler::DeclareFields(Fields<CrumblingBlockCrumbler>& f) {
  f.Field("shakeSpeed", &CrumblingBlockCrumbler::shakeSpeed)
      .Field("shakeAmplitude", &CrumblingBlockCrumbler::shakeAmplitude)
      .Field("shakeDuration", &CrumblingBlockCrumbler::shakeDuration)
      .Field("fallSpeed", &CrumblingBlockCrumbler::fallSpeed)
      .Field("fallDuration", &CrumblingBlockCrumbler::fallDuration)
      .Field("disappearDuration", &CrumblingBlockCrumbler::disappearDuration)
      .Field("respawnCooldown", &CrumblingBlockCrumbler::respawnCooldown)
      .Field("contactBeforeBreak", &CrumblingBlockCrumbler::contactBeforeBreak)
      .Field("rend", &CrumblingBlockCrumbler::rend)
      .Field("breaking", &CrumblingBlockCrumbler::breaking)
      .Field("originalPos", &CrumblingBlockCrumbler::originalPos)
      .Field("snakeContactTimer", &CrumblingBlockCrumbler::snakeContactTimer)
      .Field("currentCollisions", &CrumblingBlockCrumbler::currentCollisions);
}

// Both the start of the fall and Respawn return to this position, so it is taken before any shake
// has moved the block.
void CrumblingBlockCrumbler::OnStart() { originalPos = GetTransform().LocalPosition(); }

void CrumblingBlockCrumbler::OnContactBegin(const Collision& other) {
  if (other.layer == layers::kSnake && !breaking) ++currentCollisions;
}

// Counted also while breaking, so that bodies leaving the falling block are let go of.
void CrumblingBlockCrumbler::OnContactEnd(const Collision& other) {
  if (other.layer != layers::kSnake) return;
  --currentCollisions;
  // Ends are counted during a break but beginnings are not, so the count can drop below zero;
  // hence the tests for <= 0 here and in OnFrame.
  if (currentCollisions <= 0) snakeContactTimer = 0;
}

void CrumblingBlockCrumbler::OnFrame() {
  if (currentCollisions <= 0 || breaking) return;
  snakeContactTimer += Clock::FrameTime();
  if (snakeContactTimer >= contactBeforeBreak) StartRoutine(Break());
}

Routine CrumblingBlockCrumbler::Break() {
  breaking = true;
  // The phases count down in a local copy, which leaves the configured durations intact for the
  // next break.
  float d = shakeDuration;
  while (d > 0) {
    ShakeOnce();
    d -= Clock::FrameTime();
    co_await NextFrame{};
  }
  Transform& transform = GetTransform();
  // The shake leaves x wherever its last swing put it, so the block is set back to rest before it
  // falls.
  transform.SetLocalPosition(originalPos);
  d = fallDuration;
  while (d > 0) {
    // The drop grows with the time already fallen: the block accelerates.
    Vector3 p = transform.LocalPosition();
    // With fallDuration 2, fallSpeed 2 and frames of 0.1 s, the first step drops 0, the second
    // 0.02 and the third 0.04.
    p.y -= (fallDuration - d) * Clock::FrameTime() * fallSpeed;
    transform.SetLocalPosition(p);
    d -= Clock::FrameTime();
    co_await NextFrame{};
  }
  // The collider stays on through the shake and the fall, so the snake can still stand on the
  // block until the fade begins.
  EnableCollider(false);
  d = disappearDuration;
  while (d > 0) {
    SetAlpha(d / disappearDuration);
    d -= Clock::FrameTime();
    co_await NextFrame{};
  }
  co_await Seconds{respawnCooldown};
  Respawn();
}

// The x coordinate is replaced, not offset: the block swings about its parent's x.
void CrumblingBlockCrumbler::ShakeOnce() {
  Transform& transform = GetTransform();
  Vector3 p = transform.LocalPosition();
  // The sine stays within -1 and 1, so x stays within shakeAmplitude of 0. The product is taken in
  // double, since a float would lose the fine steps of a large clock value.
  p.x = static_cast<float>(std::sin(Clock::Now() * static_cast<double>(shakeSpeed))) * shakeAmplitude;
  transform.SetLocalPosition(p);
}

void CrumblingBlockCrumbler::Respawn() {
  GetTransform().SetLocalPosition(originalPos);
  // The count may be off after a break, even negative, so it restarts from zero instead of being
  // carried over.
  currentCollisions = 0;
  EnableCollider(true);
  SetAlpha(1);
  snakeContactTimer = 0;
  // Cleared last: from here on contacts count again and OnFrame can start the next break.
  breaking = false;
}

void CrumblingBlockCrumbler::SetAlpha(float alpha) {
  MeshRenderer* renderer = rend.Get();
  if (!renderer) return;
  if (std::shared_ptr<Material> m = renderer->GetMaterial()) m->SetMainAlpha(alpha);
}

void CrumblingBlockCrumbler::EnableCollider(bool enabled) {
  if (Collider* c = GetComponent<Collider>()) c->SetEnabled(enabled);
}

}  // namespace snake
