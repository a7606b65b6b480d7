// A crumbling block: it holds while the snake rests on it for a moment, then shakes, drops, fades
// out and comes back after a cooldown. Contact time adds up only while some body of the snake keeps
// touching the block; the moment the last one leaves, the count starts again from 0. The block
// sits at local x = 0 under a parent that places it, because the shake swings it about that x.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vector.h"
#include "platform/render/mesh_renderer.h"

namespace snake {

class CrumblingBlockCrumbler : public Component {
  SNAKE_COMPONENT(CrumblingBlockCrumbler)
 public:
  float shakeSpeed = 10;         // shake frequency factor
  float shakeAmplitude = 0.1f;   // shake width
  float shakeDuration = 2;       // seconds
  float fallSpeed = 2;           // fall acceleration factor: the drop is about fallSpeed * fallDuration^2 / 2
  float fallDuration = 2;        // seconds
  float disappearDuration = 1;   // seconds of fading out
  float respawnCooldown = 1;     // seconds gone before the block returns
  float contactBeforeBreak = 2;  // seconds of contact that break it
  Ref<MeshRenderer> rend;        // faded through its own material instance
  bool breaking = false;
  Vector3 originalPos{};         // rest position, local to the parent
  float snakeContactTimer = 0;   // seconds
  int currentCollisions = 0;     // bodies of the snake touching the block

  static void DeclareFields(Fields<CrumblingBlockCrumbler>& f);
  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const Collision& other) override;
  void OnContactEnd(const Collision& other) override;

  // The block stands at its rest position again, solid, opaque and untouched.
  void Respawn();

 private:
  Routine Break();
  void ShakeOnce();
  void SetAlpha(float alpha);
  void EnableCollider(bool enabled);
};

}  // namespace snake
