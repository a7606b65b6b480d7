// The scene's physics settings, placed on one scene object: gravity, the collision matrix and the
// solver settings. Without one, gravity is (0, -9.81, 0) and every layer collides with every other.
// The matrix is given as the layer pairs that never collide, e.g. "ignoredLayerPairs": [[9, 12]].
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace snake {

class PhysicsSettings : public Component {
  SNAKE_COMPONENT(PhysicsSettings)
 public:
  Vector3 gravity{0, -9.81f, 0};
  std::vector<Vector2> ignoredLayerPairs;
  // A linear joint error correction of 0.8 and 20 iterations keep a pushed chain of 200 light
  // segments together; Bullet's defaults (0.2, 10) let it stretch by a quarter to a half.
  int solverIterations = 20;
  float jointLinearErp = 0.8f;

  static void DeclareFields(Fields<PhysicsSettings>& f) {
    f.Field("gravity", &PhysicsSettings::gravity)
        .Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs)
        .Field("solverIterations", &PhysicsSettings::solverIterations)
        .Field("jointLinearErp", &PhysicsSettings::jointLinearErp);
  }

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  // Bit j of entry i: layers i and j collide. Bad pairs are reported once and skipped.
  void CollisionMasks(uint32_t (&masks)[32]) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace snake
