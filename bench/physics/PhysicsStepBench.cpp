// One physics step of a city-sized scene (the road mesh, car bodies and trigger zones of
// BuildPhysicsCity). Reports the time per step and the heap allocations per step, ours and Bullet's.
#include <benchmark/benchmark.h>

#include "bench/support/Workloads.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

void BM_PhysicsStep(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::BuildPhysicsCity(static_cast<int>(state.range(0)));
  runtime.Frames(100, 0.02f);  // settle and get the cars going
  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) runtime.Frame(0.02f);  // one fixed step per frame
  });
  const auto steps = static_cast<double>(state.iterations());
  state.counters["bodies"] = static_cast<double>(state.range(0));
  state.counters["allocs_per_step"] = static_cast<double>(made.ours) / steps;
  state.counters["bullet_allocs_per_step"] = static_cast<double>(made.bullet) / steps;
}

BENCHMARK(BM_PhysicsStep)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

}  // namespace
