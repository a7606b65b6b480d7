#include "presentation/fog_parameters.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/property_block.h"
#include "platform/render/shader_property.h"

namespace snake {
namespace {

// The shader's property ids, interned once.
struct FogPropertyIds {
  int color = ShaderProperty::Id("_Color");
  int space = ShaderProperty::Id("_FogRelativeWorldOrLocal");
  int fogColor = ShaderProperty::Id("_FogColor");
  int fogMin = ShaderProperty::Id("_FogMin");
  int fogMax = ShaderProperty::Id("_FogMax");
  int fogFalloff = ShaderProperty::Id("_FogFalloff");
  int fogEmissionColor = ShaderProperty::Id("_FogEmissionColor");
  int fogEmissionPower = ShaderProperty::Id("_FogEmissionPower");
  int fogEmissionFalloff = ShaderProperty::Id("_FogEmissionFalloff");
  int emissionColor = ShaderProperty::Id("_EmissionColor");
  int emissionPower = ShaderProperty::Id("_EmissionPower");
  int standardFog = ShaderProperty::Id("_STANDARD_FOG");
  int overrideFogColor = ShaderProperty::Id("_OVERRIDE_FOG_COLOR");
  int animation = ShaderProperty::Id("_ANIMATION");
  int waveSpeedX = ShaderProperty::Id("_FogWaveSpeedX");
  int waveSpeedZ = ShaderProperty::Id("_FogWaveSpeedZ");
  int waveAmplitudeX = ShaderProperty::Id("_FogWaveAmplitudeX");
  int waveAmplitudeZ = ShaderProperty::Id("_FogWaveAmplitudeZ");
  int waveFreqX = ShaderProperty::Id("_FogWaveFreqX");
  int waveFreqZ = ShaderProperty::Id("_FogWaveFreqZ");
};

const FogPropertyIds& Ids() {
  static const FogPropertyIds ids;
  return ids;
}

bool Switch(float value) { return value > 0.5f; }
float Switch(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

void FogParameters::ReadFrom(const Material& m) {
  const FogPropertyIds& id = Ids();
  mainColor = m.GetColor(id.color);
  fogSimulationSpace = Switch(m.GetFloat(id.space)) ? FogSpace::World : FogSpace::Local;
  fogColor = m.GetColor(id.fogColor);
  fogMinimalHeight = m.GetFloat(id.fogMin);
  fogMaximalHeight = m.GetFloat(id.fogMax);
  fogFalloff = m.GetFloat(id.fogFalloff);
  fogEmissionColor = m.GetColor(id.fogEmissionColor);
  fogEmissionPower = m.GetFloat(id.fogEmissionPower);
  fogEmissionFalloff = m.GetFloat(id.fogEmissionFalloff);
  emissionColor = m.GetColor(id.emissionColor);
  emissionPower = m.GetFloat(id.emissionPower);
  combineWithStandardFog = Switch(m.GetFloat(id.standardFog));
  overrideStandardFogColor = Switch(m.GetFloat(id.overrideFogColor));
  useFogAnimation = Switch(m.GetFloat(id.animation));
  fogWaveSpeedX = m.GetFloat(id.waveSpeedX);
  fogWaveSpeedZ = m.GetFloat(id.waveSpeedZ);
  fogWaveAmplitudeX = m.GetFloat(id.waveAmplitudeX);
  fogWaveAmplitudeZ = m.GetFloat(id.waveAmplitudeZ);
  fogWaveFreqX = m.GetFloat(id.waveFreqX);
  fogWaveFreqZ = m.GetFloat(id.waveFreqZ);
}

void FogParameters::WriteTo(MeshRenderer& renderer, PropertyBlock& block) const {
  const FogPropertyIds& id = Ids();
  renderer.GetPropertyBlock(block);
  block.SetColor(id.color, mainColor);
  block.SetFloat(id.space, static_cast<float>(static_cast<int>(fogSimulationSpace)));
  block.SetColor(id.fogColor, fogColor);
  block.SetFloat(id.fogMin, fogMinimalHeight);
  block.SetFloat(id.fogMax, fogMaximalHeight);
  block.SetFloat(id.fogFalloff, fogFalloff);
  block.SetColor(id.fogEmissionColor, fogEmissionColor);
  block.SetFloat(id.fogEmissionPower, fogEmissionPower);
  block.SetFloat(id.fogEmissionFalloff, fogEmissionFalloff);
  block.SetColor(id.emissionColor, emissionColor);
  block.SetFloat(id.emissionPower, emissionPower);
  block.SetFloat(id.standardFog, Switch(combineWithStandardFog));
  block.SetFloat(id.overrideFogColor, Switch(overrideStandardFogColor));
  block.SetFloat(id.animation, Switch(useFogAnimation));
  block.SetFloat(id.waveSpeedX, fogWaveSpeedX);
  block.SetFloat(id.waveSpeedZ, fogWaveSpeedZ);
  block.SetFloat(id.waveAmplitudeX, fogWaveAmplitudeX);
  block.SetFloat(id.waveAmplitudeZ, fogWaveAmplitudeZ);
  block.SetFloat(id.waveFreqX, fogWaveFreqX);
  block.SetFloat(id.waveFreqZ, fogWaveFreqZ);
  renderer.SetPropertyBlock(block);
}

}  // namespace snake
