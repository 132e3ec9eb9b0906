#include "tests/support/AllocationCounter.hpp"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> ours{0};
std::atomic<long> bullet{0};

void* Malloc(std::size_t size) { return std::malloc(size ? size : 1); }
void Free(void* p) { std::free(p); }

void* BulletMalloc(std::size_t size) {
  bullet.fetch_add(1, std::memory_order_relaxed);
  return Malloc(size);
}

// Set before main. Both Bullet's default and this pair are plain malloc and free, so a block Bullet
// took before the switch is still freed correctly.
struct CountBullet {
  CountBullet() { btAlignedAllocSetCustom(&BulletMalloc, &Free); }
} countBullet;

}  // namespace

namespace tarmac::test {
Allocations AllocationCount() {
  return {ours.load(std::memory_order_relaxed), bullet.load(std::memory_order_relaxed)};
}
}  // namespace tarmac::test

void* operator new(std::size_t size) {
  ours.fetch_add(1, std::memory_order_relaxed);
  if (void* p = Malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
