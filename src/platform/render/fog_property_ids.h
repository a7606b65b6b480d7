// The lit shader's height-fog properties as interned ids (shader_property.h), in one place for
// the renderer, which packs them per instance, and for whoever writes them into property blocks.
#pragma once

#include "platform/render/shader_property.h"

namespace snake {

struct FogPropertyIds {
  int color = ShaderProperty::Id("_Color");
  int fogColor = ShaderProperty::Id("_FogColor");
  int fogMin = ShaderProperty::Id("_FogMin");
  int fogMax = ShaderProperty::Id("_FogMax");
  int fogFalloff = ShaderProperty::Id("_FogFalloff");
  int fogSpace = ShaderProperty::Id("_FogRelativeWorldOrLocal");
  int fogEmissionColor = ShaderProperty::Id("_FogEmissionColor");
  int fogEmissionPower = ShaderProperty::Id("_FogEmissionPower");
  int fogEmissionFalloff = ShaderProperty::Id("_FogEmissionFalloff");
  int emissionPower = ShaderProperty::Id("_EmissionPower");
  int standardFog = ShaderProperty::Id("_STANDARD_FOG");
  int overrideFogColor = ShaderProperty::Id("_OVERRIDE_FOG_COLOR");
  int animation = ShaderProperty::Id("_ANIMATION");
  int emissionColor = ShaderProperty::Id("_EmissionColor");
  int waveSpeedX = ShaderProperty::Id("_FogWaveSpeedX");
  int waveSpeedZ = ShaderProperty::Id("_FogWaveSpeedZ");
  int waveAmpX = ShaderProperty::Id("_FogWaveAmplitudeX");
  int waveAmpZ = ShaderProperty::Id("_FogWaveAmplitudeZ");
  int waveFreqX = ShaderProperty::Id("_FogWaveFreqX");
  int waveFreqZ = ShaderProperty::Id("_FogWaveFreqZ");

  // Interned once, on first use.
  static const FogPropertyIds& Get() {
    static const FogPropertyIds ids;
    return ids;
  }
};

}  // namespace snake
