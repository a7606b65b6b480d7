// The level elements as the levels of both sets place them: every beep block belongs to its
// level's beeper and shares its set's see-through material; every crumbling block stands at its
// holder's origin (it shakes about that x) and fades a see-through material of its own; every
// sliding bridge lies flush with the ground it slides out of and hides in that ground when in;
// every obstacle moves on a kinematic body of its own; every fan blows through a trigger volume.
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "level/beep_blocks_beeper.h"
#include "level/collision_layers.h"
#include "level/crumbling_block_crumbler.h"
#include "level/fan.h"
#include "level/in_out.h"
#include "level/obstacle.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"

namespace snake::testing {
namespace {

// The tests walk the real level content and check the wiring that the moving parts depend on,
// reading it from live objects rather than from the templates. Each test hands a lambda to the
// fixture's walker, which starts the game, then spawns one level at a time, lets it run briefly
// and calls the lambda with its root. The lambda gathers components of one kind below that root
// and checks their colliders, layers, materials or bodies. The bridge test also casts rays at the
// course layer, so it needs the placed level's colliders in the physics world.
constexpr uint32_t kCourseLayer = 1u << 0;

class LevelElements : public GameFixture {
 protected:
  // Every level of both sets, each placed at its own pose in turn.
  template <typename Check>
  void ForEachLevel(Check check) {
    StartGame();
    std::vector<TemplateRef> all = Controller().levelsInterNewObst;
    all.insert(all.end(), Controller().levelsInterior.begin(), Controller().levelsInterior.end());
    for (const TemplateRef& level : all) {
      SCOPED_TRACE(level.name);
      // Searching from position 0 makes this a prefix test on the name. Raycasts filter by layer
      // and not by level, so ground left from an earlier level could answer for the one being
      // checked.
      for (SceneObject* root : CurrentScene().Roots())
        if (root->Name().rfind("Level ", 0) == 0) CurrentScene().Destroy(*root);
      SceneObject& placed = Spawn(level, Content::TemplatePosition(level), Content::TemplateRotation(level));
      // The level has already run when the check sees it, so moving elements may have left their
      // starting pose.
      Frames(2);
      check(placed);
    }
  }
  template <typename T>
  static std::vector<T*> All(SceneObject& level) {
    std::vector<T*> out;
    level.GetComponentsInChildren(out, true);
    return out;
  }
  // Ground is defined by exclusion: a newly added layer counts as ground here unless it is listed.
  static bool IsGround(int layer) { return layer != layers::kSnake && layer != layers::kNotGround; }
};

TEST_F(LevelElements, BeepBlocksBelongToTheirBeeperAndShareTheirSetsSeeThroughMaterial) {
  int levels = 0;
  ForEachLevel([&](SceneObject& level) {
    std::vector<SceneObject*> listed;
    for (BeepBlocksBeeper* beeper : All<BeepBlocksBeeper>(level)) {
      ++levels;
      // Both pairs must have the same type for the braced list to be iterable. The block list goes
      // in by pointer, so it is not copied.
      for (const auto& [blocks, name] : {std::pair{&beeper->redBlocks, beeper->redMat.name},
                                         std::pair{&beeper->blueBlocks, beeper->blueMat.name}}) {
        std::shared_ptr<Material> set = MaterialLibrary::Get(name);
        EXPECT_TRUE(set->IsTransparent()) << name << " must draw alpha";
        for (const Ref<SceneObject>& ref : *blocks) {
          SceneObject* block = ref.Get();
          // A failed ASSERT returns from the lambda only: the rest of this level is skipped, and
          // the walk goes on to the next.
          ASSERT_NE(block, nullptr);
          listed.push_back(block);
          BoxCollider* box = block->GetComponent<BoxCollider>();
          ASSERT_NE(box, nullptr) << block->Path();
          EXPECT_FALSE(box->isTrigger);
          EXPECT_TRUE(IsGround(block->Layer())) << block->Path();
          // Pointers are compared, so an identical-looking copy of the material fails too.
          for (MeshRenderer* r : All<MeshRenderer>(*block))
            EXPECT_EQ(r->SharedMaterial().get(), set.get()) << r->Object().Path() << " does not share " << name;
        }
      }
    }
    // No block of a set outside a beeper: it would never switch.
    for (MeshRenderer* r : All<MeshRenderer>(level)) {
      if (!r->SharedMaterial()) continue;
      const std::string& m = r->SharedMaterial()->Name();
      if (m != "beep_red" && m != "beep_blue") continue;
      bool found = false;
      // A renderer may sit on a descendant of the listed block, so ancestry is tested. The list
      // must already hold the blocks of every beeper in the level.
      for (SceneObject* b : listed) found = found || r->Object().GetTransform().IsChildOf(b->GetTransform());
      EXPECT_TRUE(found) << r->Object().Path() << " is in no beeper's list";
    }
  });
  EXPECT_GE(levels, 4) << "at least two levels of each set have beep blocks";
}

TEST_F(LevelElements, CrumblingBlocksStandAtTheirHoldersOriginAndFadeASeeThroughMaterialOfTheirOwn) {
  int levels = 0;
  ForEachLevel([&](SceneObject& level) {
    std::vector<CrumblingBlockCrumbler*> blocks = All<CrumblingBlockCrumbler>(level);
    // Adds one per level, however many blocks it holds.
    levels += blocks.empty() ? 0 : 1;
    for (CrumblingBlockCrumbler* c : blocks) {
      EXPECT_EQ(c->GetTransform().LocalPosition(), (Vector3{0, 0, 0})) << c->Object().Path();
      // Without a parent, the zero local position above would mean the world's origin instead of a
      // holder's.
      EXPECT_NE(c->Object().Parent(), nullptr);
      BoxCollider* box = c->GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr) << c->Object().Path();
      EXPECT_FALSE(box->isTrigger);
      EXPECT_TRUE(IsGround(c->Object().Layer()));
      MeshRenderer* r = c->rend.Get();
      ASSERT_NE(r, nullptr) << c->Object().Path() << " has nothing to fade";
      EXPECT_TRUE(r->SharedMaterial()->IsTransparent());
    }
  });
  EXPECT_GE(levels, 4) << "at least two levels of each set have crumbling blocks";
}

TEST_F(LevelElements, BridgesLieFlushWithTheGroundTheySlideOutOfAndHideInItWhenIn) {
  ForEachLevel([&](SceneObject& level) {
    for (InOut* bridge : All<InOut>(level)) {
      const Vector3 origin = bridge->startPos;
      // The bridge slides along its own up axis, so a level slide needs that axis to lie
      // horizontal.
      const Vector3 out = bridge->GetTransform().Up() * bridge->amplitude;
      EXPECT_NEAR(out.y, 0, 1e-4f) << "slides level";
      for (BoxCollider* slab : All<BoxCollider>(bridge->Object())) {
        // If the bridge now stands 1.5 out, the slab's centre reads 1.5 too far; subtracting the
        // current position and adding the start position takes that off again.
        const Transform& t = slab->GetTransform();
        // The slab as it stands at the bridge's rest pose (in).
        Vector3 centre = t.TransformPoint(slab->center) - bridge->GetTransform().Position() + origin;
        float top = -1e9f;
        // The three bits of the counter choose the sign on x, y and z: corner 5 (binary 101) is
        // +x, -y, +z. Trying all eight finds the highest point however the slab is turned.
        for (int corner = 0; corner < 8; ++corner) {
          Vector3 local = slab->center + Vector3{(corner & 1 ? 0.5f : -0.5f) * slab->size.x,
                                                 (corner & 2 ? 0.5f : -0.5f) * slab->size.y,
                                                 (corner & 4 ? 0.5f : -0.5f) * slab->size.z};
          top = std::max(top, t.TransformPoint(local).y);
        }
        // The top may lie from 0.01 below the start height up to that height. It needs no shift
        // back to the rest pose, because the slide is level.
        EXPECT_LE(top, origin.y) << slab->Object().Path() << " stands proud of the ground";
        EXPECT_GE(top, origin.y - 0.01f) << slab->Object().Path() << " leaves a step down";
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({centre.x, origin.y + 1, centre.z}, {0, -1, 0}, hit, 2, kCourseLayer))
            << slab->Object().Path() << " has no ground to hide in";
        // This reads the first ray's hit, so it must come before the next cast, which reuses the
        // same variable.
        EXPECT_GE(hit.point.y, top);
        EXPECT_FALSE(Physics::Raycast({centre.x + out.x, origin.y + 1, centre.z}, {0, -1, 0}, hit, 2, kCourseLayer))
            << slab->Object().Path() << " slides out over ground, not over a hole";
      }
    }
  });
}

TEST_F(LevelElements, ObstaclesMoveOnAKinematicBodyOfTheirOwnAndFansBlowThroughAVolume) {
  int obstacles = 0, fans = 0;
  ForEachLevel([&](SceneObject& level) {
    for (Obstacle* o : All<Obstacle>(level)) {
      ++obstacles;
      RigidBody* body = o->GetComponent<RigidBody>();
      ASSERT_NE(body, nullptr) << o->Object().Path();
      // The obstacle's reference must point to the body on its own object, not to another one.
      EXPECT_EQ(o->RB.Get(), body);
      EXPECT_TRUE(body->isKinematic) << o->Object().Path() << " would fall and gather speed";
      for (BoxCollider* box : All<BoxCollider>(o->Object())) {
        // Trigger boxes must be on the blade layer, while solid ones must count as ground.
        if (box->isTrigger) {
          EXPECT_EQ(box->Object().Layer(), layers::kBlade) << box->Object().Path();
        } else {
          EXPECT_TRUE(IsGround(box->Object().Layer())) << box->Object().Path();
        }
      }
    }
    for (Fan* f : All<Fan>(level)) {
      ++fans;
      BoxCollider* volume = f->GetComponent<BoxCollider>();
      ASSERT_NE(volume, nullptr) << f->Object().Path();
      EXPECT_TRUE(volume->isTrigger);
      EXPECT_NE(f->Object().Layer(), layers::kSnake);
    }
  });
  // The loops above pass when they find nothing, so these minimums make sure that obstacles and
  // fans were really checked.
  EXPECT_GE(obstacles, 6);
  EXPECT_GE(fans, 6);
}

}  // namespace
}  // namespace snake::testing
