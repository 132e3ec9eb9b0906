#pragma once
// Times one frame of a car fleet (CarFleet, DriverFleet) after a warm-up, and reports the heap
// allocations per step, ours and Bullet's.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace tarmac::bench {

template <class Fleet>
void StepFleet(benchmark::State& state, int cars) {
  engine::Runtime runtime;
  Fleet fleet(runtime, cars);
  for (int i = 0; i < 250; ++i) fleet.Drive();  // settle and get going before measuring

  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) fleet.Drive();
  });
  const auto steps = static_cast<double>(state.iterations());
  state.counters["allocations_per_step"] = static_cast<double>(made.ours) / steps;
  state.counters["bullet_allocations_per_step"] = static_cast<double>(made.bullet) / steps;
  state.counters["cars"] = cars;
}

}  // namespace tarmac::bench
