// Frames of a runtime whose only work is N running tweens (TweenLoad), reporting the time per frame
// and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/support/Workloads.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

void StepTweens(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::TweenLoad tweens(static_cast<int>(state.range(0)));
  runtime.Frames(10);
  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
  });
  state.counters["allocs/frame"] = static_cast<double>(made.ours) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(tweens.values.data());
  benchmark::DoNotOptimize(tweens.callbacks);
}

BENCHMARK(StepTweens)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
