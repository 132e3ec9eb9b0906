// The per-frame paths that promise no heap allocation once a scene runs: the physics world with
// sixty car bodies, the vehicle package with sixty cars, the same cars with their driver
// components, tween stepping, the particle lock-at and the play and return of a pooled effect.
// Each scene is the one its benchmark times; after a warm-up, a hundred steps allocate nothing.
#include <gtest/gtest.h>

#include "bench/support/Workloads.hpp"
#include "tests/support/AllocationCounter.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

constexpr int kSteps = 100;
constexpr int kCars = 60;

using AllocationGuard = EngineTest;

TEST_F(AllocationGuard, PhysicsWorldWithSixtyCarBodiesStepsWithoutAllocating) {
  bench::BuildPhysicsCity(kCars);
  runtime->Frames(100, 0.02f);
  // Only our side: Bullet builds a collision algorithm, with its own allocations, for each pair of
  // compound bodies that starts to touch, and the circling cars keep meeting new partners.
  EXPECT_EQ(AllocationsDuring([&] { runtime->Frames(kSteps, 0.02f); }).ours, 0);
}

TEST_F(AllocationGuard, VehiclePackageWithSixtyCarsStepsWithoutAllocating) {
  bench::CarFleet fleet(*runtime, kCars);
  for (int i = 0; i < 250; ++i) fleet.Drive();
  const Allocations made = AllocationsDuring([&] {
    for (int i = 0; i < kSteps; ++i) fleet.Drive();
  });
  EXPECT_EQ(made.ours, 0);
  EXPECT_EQ(made.bullet, 0);
}

TEST_F(AllocationGuard, SixtyDrivenCarsStepWithoutAllocating) {
  bench::DriverFleet fleet(*runtime, kCars);
  for (int i = 0; i < 250; ++i) fleet.Drive();
  const Allocations made = AllocationsDuring([&] {
    for (int i = 0; i < kSteps; ++i) fleet.Drive();
  });
  EXPECT_EQ(made.ours, 0);
  EXPECT_EQ(made.bullet, 0);
}

TEST_F(AllocationGuard, TweenSteppingWithoutAllocating) {
  bench::TweenLoad tweens(1000);
  runtime->Frames(10);
  const int callbacks = tweens.callbacks;
  EXPECT_EQ(AllocationsDuring([&] { runtime->Frames(kSteps); }).ours, 0);
  EXPECT_GT(tweens.callbacks, callbacks) << "the tweens ran";
}

TEST_F(AllocationGuard, ParticleLockAtPassesWithoutAllocating) {
  bench::LockAtLoad load(*runtime, 1000);
  load.Pass();
  EXPECT_EQ(AllocationsDuring([&] {
              for (int i = 0; i < kSteps; ++i) load.Pass();
            }).ours,
            0);
  EXPECT_EQ(load.particlesAlive(), 1000) << "every pass pulled every particle";
}

TEST_F(AllocationGuard, PooledExplosionPlaysAndReturnsWithoutAllocating) {
  constexpr int kPooled = 4;
  bench::ExplosionCycle cycle(*runtime, kPooled);
  cycle.Run();
  EXPECT_EQ(AllocationsDuring([&] {
              for (int i = 0; i < kSteps; ++i) cycle.Run();
            }).ours,
            0);
  EXPECT_EQ(cycle.made(), kPooled) << "every play reused a pooled explosion";
  EXPECT_EQ(cycle.idle(), kPooled) << "every explosion went back to the pool";
}

}  // namespace
}  // namespace tarmac::test
