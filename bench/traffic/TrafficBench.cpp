// The test city (tests/traffic/TestCity.hpp) with a light on its middle junction and the full traffic
// limit of 24 cars driving, the player marker in a corner:
//   BM_FreeRoamTrafficFrame   one frame (one physics step): traffic system, cars' driving, light
//   BM_PhysicsStepOnly        the same bodies and wheels with the traffic's own code switched off
// Both report heap allocations per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.hpp"
#include "tests/support/AllocationCounter.hpp"
#include "tests/traffic/TestCity.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficLight.hpp"
#include "traffic/TrafficSystem.hpp"

namespace {

namespace city = tarmac::test::TestCity;
constexpr float kStep = 0.02f;
constexpr int kCars = 24;

void Frames(benchmark::State& state, bool trafficRuns) {
  engine::Runtime runtime;
  city::Ground();
  const auto roads = city::Grid();
  auto* light = engine::GameObject::Create("TrafficLight")->AddComponent<Urbix::TrafficLight>();
  for (Urbix::UrbixWaypointsContainer* road : roads) {
    const bool ew = road->name().rfind("EW", 0) == 0;
    const auto* t = road->transform();
    if (t->GetChild(t->childCount() - 1)->position().magnitude() < 13.0f) light->approaches.push_back({road, true, ew ? 0 : 1});
    if (t->GetChild(0)->position().magnitude() < 13.0f) light->approaches.push_back({road, false, ew ? 0 : 1});
  }
  auto* system = engine::GameObject::Create("TrafficSystem")->AddComponent<Urbix::TrafficSystem>();
  system->IaCars = TrafficCars::Templates();
  system->_maxVehiclesWithPlayer = kCars;
  system->policarCount = 0;
  system->player = engine::GameObject::Create("Player")->transform();
  system->player->set_position({-city::kBlock, 0.0f, -city::kBlock});
  runtime.Frames(1, kStep);
  system->LoadCars();
  runtime.Frames(1, kStep);
  system->StartUpdate();
  runtime.Frames(500, kStep);  // under way
  if (!trafficRuns) {
    system->CancelInvoke();
    light->set_enabled(false);
    for (const auto& car : system->cars) car->set_enabled(false);
  }
  const tarmac::test::Allocations made = tarmac::test::AllocationsDuring([&] {
    for (auto _ : state) runtime.Frames(1, kStep);
  });
  state.counters["allocations_per_frame"] = static_cast<double>(made.ours) / static_cast<double>(state.iterations());
  state.counters["cars"] = static_cast<double>(system->cars.size());
}

void BM_FreeRoamTrafficFrame(benchmark::State& state) { Frames(state, true); }
void BM_PhysicsStepOnly(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FreeRoamTrafficFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
