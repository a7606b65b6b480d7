// The physics library's memory, through its allocator hook. Bullet allocates and frees small blocks
// as pairs of bodies begin and end touching (collision algorithms for compound shapes, their pair
// caches and manifold lists), so a steady step would otherwise go to the heap every few steps. This
// keeps freed blocks in free lists by size (powers of two up to 64 KB) and hands them out again,
// refilling a list with a run of blocks taken in one piece (each run four times the last): once the
// game has met its busiest moment, the physics library takes nothing more from the heap, and
// until then it takes little. Blocks larger than 64 KB come from the heap each time; freed memory
// stays with the pool for the life of the program. Under AddressSanitizer every block goes
// straight to the heap (still counted), so that the sanitizer keeps watching Bullet's memory.
#pragma once

#include <cstdint>

namespace snake {

class PhysicsAllocator {
 public:
  struct Counts {
    int64_t requests = 0;   // blocks the physics library asked for
    int64_t fromHeap = 0;   // pieces taken from the heap for them (runs of small blocks, large blocks)
  };

  // Whether freed blocks are kept for reuse (not under AddressSanitizer).
  static constexpr bool Pooled() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
  }

  // Installs the hook; call before the physics library allocates anything (InstallPhysics does).
  static void Install();
  static Counts Totals();
  // Called on every block taken from the heap (benchmarks trace where a steady step still does).
  static void ObserveHeapTakes(void (*observer)());
};

}  // namespace snake
