#pragma once
// Counts heap allocations of the whole process, so a benchmark can report allocations per frame.
// Linking tarmac_bench_support replaces the global operator new.
namespace tarmac::bench {

long AllocationCount();

}  // namespace tarmac::bench
