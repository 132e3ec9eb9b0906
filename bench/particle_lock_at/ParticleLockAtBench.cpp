// One late pass of the particle lock-at effect over N live particles (LockAtLoad); reports
// allocations per pass.
#include <benchmark/benchmark.h>

#include "bench/support/Workloads.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

void LockAtPass(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::LockAtLoad load(runtime, static_cast<int>(state.range(0)));
  load.Pass();

  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) load.Pass();
  });
  state.counters["allocs/pass"] = static_cast<double>(made.ours) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(load.particlesAlive());
}

BENCHMARK(LockAtPass)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
