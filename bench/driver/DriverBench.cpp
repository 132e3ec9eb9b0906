// 60 driven cars of the standard layout on a flat ground, with and without their driver components,
// so that the driver's cost shows beside the vehicle package's own.
//   BM_SixtyCarsPackageOnly   one frame of the package fleet (CarFleet)
//   BM_SixtyDrivenCars        one frame of the same fleet with a running driver component on every
//                             car and the race registry's statistics pass (DriverFleet)
// Both report allocations per step, ours and Bullet's.
#include "bench/support/FleetBench.hpp"
#include "bench/support/Workloads.hpp"

namespace {

constexpr int kCars = 60;

void BM_SixtyCarsPackageOnly(benchmark::State& state) {
  tarmac::bench::StepFleet<tarmac::bench::CarFleet>(state, kCars);
}
void BM_SixtyDrivenCars(benchmark::State& state) {
  tarmac::bench::StepFleet<tarmac::bench::DriverFleet>(state, kCars);
}
BENCHMARK(BM_SixtyCarsPackageOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixtyDrivenCars)->Unit(benchmark::kMicrosecond);

}  // namespace
