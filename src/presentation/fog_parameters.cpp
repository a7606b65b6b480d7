/*
 * Copies the fog set between its fields, a material and a renderer's property block.
 * ForEachProperty is the one table pairing property ids with fields, and the visitor passed to it
 * decides the direction: ReadProperty fills the fields, WriteProperty fills the block. Overloads
 * on the field's type choose the conversion, so a new field of a type already handled needs just
 * one line in the table.
 */
#include "presentation/fog_parameters.h"

#include "platform/render/fog_property_ids.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/property_block.h"

namespace snake {
namespace {

// Calls visit(property id, field) for every field of the set, in the table's order.
template <typename Set, typename Visit>
void ForEachProperty(Set& p, Visit&& visit) {
  // Set is deduced as const from WriteTo and as non-const from ReadFrom, so the same table serves
  // both.
  const FogPropertyIds& id = FogPropertyIds::Get();
  visit(id.color, p.mainColor);
  visit(id.fogSpace, p.fogSimulationSpace);
  visit(id.fogColor, p.fogColor);
  visit(id.fogMin, p.fogMinimalHeight);
  visit(id.fogMax, p.fogMaximalHeight);
  visit(id.fogFalloff, p.fogFalloff);
  visit(id.fogEmissionColor, p.fogEmissionColor);
  visit(id.fogEmissionPower, p.fogEmissionPower);
  visit(id.fogEmissionFalloff, p.fogEmissionFalloff);
  visit(id.emissionColor, p.emissionColor);
  visit(id.emissionPower, p.emissionPower);
  visit(id.standardFog, p.combineWithStandardFog);
  visit(id.overrideFogColor, p.overrideStandardFogColor);
  visit(id.animation, p.useFogAnimation);
  visit(id.waveSpeedX, p.fogWaveSpeedX);
  visit(id.waveSpeedZ, p.fogWaveSpeedZ);
  visit(id.waveAmpX, p.fogWaveAmplitudeX);
  visit(id.waveAmpZ, p.fogWaveAmplitudeZ);
  visit(id.waveFreqX, p.fogWaveFreqX);
  visit(id.waveFreqZ, p.fogWaveFreqZ);
}

// A switch (or the space, World) is on when its float is above 0.5, as the shader reads it.
struct ReadProperty {
  const Material& m;
  // The fields arrive by non-const reference, so a field's type must match one of these overloads
  // exactly; a double would not compile.
  void operator()(int id, Color& c) const { c = m.GetColor(id); }
  void operator()(int id, float& f) const { f = m.GetFloat(id); }
  void operator()(int id, bool& on) const { on = m.GetFloat(id) > 0.5f; }
  void operator()(int id, FogSpace& s) const { s = m.GetFloat(id) > 0.5f ? FogSpace::World : FogSpace::Local; }
};

struct WriteProperty {
  PropertyBlock& block;
  void operator()(int id, Color c) const { block.SetColor(id, c); }
  void operator()(int id, float f) const { block.SetFloat(id, f); }
  void operator()(int id, bool on) const { block.SetFloat(id, on ? 1.0f : 0.0f); }
  // Local goes out as 0 and World as 1, on either side of the 0.5 threshold that ReadProperty
  // uses.
  void operator()(int id, FogSpace s) const { block.SetFloat(id, static_cast<float>(static_cast<int>(s))); }
};

}  // namespace

void FogParameters::ReadFrom(const Material& material) { ForEachProperty(*this, ReadProperty{material}); }

void FogParameters::WriteTo(MeshRenderer& renderer, PropertyBlock& block) const {
  // Must come before the writes: the fetch brings in what the renderer's block already holds, so
  // properties outside this set go back with it.
  renderer.GetPropertyBlock(block);
  ForEachProperty(*this, WriteProperty{block});
  renderer.SetPropertyBlock(block);
}

}  // namespace snake
