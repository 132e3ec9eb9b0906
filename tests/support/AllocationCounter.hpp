#pragma once
// Counts the heap allocations of the whole process, on every thread: those through the global
// operator new (our code and the standard library) and those of Bullet's own allocator, which
// bypasses operator new. Linking tarmac_allocation_counter installs both counters; the benchmarks
// report allocations per step with them and the allocation guard tests assert that a running scene
// makes none.
namespace tarmac::test {

struct Allocations {
  long ours = 0;    // through operator new
  long bullet = 0;  // through Bullet's allocator
};

// Allocations since the process started.
Allocations AllocationCount();

// Allocations made while `work` runs.
template <class Work>
Allocations AllocationsDuring(Work&& work) {
  const Allocations before = AllocationCount();
  work();
  const Allocations after = AllocationCount();
  return {after.ours - before.ours, after.bullet - before.bullet};
}

}  // namespace tarmac::test
