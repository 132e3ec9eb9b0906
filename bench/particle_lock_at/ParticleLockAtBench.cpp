// One late pass of the particle lock-at effect over N live particles, all inside their pull window
// and far enough from the target that none ends, with rotation on. Each iteration restores the
// particles, so every pass does the same work; reports allocations per pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/ParticleLockAt.hpp"

namespace {

void LockAtPass(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Runtime runtime;
  engine::GameObject* fx = engine::GameObject::Create("CoinFx");
  fx->SetActive(false);
  auto* system = fx->AddComponent<engine::ParticleSystem>();
  system->main().maxParticles = count;
  system->main().startSpeed = 0.0f;
  system->emission().rateOverTime = 0.0f;
  auto* lockAt = fx->AddComponent<ParticleLockAt>();
  lockAt->isRotation = true;
  fx->SetActive(true);
  engine::Transform* target = engine::GameObject::Create("Wallet")->transform();
  target->set_position({1000.0f, 500.0f, 0.0f});
  lockAt->SetTargetTransform(target);
  runtime.Frames(2);
  system->Play();

  std::vector<engine::Particle> particles(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::Particle& p = particles[static_cast<size_t>(i)];
    p.position = {static_cast<float>(i % 37), static_cast<float>(i % 11), 0.0f};
    p.remainingLifetime = 0.2f + 0.7f * static_cast<float>(i) / static_cast<float>(count);
    p.startLifetime = 5.0f;
  }
  system->SetParticles(particles);
  lockAt->LateUpdate();

  const long before = tarmac::bench::AllocationCount();
  long passes = 0;
  for (auto _ : state) {
    system->SetParticles(particles);
    lockAt->LateUpdate();
    ++passes;
  }
  state.counters["allocs/pass"] = static_cast<double>(tarmac::bench::AllocationCount() - before) / static_cast<double>(passes);
  benchmark::DoNotOptimize(lockAt->numParticlesAlive);
}

BENCHMARK(LockAtPass)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
