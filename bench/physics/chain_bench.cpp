// The bare chain: a head and N capsule segments jointed behind it on a ground box, with 300 static
// boxes in the world, stepped through the physics layer with the head pushed forward by the game's full-input force. This
// is the floor the game's full frame is compared with. Reports the time per physics step and the
// heap allocations per step, counted by a replaced operator new and by Bullet's allocation hook
// (zero expected once warmed up).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "bare_chain.h"
#include "platform/core/clock.h"
#include "platform/physics/install.h"

namespace {
std::atomic<long> gBulletAllocations{0};

// Bullet allocates through its own hook, not operator new: count those too.
void* BulletAlloc(size_t size) {
  gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

namespace snake {
namespace {

void BareChain(benchmark::State& state) {
  InstallPhysics();
  btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
  bench::BareChain chain(static_cast<int>(state.range(0)));
  for (int i = 0; i < 200; ++i) chain.Step();  // warm up: pairs, manifolds and buffers reach their size
  const long before = bench::allocations.load();
  const long bulletBefore = gBulletAllocations.load();
  for (auto _ : state) chain.Step();
  const double steps = double(state.iterations());
  state.counters["allocs_per_step"] = double(bench::allocations.load() - before) / steps;
  state.counters["bullet_allocs_per_step"] = double(gBulletAllocations.load() - bulletBefore) / steps;
  state.counters["worst_link_cm"] = testing::WorstLinkError(chain.Chain()) * 100;
}

BENCHMARK(BareChain)->Arg(6)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snake

BENCHMARK_MAIN();
