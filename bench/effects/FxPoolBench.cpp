// One cycle of a pooled explosion attached to a car: the play, the frames until it switches itself
// off, and the frame of its return to the pool. After the pool is filled and one warm-up cycle has
// run, the pool makes no object and allocates nothing; reports allocations per cycle (the engine's
// own, for switching an object on and off and playing its particles, included) and objects made.
#include <benchmark/benchmark.h>

#include "cars/FxManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {

constexpr int kFramesPerCycle = 4;

void PooledExplosionCycle(benchmark::State& state) {
  engine::Runtime runtime;
  int made = 0;
  engine::Prefab explosion([&made](engine::Transform* parent) {
    ++made;
    auto* go = engine::GameObject::Create("Explosion", parent);
    go->AddComponent<engine::ParticleSystem>();
    go->AddComponent<FxPoolObject>();
    return go;
  });
  auto* managerObject = engine::GameObject::Create("FxManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<FxManager>();
  manager->explosionFx.prefab = &explosion;
  manager->explosionFx.amount = 4;
  managerObject->SetActive(true);
  engine::Transform* car = engine::GameObject::Create("Car")->transform();
  const float frame = 1.0f / 60.0f;
  const float liveTime = frame * (kFramesPerCycle - 2);
  runtime.Frames(2, frame);

  const bool play = state.range(0) != 0;
  auto cycle = [&] {
    if (play) FxManager::PlayExplosionFx({1.0f, 0.0f, 2.0f}, car, liveTime);
    runtime.Frames(kFramesPerCycle, frame);
  };
  cycle();  // warm-up: the first play sizes the engine's per-frame lists

  const tarmac::test::Allocations allocations = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) cycle();
  });
  state.counters["allocs/cycle"] = static_cast<double>(allocations.ours) / static_cast<double>(state.iterations());
  state.counters["idle"] = manager->explosionFx.idleCount();
  state.counters["made"] = made;  // stays at the pool's size: every play reuses a pooled object
}

// Arg 0: the same frames without a play, the scene's own cost.
BENCHMARK(PooledExplosionCycle)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
