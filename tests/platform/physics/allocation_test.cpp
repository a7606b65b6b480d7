// A steady physics step allocates nothing through the physics library's own allocator: a jointed
// chain crawling across a row of ground slabs (so that pairs begin and end every few steps) and
// carried back now and then, as the game's snake is.
#include <LinearMath/btAlignedAllocator.h>

#include <cmath>
#include <cstdlib>

#include "physics_fixture.h"

namespace snake::testing {
namespace {

long gPhysicsAllocations = 0;

void* CountingAlloc(size_t size) {
  ++gPhysicsAllocations;
  return std::malloc(size);
}
void CountingFree(void* p) { std::free(p); }

class AllocationTest : public PhysicsTest {
 protected:
  // Both allocators take their memory from malloc, so blocks may change hands.
  void SetUp() override {
    PhysicsTest::SetUp();
    btAlignedAllocSetCustom(&CountingAlloc, &CountingFree);
  }
  void TearDown() override {
    PhysicsTest::TearDown();
    btAlignedAllocSetCustom(nullptr, nullptr);
  }

  // Slabs of 2 x 1 x 4 side by side from x = -10 to 30, tops at y = 0.
  void MakeSlabs() {
    for (int i = 0; i < 20; ++i) AddBox(MakeObject(*scene, "Slab", {-9.0f + 2.0f * i, -0.5f, 0}), {2, 1, 4});
  }

  void Crawl(Chain& chain, int steps) {
    for (int i = 0; i < steps; ++i) {
      if (chain.head->Position().x > 20) {
        for (RigidBody* b : chain.segments) b->GetTransform().Translate({-10, 0, 0}, Space::World);
        chain.head->GetTransform().Translate({-10, 0, 0}, Space::World);
      }
      chain.head->AddForce({1.1f * 1.5f * 0.5f * 7.0f * 9.81f, 0, 0});
      Step();
    }
  }
};

TEST_F(AllocationTest, ACrawlingChainAllocatesNothingOnceWarmedUp) {
  MakeSlabs();
  Chain chain = MakeChain(*scene, 20, {0, 0.15f, 0}, /*headKinematic=*/false);
  Crawl(chain, 300);
  const float startX = chain.head->Position().x;
  gPhysicsAllocations = 0;
  Crawl(chain, 600);
  EXPECT_EQ(gPhysicsAllocations, 0);
  // The chain did cross slabs and get carried back while it was counted.
  EXPECT_GT(std::fabs(chain.head->Position().x - startX), 2.0f);
  EXPECT_LT(WorstLinkError(chain), 0.05f);
}

}  // namespace
}  // namespace snake::testing
