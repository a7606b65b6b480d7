// Counts heap allocations made through operator new, for benchmarks that report allocations per
// step or per frame. Include it in exactly one file of a benchmark program: it replaces the global
// operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace snake::bench {
inline std::atomic<long> allocations{0};
}  // namespace snake::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  snake::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
