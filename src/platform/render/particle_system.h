// Simple particles: Emit(n) releases n at once from the object's position, each moving off in a
// random direction at the start speed, pulled by gravity, slowed by drag, and fading out (alpha
// and size) over its lifetime. Drawn as camera-facing soft discs in one instanced draw. Random
// draws come from the particles' own stream, so effects never change what the game draws.
#pragma once

#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"

namespace snake {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
};

class ParticleSystem : public Component {
  SNAKE_COMPONENT(ParticleSystem)
 public:
  int maxParticles = 64;
  float lifetime = 1;
  float startSpeed = 2;
  float startSize = 0.12f;
  Color startColor = Color::White();
  float gravity = 4;       // units/s^2 downwards
  float drag = 1;          // 1/s
  float spread = 1;        // 0 flies along the object's up, 1 in every direction
  AssetRef material{"Particle"};

  static void DeclareFields(Fields<ParticleSystem>& f);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // Releases up to n particles at once (fewer when the pool is full).
  void Emit(int count);
  // Advances the particles by dt seconds (the frame pass calls it with the frame time).
  void Simulate(float dt);
  void Clear() { particles_.clear(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  // Colour of a particle now, alpha faded by age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 private:
  std::vector<Particle> particles_;
};

}  // namespace snake
