/*
 * Moves and ages a pool of particles on the CPU. Emit appends to the pool, OnFrame advances it and
 * drops the expired, and colour and size are worked out from age on request, so no fading state is
 * stored. The RenderSystem knows the component only between OnEnable and OnDisable.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/math/functions.h"
#include "platform/render/render_system.h"

namespace snake {

namespace {
RandomStream& ParticleRandom() {
  static RandomStream stream(0xFEA7);
  return stream;
}

Vector3 RandomDirection(RandomStream& r) {
  // Uniform on the sphere: height uniform in [-1, 1], angle uniform around.
  float z = r.Float(-1, 1);
  float a = r.Float(0, 2 * kPi);
  // Radius of the circle at height z: 0.6 gives 0.8. The max keeps a rounding error near the poles
  // from reaching the square root as a negative.
  float s = std::sqrt(std::max(0.0f, 1 - z * z));
  return {s * std::cos(a), z, s * std::sin(a)};
}
}  // namespace

void ParticleSystem::DeclareFields(Fields<ParticleSystem>& f) {
  f.Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("drag", &ParticleSystem::drag)
      .Field("spread", &ParticleSystem::spread)
      .Field("material", &ParticleSystem::material);
}

void ParticleSystem::OnEnable() {
  // Room for the full pool up front spares Emit reallocations. A negative limit must be raised to
  // 0, or the cast would ask for a huge size.
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  if (auto* system = GetScene().GetSystem<RenderSystem>()) system->AddParticles(*this);
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  if (auto* system = GetScene().GetSystem<RenderSystem>()) system->RemoveParticles(*this);
}

void ParticleSystem::OnFrame() { Simulate(Clock::FrameTime()); }

void ParticleSystem::Emit(int count) {
  RandomStream& r = ParticleRandom();
  const Transform& t = GetTransform();
  Vector3 origin = t.Position(), up = t.Up();
  for (int i = 0; i < count && AliveCount() < maxParticles; ++i) {
    Vector3 dir = (up * (1 - spread) + RandomDirection(r) * spread).Normalized();
    // At a spread of 0.5, a random direction exactly opposite to up cancels it and leaves no
    // direction.
    if (dir.SqrLength() == 0) dir = up;
    Particle p;
    p.position = origin;
    p.velocity = dir * (startSpeed * r.Float(0.6f, 1.0f));
    p.lifetime = lifetime * r.Float(0.7f, 1.0f);
    p.size = startSize * r.Float(0.8f, 1.2f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    // Dividing slows without ever reversing, however long the frame: drag 1 and dt 2 leave a third
    // of the velocity, where multiplying by 1 - drag * dt would flip it.
    p.velocity = p.velocity / (1 + drag * dt);
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  // The lower limit keeps a lifetime of 0 from dividing by zero.
  float life = Clamp01(1 - p.age / std::max(p.lifetime, 1e-4f));
  Color c = startColor;
  c.a *= life;
  return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float life = Clamp01(1 - p.age / std::max(p.lifetime, 1e-4f));
  // Shrinks to half, not to nothing: a size of 0.2 is 0.15 at mid-life and 0.1 at the end.
  return p.size * (0.5f + 0.5f * life);
}

}  // namespace snake
