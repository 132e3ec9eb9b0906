// 60 cars of the standard layout driving on a flat ground (CarFleet).
//   BM_SixtyCarsPhysicsStep  one frame with one 0.02 s physics step (the cars, their wheels, Bullet
//                            and the frame's car updates); reports allocations per step, ours
//                            and Bullet's
#include <benchmark/benchmark.h>

#include "bench/support/Workloads.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

constexpr int kCars = 60;

void BM_SixtyCarsPhysicsStep(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::CarFleet fleet(runtime, kCars);
  for (int i = 0; i < 250; ++i) fleet.Drive();  // settle and get going before measuring

  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) fleet.Drive();
  });
  const auto steps = static_cast<double>(state.iterations());
  state.counters["allocations_per_step"] = static_cast<double>(made.ours) / steps;
  state.counters["bullet_allocations_per_step"] = static_cast<double>(made.bullet) / steps;
  state.counters["cars"] = kCars;
}
BENCHMARK(BM_SixtyCarsPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
