// One object's fog: read from its material when enabled, written every frame into its renderer's
// property block (the material itself is never copied), and taken off again when disabled.
#include "fog_fixture.h"

namespace snake::testing {
namespace {

using ObjectFogTest = FogFixture;

TEST_F(ObjectFogTest, TheMaterialsValuesGoIntoThePropertyBlockAndTheMaterialStaysShared) {
  ObjectFogController& fog = FoggedBox("Rock", false);
  EXPECT_EQ(fog.renderer.Get(), fog.GetComponent<MeshRenderer>()) << "its own renderer, found when created";
  EXPECT_EQ(fog.fogMinimalHeight, kOwnMin);
  EXPECT_EQ(fog.fogMaximalHeight, kOwnMax);
  EXPECT_EQ(fog.mainColor, material->GetMainColor());
  // The fixture's material stores local space, which goes into the block as 0; world space would
  // be 1.
  EXPECT_EQ(fog.fogSimulationSpace, ObjectFogController::FogSpace::Local);
  Frame();
  EXPECT_EQ(Shown(fog, "_FogMin"), kOwnMin);
  EXPECT_EQ(Shown(fog, "_FogMax"), kOwnMax);
  EXPECT_EQ(Shown(fog, "_FogRelativeWorldOrLocal"), 0);
  EXPECT_EQ(ShownColor(fog, "_Color"), material->GetMainColor());
  // A colour missing from the material is read as clear and replaces the constructor's black,
  // which the last test sees on an object without a renderer.
  EXPECT_EQ(ShownColor(fog, "_EmissionColor"), Color::Clear()) << "the material has no emission colour";
  MeshRenderer& r = *fog.renderer.Get();
  // Both checks are needed to show that reading and writing the fog gave the renderer no material
  // copy of its own.
  EXPECT_EQ(r.SharedMaterial(0), material);
  EXPECT_FALSE(r.UsesInstance(0));
}

TEST_F(ObjectFogTest, SwitchesAboveOneHalfReadAsOnAndAreWrittenAsOne) {
  struct Case {
    float stored;
    bool on;
  };
  // The threshold is strict: 0.5 itself is off. The stored number is not passed through either:
  // 0.6 reads as on and is written as 1, 0.4 reads as off and is written as 0.
  const Case cases[] = {{0.6f, true}, {1, true}, {0.5f, false}, {0.4f, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    material->SetFloat("_STANDARD_FOG", c.stored);
    material->SetFloat("_OVERRIDE_FOG_COLOR", c.stored);
    material->SetFloat("_ANIMATION", c.stored);
    material->SetFloat("_FogRelativeWorldOrLocal", c.stored);
    // A new box for each case, made after the material is changed, because the controller reads
    // the material when it is enabled.
    ObjectFogController& fog = FoggedBox("Rock", false);
    EXPECT_EQ(fog.combineWithStandardFog, c.on);
    EXPECT_EQ(fog.overrideStandardFogColor, c.on);
    EXPECT_EQ(fog.useFogAnimation, c.on);
    EXPECT_EQ(fog.fogSimulationSpace, c.on ? FogSpace::World : FogSpace::Local);
    Frame();
    const float written = c.on ? 1.0f : 0.0f;
    EXPECT_EQ(Shown(fog, "_STANDARD_FOG"), written);
    EXPECT_EQ(Shown(fog, "_OVERRIDE_FOG_COLOR"), written);
    EXPECT_EQ(Shown(fog, "_ANIMATION"), written);
    EXPECT_EQ(Shown(fog, "_FogRelativeWorldOrLocal"), written);
    scene->Destroy(fog.Object());
  }
}

TEST_F(ObjectFogTest, ChangesWhileEnabledShowFromTheNextFrame) {
  ObjectFogController& fog = FoggedBox("Rock", false);
  Frame();
  fog.fogMaximalHeight = 7;
  fog.fogWaveAmplitudeZ = 0.25f;
  // Setting a field does not touch the block; the old maximum shows until the next frame writes
  // it. That 7 then appears also proves the frame does not read the material again, which would
  // bring kOwnMax back.
  EXPECT_EQ(Shown(fog, "_FogMax"), kOwnMax);
  Frame();
  EXPECT_EQ(Shown(fog, "_FogMax"), 7);
  EXPECT_EQ(Shown(fog, "_FogWaveAmplitudeZ"), 0.25f);
}

TEST_F(ObjectFogTest, DisablingShowsThePlainMaterialAndEnablingReadsItAgain) {
  ObjectFogController& fog = FoggedBox("Rock", false);
  Frame();
  ASSERT_TRUE(fog.renderer.Get()->HasPropertyBlock());
  fog.Object().Activate(false);
  // The block goes at the moment of disabling, without waiting for a frame.
  EXPECT_FALSE(fog.renderer.Get()->HasPropertyBlock());
  material->SetFloat("_FogMin", -3);  // changed while the object is away
  fog.Object().Activate(true);
  // Checked before the frame, so the new value must have been read by the enabling itself.
  EXPECT_EQ(fog.fogMinimalHeight, -3);
  Frame();
  EXPECT_EQ(Shown(fog, "_FogMin"), -3);
}

TEST_F(ObjectFogTest, OtherValuesOfTheBlockAreKept) {
  ObjectFogController& fog = FoggedBox("Rock", false);
  PropertyBlock extra;
  extra.SetFloat("_Step", 0.5f);
  // Put in before the controller's first write, so that write has to add to the block it finds
  // instead of starting from an empty one.
  fog.renderer.Get()->SetPropertyBlock(extra);
  Frame();
  EXPECT_EQ(Shown(fog, "_Step"), 0.5f);
  EXPECT_EQ(Shown(fog, "_FogMax"), kOwnMax);
}

TEST_F(ObjectFogTest, ABlockReplacedByAnotherWriterGetsTheFogBackNextFrame) {
  ObjectFogController& fog = FoggedBox("Rock", false);
  Frame();
  PropertyBlock other;
  // A property the fog writes too, unlike _Step above: here the controller's value wins and the
  // white is lost at the next frame.
  other.SetColor("_Color", Color::White());
  fog.renderer.Get()->SetPropertyBlock(other);
  Frame();
  EXPECT_EQ(Shown(fog, "_FogMax"), kOwnMax);
  EXPECT_EQ(ShownColor(fog, "_Color"), material->GetMainColor());
}

TEST_F(ObjectFogTest, AnObjectWithoutARendererDoesNothing) {
  SceneObject& o = scene->CreateObject("Empty");
  ObjectFogController& fog = o.Attach<ObjectFogController>();
  Frame();
  // Runs both the disabling and the enabling with a null renderer, after a frame has already run
  // without one.
  o.Activate(false);
  o.Activate(true);
  EXPECT_EQ(fog.renderer.Get(), nullptr);
  // Still black and not clear, so no material was read; the empty block below shows that nothing
  // was prepared for writing.
  EXPECT_EQ(fog.emissionColor, Color::Black()) << "the constructor's default";
  EXPECT_TRUE(fog.mpb.IsEmpty());
}

}  // namespace
}  // namespace snake::testing
