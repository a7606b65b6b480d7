// A steady physics step takes nothing from the heap through the physics library's allocator hook:
// a jointed chain crawling across a row of ground slabs (so that pairs begin and end every few
// steps) and carried back now and then, as the game's snake is.
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/physics_allocator.h"

namespace snake::testing {
namespace {

class AllocationTest : public PhysicsTest {
 protected:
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

TEST_F(AllocationTest, ACrawlingChainTakesNothingFromTheHeapOnceWarmedUp) {
  if (!PhysicsAllocator::Pooled()) GTEST_SKIP() << "under AddressSanitizer every physics block comes from the heap";
  MakeSlabs();
  Chain chain = MakeChain(*scene, 20, {0, 0.15f, 0}, /*headKinematic=*/false);
  Crawl(chain, 3000);  // a minute: every kind of pair has met its busiest moment
  const float startX = chain.head->Position().x;
  const PhysicsAllocator::Counts before = PhysicsAllocator::Totals();
  Crawl(chain, 1000);
  const PhysicsAllocator::Counts after = PhysicsAllocator::Totals();
  // Pairs come and go, so the physics library keeps asking its hook for blocks; none from the heap.
  EXPECT_GT(after.requests - before.requests, 1000);
  EXPECT_EQ(after.fromHeap - before.fromHeap, 0) << after.requests - before.requests << " blocks asked for";
  // The chain did cross slabs and get carried back while it was counted, and still lies on them.
  EXPECT_GT(std::fabs(chain.head->Position().x - startX), 2.0f);
  for (RigidBody* b : chain.segments) EXPECT_GT(b->Position().y, -0.5f);
}

}  // namespace
}  // namespace snake::testing
