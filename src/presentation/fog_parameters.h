// The height fog's look, held by both fog controllers under the same names: the colours, the fog
// band from fogMinimalHeight to fogMaximalHeight with its falloff, the fog's glow, plain emission,
// the switches for the scene's distance fog and the animated waves. Each field maps to one
// property of the lit shader ("_FogMin" ...); ReadFrom takes the set from a material, WriteTo puts
// it into a renderer's property block, so that fogged objects keep sharing their material.
#pragma once

#include "platform/content/fields.h"
#include "platform/math/vector.h"

namespace snake {

class Material;
class MeshRenderer;
class PropertyBlock;

// Where the fog band's heights are measured: in the mesh's own coordinates or in the world.
enum class FogSpace { Local = 0, World = 1 };

struct FogParameters {
  Color mainColor{0, 0, 0, 0};
  FogSpace fogSimulationSpace = FogSpace::Local;
  Color fogColor{0, 0, 0, 0};
  float fogMinimalHeight = 0;
  float fogMaximalHeight = 0;
  float fogFalloff = 0;
  Color fogEmissionColor{0, 0, 0, 0};
  float fogEmissionPower = 0;
  float fogEmissionFalloff = 0;
  Color emissionColor{0, 0, 0, 0};
  float emissionPower = 0;
  bool combineWithStandardFog = false;
  bool overrideStandardFogColor = false;
  bool useFogAnimation = false;
  float fogWaveSpeedX = 0;
  float fogWaveSpeedZ = 0;
  float fogWaveAmplitudeX = 0;
  float fogWaveAmplitudeZ = 0;
  float fogWaveFreqX = 0;
  float fogWaveFreqZ = 0;

  // From a material's properties: colours and floats as they are, a switch on when its float is
  // above 0.5, and the space World when "_FogRelativeWorldOrLocal" is above 0.5 (as the shader
  // reads it), Local otherwise.
  void ReadFrom(const Material& material);
  // Fetches the renderer's block into `block`, sets every property (switches as 1 or 0, the space
  // as its number) and gives the block back to the renderer. Reuses the block's storage.
  void WriteTo(MeshRenderer& renderer, PropertyBlock& block) const;

  bool operator==(const FogParameters&) const = default;

  // Declares the set as content fields of a controller T that derives from it.
  template <typename T>
  static void DeclareFields(Fields<T>& f);
};

template <typename T>
void FogParameters::DeclareFields(Fields<T>& f) {
  using P = FogParameters;
  f.Field("mainColor", static_cast<Color T::*>(&P::mainColor))
      .Field("fogSimulationSpace", static_cast<FogSpace T::*>(&P::fogSimulationSpace))
      .Field("fogColor", static_cast<Color T::*>(&P::fogColor))
      .Field("fogMinimalHeight", static_cast<float T::*>(&P::fogMinimalHeight))
      .Field("fogMaximalHeight", static_cast<float T::*>(&P::fogMaximalHeight))
      .Field("fogFalloff", static_cast<float T::*>(&P::fogFalloff))
      .Field("fogEmissionColor", static_cast<Color T::*>(&P::fogEmissionColor))
      .Field("fogEmissionPower", static_cast<float T::*>(&P::fogEmissionPower))
      .Field("fogEmissionFalloff", static_cast<float T::*>(&P::fogEmissionFalloff))
      .Field("emissionColor", static_cast<Color T::*>(&P::emissionColor))
      .Field("emissionPower", static_cast<float T::*>(&P::emissionPower))
      .Field("combineWithStandardFog", static_cast<bool T::*>(&P::combineWithStandardFog))
      .Field("overrideStandardFogColor", static_cast<bool T::*>(&P::overrideStandardFogColor))
      .Field("useFogAnimation", static_cast<bool T::*>(&P::useFogAnimation))
      .Field("fogWaveSpeedX", static_cast<float T::*>(&P::fogWaveSpeedX))
      .Field("fogWaveSpeedZ", static_cast<float T::*>(&P::fogWaveSpeedZ))
      .Field("fogWaveAmplitudeX", static_cast<float T::*>(&P::fogWaveAmplitudeX))
      .Field("fogWaveAmplitudeZ", static_cast<float T::*>(&P::fogWaveAmplitudeZ))
      .Field("fogWaveFreqX", static_cast<float T::*>(&P::fogWaveFreqX))
      .Field("fogWaveFreqZ", static_cast<float T::*>(&P::fogWaveFreqZ));
}

}  // namespace snake
