// 60 driven cars of the standard layout on a flat ground, with and without their driver components,
// so that the driver's cost shows beside the vehicle package's own.
//   BM_SixtyCarsPackageOnly   one frame of the package fleet (CarFleet)
//   BM_SixtyDrivenCars        one frame of the same fleet with a running driver component on every
//                             car and the race registry's statistics pass (DriverFleet)
// Both report allocations per step, ours and Bullet's.
#include <benchmark/benchmark.h>

#include "bench/support/Workloads.hpp"
#include "engine/core/Runtime.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

constexpr int kCars = 60;

template <class Fleet>
void StepFleet(benchmark::State& state) {
  engine::Runtime runtime;
  Fleet fleet(runtime, kCars);
  for (int i = 0; i < 250; ++i) fleet.Drive();  // settle and get going before measuring

  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) fleet.Drive();
  });
  const auto steps = static_cast<double>(state.iterations());
  state.counters["allocations_per_step"] = static_cast<double>(made.ours) / steps;
  state.counters["bullet_allocations_per_step"] = static_cast<double>(made.bullet) / steps;
  state.counters["cars"] = kCars;
}

void BM_SixtyCarsPackageOnly(benchmark::State& state) { StepFleet<tarmac::bench::CarFleet>(state); }
void BM_SixtyDrivenCars(benchmark::State& state) { StepFleet<tarmac::bench::DriverFleet>(state); }
BENCHMARK(BM_SixtyCarsPackageOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixtyDrivenCars)->Unit(benchmark::kMicrosecond);

}  // namespace
