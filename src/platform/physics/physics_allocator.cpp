#include "platform/physics/physics_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace snake {

namespace {

constexpr int kSmallestShift = 4;  // 16 bytes
constexpr int kClasses = 13;       // 16 bytes to 64 KB
constexpr uint32_t kMagic = 0x70687973;
constexpr uint32_t kLarge = kClasses;  // a block of its own from the heap, which goes back to it
// A class's free list is refilled with a run of blocks taken in one piece, at first 256 KB,
// each run four times the last up to 4 MB: a class that keeps needing more asks the heap ever less
// often.
constexpr size_t kFirstRunBytes = size_t{256} << 10;
constexpr size_t kLongestRunBytes = size_t{4} << 20;

// Before every block, keeping the block 16-byte aligned as malloc's are.
struct alignas(16) Header {
  uint32_t magic;
  uint32_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  FreeBlock* free[kClasses] = {};
  size_t nextRunBytes[kClasses] = {};
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

std::atomic<int64_t> gRequests{0};
std::atomic<int64_t> gFromHeap{0};
std::atomic<void (*)()> gObserver{nullptr};

uint32_t ClassOf(size_t size) {
  uint32_t c = 0;
  while (c < kClasses && (size_t{1} << (c + kSmallestShift)) < size) ++c;
  return c;
}

void* TakeFromHeap(size_t bytes) {
  gFromHeap.fetch_add(1, std::memory_order_relaxed);
  if (auto observer = gObserver.load(std::memory_order_relaxed)) observer();
  return std::malloc(bytes);
}

Header* Mark(void* at, uint32_t sizeClass) {
  auto* h = static_cast<Header*>(at);
  h->magic = kMagic;
  h->sizeClass = sizeClass;
  return h;
}

// Takes the next run of blocks of class `c` from the heap onto its free list (the pool is locked).
void Refill(Pool& pool, uint32_t c) {
  const size_t stride = sizeof(Header) + (size_t{1} << (c + kSmallestShift));
  size_t& runBytes = pool.nextRunBytes[c];
  if (runBytes == 0) runBytes = kFirstRunBytes;
  const size_t blocks = std::max<size_t>(1, runBytes / stride);
  auto* run = static_cast<char*>(TakeFromHeap(blocks * stride));
  if (!run) return;
  for (size_t i = blocks; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(Mark(run + i * stride, c) + 1);
    block->next = pool.free[c];
    pool.free[c] = block;
  }
  runBytes = std::min(runBytes * 4, kLongestRunBytes);
}

void* Allocate(size_t size) {
  gRequests.fetch_add(1, std::memory_order_relaxed);
  const uint32_t c = PhysicsAllocator::Pooled() ? ClassOf(size) : kLarge;
  if (c == kLarge) {
    void* p = TakeFromHeap(sizeof(Header) + size);
    return p ? Mark(p, kLarge) + 1 : nullptr;
  }
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  if (!pool.free[c]) Refill(pool, c);
  FreeBlock* block = pool.free[c];
  if (block) pool.free[c] = block->next;
  return block;
}

void Free(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->magic != kMagic || h->sizeClass >= kLarge) {
    std::free(h);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> lock(pool.mutex);
  auto* block = static_cast<FreeBlock*>(p);
  block->next = pool.free[h->sizeClass];
  pool.free[h->sizeClass] = block;
}

}  // namespace

void PhysicsAllocator::Install() {
  static std::once_flag once;
  std::call_once(once, [] { btAlignedAllocSetCustom(&Allocate, &Free); });
}

PhysicsAllocator::Counts PhysicsAllocator::Totals() { return {gRequests.load(), gFromHeap.load()}; }

void PhysicsAllocator::ObserveHeapTakes(void (*observer)()) { gObserver.store(observer); }

}  // namespace snake
