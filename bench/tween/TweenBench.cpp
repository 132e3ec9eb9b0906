// Frames of a runtime whose only work is N running tweens (value tweens, sequences with a callback,
// fixed-step tweens), reporting the time per frame and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"

namespace {

void StepTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Runtime runtime;
  std::vector<float> values(static_cast<size_t>(count));
  int callbacks = 0;
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    switch (i % 3) {
      case 0:
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Float(0.0f, 1.0f, 0.25f, [v](float x) { *v = x; }))
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetLoops(-1);
        break;
      default:
        engine::Tweens::Float(0.0f, 1.0f, 0.5f, [v](float x) { *v = x; })
            .SetUpdate(engine::UpdateType::Fixed)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  runtime.Frames(10);
  const long before = tarmac::bench::AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    runtime.Frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(tarmac::bench::AllocationCount() - before) / static_cast<double>(frames);
  benchmark::DoNotOptimize(values.data());
  benchmark::DoNotOptimize(callbacks);
}

BENCHMARK(StepTweens)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
