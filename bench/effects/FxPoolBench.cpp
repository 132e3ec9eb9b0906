// One cycle of a pooled explosion attached to a car: the play, the frames until it switches itself
// off, and the frame of its return to the pool. After the pool is filled and one warm-up cycle has
// run, the pool makes no object and nothing allocates; reports allocations per cycle (the engine's
// own, for switching objects on and off and playing their particles, included) and objects made.
#include <benchmark/benchmark.h>

#include "bench/support/Workloads.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

void PooledExplosionCycle(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::ExplosionCycle cycle(runtime, 4);
  const bool play = state.range(0) != 0;
  cycle.Run(play);  // warm-up: the first play sizes the engine's per-frame lists

  const tarmac::test::Allocations allocations = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) cycle.Run(play);
  });
  state.counters["allocs/cycle"] = static_cast<double>(allocations.ours) / static_cast<double>(state.iterations());
  state.counters["idle"] = cycle.idle();
  state.counters["made"] = cycle.made();  // stays at the pool's size: every play reuses a pooled object
}

// Arg 0: the same frames without a play, the scene's own cost.
BENCHMARK(PooledExplosionCycle)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
