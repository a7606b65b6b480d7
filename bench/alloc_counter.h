// Counts heap allocations for benchmarks that report allocations per step or per frame, through
// both doors: the global operator new (the game and the engine) and the physics library's own
// allocator hook, which it uses instead of operator new. The engine's hook (PhysicsAllocator)
// reuses freed blocks; what it counts is the blocks it had to take from the heap, beside the
// blocks asked of it. Include this in exactly one file of a benchmark program: it replaces the
// global operator new and delete.
//
// With SNAKE_BENCH_TRACE_ALLOCS=1 in the environment, every allocation counted while tracing is on
// (between StartCounting and the end of the timed loop) prints its call stack to stderr, which
// tells where a steady frame still allocates.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/physics/physics_allocator.h"

namespace snake::bench {

struct AllocationCounts {
  long heap = 0;             // operator new
  long physics = 0;          // the physics library's blocks taken from the heap
  long physicsRequests = 0;  // blocks the physics library asked its hook for
};

namespace alloc_detail {
inline std::atomic<long> heap{0};
inline std::atomic<bool> tracing{false};
inline thread_local bool inTrace = false;

inline void Trace(const char* door) {
  if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
  inTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "allocation through %s:\n", door);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  inTrace = false;
}

inline void TracePhysics() { Trace("the physics allocator"); }
}  // namespace alloc_detail

inline AllocationCounts Allocations() {
  const PhysicsAllocator::Counts physics = PhysicsAllocator::Totals();
  return {alloc_detail::heap.load(), static_cast<long>(physics.fromHeap), static_cast<long>(physics.requests)};
}

// Installs the physics library's hook before anything of it exists, and traces its heap takes.
inline void CountPhysicsAllocations() {
  PhysicsAllocator::Install();
  PhysicsAllocator::ObserveHeapTakes(&alloc_detail::TracePhysics);
}

// Allocations per iteration, each door counted on its own.
struct AllocationsPerIteration {
  double heap = 0;
  double physics = 0;
  double physicsRequests = 0;
};

// Marks the start of the measured stretch: returns the counts so far and starts tracing if asked.
inline AllocationCounts StartCounting() {
  const char* trace = std::getenv("SNAKE_BENCH_TRACE_ALLOCS");
  alloc_detail::tracing.store(trace && *trace == '1');
  return Allocations();
}

inline AllocationsPerIteration StopCounting(AllocationCounts before, double iterations) {
  alloc_detail::tracing.store(false);
  const AllocationCounts now = Allocations();
  const double n = iterations > 0 ? iterations : 1;
  return {double(now.heap - before.heap) / n, double(now.physics - before.physics) / n,
          double(now.physicsRequests - before.physicsRequests) / n};
}

}  // namespace snake::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  snake::bench::alloc_detail::heap.fetch_add(1, std::memory_order_relaxed);
  snake::bench::alloc_detail::Trace("operator new");
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
