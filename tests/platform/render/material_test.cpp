// Materials, property blocks and per-renderer instances: a block overrides for one renderer and
// leaves the shared material alone; an instance is the renderer's own copy; material files load
// with clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/content.h"
#include "platform/core/scene.h"
#include "platform/render/install.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/property_block.h"
#include "platform/render/render_error.h"

namespace snake {
namespace {

// Two renderers in one scene name the same registered material, so each test can change things
// through one and check that the other and the shared material stay as they were. The scene is
// declared before the objects created in it, because members are initialised in declaration order.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallRender();
    MaterialLibrary::Clear();
    shared = std::make_shared<Material>("Rock");
    shared->SetFloat("_FogMin", -5);
    shared->SetColor("_FogColor", {0.2f, 0.2f, 0.2f, 1});
    // Registered under the name both renderers are given below, which is how they come to share
    // this one material.
    MaterialLibrary::Register("Rock", shared);
    a.material.name = "Rock";
    b.material.name = "Rock";
    // The scene object takes ownership here through the unique_ptr; the fixture's references own
    // nothing and are good only while the scene lives.
    first.AddComponent(std::unique_ptr<Component>(&a), true);
    second.AddComponent(std::unique_ptr<Component>(&b), true);
  }
  std::shared_ptr<Material> shared;
  Scene scene;
  SceneObject& first = scene.CreateObject("A");
  SceneObject& second = scene.CreateObject("B");
  MeshRenderer& a = *new MeshRenderer();
  MeshRenderer& b = *new MeshRenderer();
};

TEST(PropertyBlock, SetGetAndClear) {
  PropertyBlock block;
  EXPECT_TRUE(block.IsEmpty());
  block.SetFloat("_FogMax", 1);
  // A second set under the same name replaces the first, so 2 is read back, not 1.
  block.SetFloat("_FogMax", 2);
  block.SetColor("_FogColor", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(block.GetFloat("_FogMax"), 2);
  EXPECT_EQ(block.GetColor("_FogColor"), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(block.GetFloat("_Absent", 7), 7);
  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
  // The fallback differs from the 2 stored earlier, so a value surviving Clear would show.
  EXPECT_FLOAT_EQ(block.GetFloat("_FogMax", -1), -1);
}

TEST_F(RendererTest, BlockOverridesOneRendererAndLeavesTheSharedMaterial) {
  PropertyBlock block;
  a.GetPropertyBlock(block);  // fetch, change, apply: as the fog controllers do
  block.SetFloat("_FogMin", -1);
  a.SetPropertyBlock(block);
  EXPECT_TRUE(a.HasPropertyBlock());
  EXPECT_FALSE(b.HasPropertyBlock());
  EXPECT_FLOAT_EQ(a.Block().GetFloat("_FogMin"), -1);
  EXPECT_FLOAT_EQ(shared->GetFloat("_FogMin"), -5);
  // Overriding through a block must not give the renderer its own material: both still return the
  // same pointer.
  EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());

  block.Clear();
  a.SetPropertyBlock(block);  // the empty block: the plain material shows again
  EXPECT_FALSE(a.HasPropertyBlock());
}

TEST_F(RendererTest, OwnInstanceIsACopyForThatRendererOnly) {
  std::shared_ptr<Material> own = a.GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a.GetMaterial(), own);  // made once
  own->SetMainColor({1, 0, 0, 0.5f});
  // The fixture never sets a main colour, so white is the default; red here would mean the
  // instance wrote through to the shared material.
  EXPECT_EQ(shared->GetMainColor(), Color::White());
  EXPECT_EQ(b.SharedMaterial(), shared);
  EXPECT_FLOAT_EQ(own->GetFloat("_FogMin"), -5);  // starts from the shared values
  EXPECT_EQ(own->Name(), "Rock (Instance)");
}

TEST(MaterialAlpha, SettingTheMainAlphaKeepsTheColourAndCountsAsAChange) {
  Material m("Glass", ShaderKind::Transparent);
  m.SetMainColor({0.2f, 0.4f, 0.6f, 1});
  // Read after the colour is set, so only the alpha change can raise it.
  const uint64_t before = m.Version();
  m.SetMainAlpha(0.45f);
  EXPECT_EQ(m.GetMainColor(), (Color{0.2f, 0.4f, 0.6f, 0.45f}));
  EXPECT_GT(m.Version(), before);
}

TEST(MaterialLibrary, LoadsAMaterialFileAndNamesTheFileOnErrors) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "render_material_test";
  fs::create_directories(dir / "materials");
  // The temporary stream closes at the end of the statement, so the file is fully written before
  // it is loaded.
  std::ofstream(dir / "materials" / "fog.json")
      << R"({ // height fog
            "shader": "lit", "color": [1, 0.5, 0], "floats": {"_FogMin": -5, "_STANDARD_FOG": 0.6},
            "colors": {"_FogColor": [0.1, 0.1, 0.2, 1]} })";
  std::ofstream(dir / "materials" / "bad.json") << R"({ "shader": "shiny" })";
  std::ofstream(dir / "materials" / "typo.json") << R"({ "colour": [1, 1, 1] })";
  // The content root is global, so it is kept here and put back at the end for later tests.
  std::string oldRoot = Content::Root();
  Content::SetRoot(dir.string());
  MaterialLibrary::Clear();

  auto fog = MaterialLibrary::Get("fog");
  EXPECT_EQ(fog->Shader(), ShaderKind::Lit);
  EXPECT_FLOAT_EQ(fog->GetFloat("_FogMin"), -5);
  EXPECT_FLOAT_EQ(fog->GetFloat("_STANDARD_FOG"), 0.6f);
  // The file gives three components; the missing alpha becomes 1.
  EXPECT_EQ(fog->GetMainColor(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(MaterialLibrary::Get("fog"), fog);  // shared

  // Each problem is a part of the message: the file's name, then for bad fields the path inside
  // the JSON, then what is wrong.
  struct Case { const char* name; const char* problem; };
  for (Case c : {Case{"bad", "bad.json: /shader: expected one of"}, Case{"typo", "typo.json: /colour: unknown field"},
                 Case{"missing", "missing.json: no such material file"}}) {
    try {
      MaterialLibrary::Get(c.name);
      // Reached only when Get returns without throwing.
      ADD_FAILURE() << c.name << " loaded";
    } catch (const RenderError& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
  Content::SetRoot(oldRoot);
  MaterialLibrary::Clear();
}

}  // namespace
}  // namespace snake
