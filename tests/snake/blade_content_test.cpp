// The blade templates and the hazard layers of both level sets: every blade moves by a Slicer on
// a kinematic body carrying a trigger on layer 11 under a visible blade, and every level has
// blades, none reaching into the first 3 units after the spawn at x = 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "level/collision_layers.h"
#include "level/slicer.h"
#include "platform/content/content.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "snake_fixture.h"

namespace snake::testing {
namespace {

class BladeTemplate : public SnakeFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BladeTemplate, MovesOnAKinematicBodyWithACuttingVolume) {
  StartGame();
  SceneObject& blade = Spawn(Content::Template(std::string("blades/") + GetParam()), {20, 1.35f, 0}, Quaternion::Identity());
  ASSERT_NE(blade.GetComponent<Slicer>(), nullptr);
  RigidBody* body = blade.GetComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  std::vector<BoxCollider*> boxes;
  blade.GetComponentsInChildren(boxes);
  int volumes = 0;
  for (BoxCollider* box : boxes) {
    EXPECT_TRUE(box->isTrigger) << box->Object().Path();
    EXPECT_EQ(box->Object().Layer(), layers::kBlade) << box->Object().Path();
    MeshRenderer* visible = box->Object().GetComponent<MeshRenderer>();
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->mesh, "blade");
    EXPECT_LE(box->size.x, visible->meshSize.x) << "the volume stays inside the visible blade";
    ++volumes;
  }
  EXPECT_EQ(volumes, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BladeTemplate, ::testing::Values("floating", "swinging", "spinning"));

std::vector<std::string> HazardLayers() {
  std::vector<std::string> names;
  for (const char* set : {"levelsInterior", "levelsInterNewObst"})
    for (int n = 1; n <= 8; ++n) {
      char name[64];
      std::snprintf(name, sizeof name, "hazards/%s/%02d", set, n);
      names.emplace_back(name);
    }
  return names;
}

class HazardLayer : public SnakeFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(HazardLayer, HasBladesClearOfTheSpawn) {
  StartGame();
  SceneObject& hazards = Spawn(Content::Template(GetParam()), {0, 0, 0}, Quaternion::Identity());
  std::vector<Slicer*> blades;
  hazards.GetComponentsInChildren(blades);
  EXPECT_GE(blades.size(), 1u);
  for (Slicer* s : blades) {
    // A pendulum sweeps 2.25 either side of its pivot.
    const float reach = s->isHorBlade ? 2.25f + 0.45f : 0.5f;
    EXPECT_GT(s->GetTransform().Position().x - reach, 3.0f) << s->Object().Path();
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, HazardLayer, ::testing::ValuesIn(HazardLayers()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           std::string name = p.param.substr(8);
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace snake::testing
