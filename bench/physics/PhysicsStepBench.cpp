// One physics step of a city-sized scene (the road mesh, car bodies and trigger zones of
// BuildPhysicsCity). Reports the time per step and the heap allocations per step, ours and Bullet's.
//
// Beside it, a city of 20 000 static boxes with a few cars driving among them (BuildStaticCity),
// stepped by the engine and, on the same bodies, by Bullet alone: the engine's share is what it adds
// to Bullet's own step (its checks for moved colliders, forces, poses and callbacks).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "bench/support/Workloads.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BulletAccess.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

// Runs the measured steps and reports the allocations per step.
template <class Step>
void MeasureSteps(benchmark::State& state, Step step) {
  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) step();
  });
  const auto steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(made.ours) / steps;
  state.counters["bullet_allocs_per_step"] = static_cast<double>(made.bullet) / steps;
}

void BM_PhysicsStep(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::BuildPhysicsCity(static_cast<int>(state.range(0)));
  runtime.Frames(100, 0.02f);  // settle and get the cars going
  MeasureSteps(state, [&] { runtime.Frame(0.02f); });  // one fixed step per frame
  state.counters["bodies"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_PhysicsStep)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

void BM_StaticCityStep(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::BuildStaticCity();
  runtime.Frames(100, 0.02f);
  MeasureSteps(state, [&] { runtime.Frame(0.02f); });
}

void BM_StaticCityBulletStep(benchmark::State& state) {
  engine::Runtime runtime;
  tarmac::bench::BuildStaticCity();
  runtime.Frames(100, 0.02f);
  // The same cars, driven the same way on their Bullet bodies, so that both steps move as much.
  std::vector<btRigidBody*> cars;
  for (engine::Rigidbody* rb : engine::FindObjectsOfType<engine::Rigidbody>())
    cars.push_back(&engine::bullet::NativeBody(*rb));
  btDiscreteDynamicsWorld& world = engine::bullet::DynamicsWorld();
  for (auto _ : state) {
    for (btRigidBody* car : cars) {
      const btVector3 forward = car->getWorldTransform().getBasis().getColumn(2);
      car->activate(true);
      car->applyCentralForce(forward * ((12.0f - car->getLinearVelocity().dot(forward)) * 2000.0f));
      car->applyTorque(btVector3(0, (0.3f - car->getAngularVelocity().y()) * 4000.0f, 0));
    }
    world.stepSimulation(0.02f, 0, 0.02f);
  }
}

BENCHMARK(BM_StaticCityStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticCityBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
