// 60 cars of the standard layout driving on a flat ground (CarFleet).
//   BM_SixtyCarsPhysicsStep  one frame with one 0.02 s physics step (the cars, their wheels, Bullet
//                            and the frame's car updates); reports allocations per step, ours
//                            and Bullet's
#include "bench/support/FleetBench.hpp"
#include "bench/support/Workloads.hpp"

namespace {

void BM_SixtyCarsPhysicsStep(benchmark::State& state) {
  tarmac::bench::StepFleet<tarmac::bench::CarFleet>(state, 60);
}
BENCHMARK(BM_SixtyCarsPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
