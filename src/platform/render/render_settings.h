// Scene-wide look: the sun, ambient light, sky colours and the distance fog that materials with
// "_STANDARD_FOG" blend into. Plain values, reset by Reset() (tests) and set by code or content.
#pragma once

#include "platform/math/vector.h"

namespace snake {

struct RenderSettings {
  Vector3 lightDirection{0.35f, -0.8f, 0.45f};  // the way the light travels
  Color lightColor{0.85f, 0.85f, 0.8f, 1};
  Color ambient{0.35f, 0.37f, 0.42f, 1};
  Color skyTop{0.25f, 0.45f, 0.80f, 1};
  Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
  Color skyBottom{0.45f, 0.50f, 0.55f, 1};
  Color standardFogColor{0.70f, 0.78f, 0.88f, 1};
  float standardFogDensity = 0.02f;

  static RenderSettings& Current();
  static void Reset();
};

}  // namespace snake
