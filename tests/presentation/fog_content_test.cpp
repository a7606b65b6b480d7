// The fog as the content places it: every piece of every level's course and of every scenery
// wears an ObjectFogController that the global fog may drive, and the interior levels, and only
// they, bring the global fog along.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/game_world.h"
#include "platform/content/content.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/global_object_fog_controller.h"
#include "presentation/object_fog_controller.h"

namespace snake::testing {
namespace {

namespace fs = std::filesystem;

// Template names of every file in a folder under content/templates, sorted.
std::vector<std::string> TemplatesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(std::string(SNAKE_SOURCE_DIR) + "/content/templates/" + folder))
    if (entry.path().extension() == ".json") names.push_back(folder + "/" + entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Placed {
  int staticRenderers = 0;
  std::vector<std::string> withoutFog;  // paths of static renderers without a marked fog controller
  int globals = 0;
};

template <typename Visit>
void ForEachBelow(SceneObject& o, Visit&& visit) {
  visit(o);
  for (int i = 0; i < o.ChildCount(); ++i) ForEachBelow(o.Child(i), visit);
}

class FogContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameWorld();
    scene = std::make_unique<Scene>();
  }
  void TearDown() override { scene.reset(); }

  Placed Place(const std::string& name) {
    Placed p;
    SceneObject& root = Spawn(Content::Template(name), Vector3{}, Quaternion{});
    ForEachBelow(root, [&](SceneObject& o) {
      p.globals += o.GetComponent<GlobalObjectFogController>() != nullptr;
      auto* r = o.GetComponent<MeshRenderer>();
      if (!r || !r->isStatic) return;
      ++p.staticRenderers;
      auto* fog = o.GetComponent<ObjectFogController>();
      if (!fog || !fog->overridedFromGlobalController) p.withoutFog.push_back(o.Path());
    });
    scene->Destroy(root);  // the next level's global fog takes charge in its turn
    scene->EndFrame();
    return p;
  }

  std::unique_ptr<Scene> scene;
};

TEST_F(FogContentTest, EveryCourseWearsTheFogAndOnlyTheInteriorLevelsBringTheGlobalFog) {
  for (const char* set : {"levels/levelsInterior", "levels/levelsInterNewObst"}) {
    const bool interior = std::string(set) == "levels/levelsInterior";
    for (const std::string& level : TemplatesIn(set)) {
      SCOPED_TRACE(level);
      Placed p = Place(level);
      EXPECT_GT(p.staticRenderers, 0);
      EXPECT_TRUE(p.withoutFog.empty()) << p.withoutFog.size() << " pieces without fog, the first " << p.withoutFog.front();
      EXPECT_EQ(p.globals, interior ? 1 : 0);
    }
  }
}

TEST_F(FogContentTest, EverySceneryWearsTheFog) {
  for (const std::string& scenery : TemplatesIn("scenery")) {
    SCOPED_TRACE(scenery);
    Placed p = Place(scenery);
    EXPECT_TRUE(p.withoutFog.empty()) << p.withoutFog.size() << " objects without fog, the first " << p.withoutFog.front();
  }
}

}  // namespace
}  // namespace snake::testing
