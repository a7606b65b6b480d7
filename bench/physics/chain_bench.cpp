// The bare chain: a head and N capsule segments jointed behind it on a ground box, with 300 static
// boxes in the world, stepped through the physics layer with the head pushed forward by the game's
// full-input force. This is the floor the game's full frame is compared with. Reports the time per
// physics step and the heap allocations per step, counted through operator new and through the
// physics library's allocator hook (zero expected once warmed up).
#include <benchmark/benchmark.h>

#include "bare_chain.h"

namespace snake {
namespace {

void BareChain(benchmark::State& state) { bench::TimeChainSteps(state); }

BENCHMARK(BareChain)->Arg(6)->Arg(50)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snake

int main(int argc, char** argv) {
  snake::bench::CountPhysicsAllocations();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
