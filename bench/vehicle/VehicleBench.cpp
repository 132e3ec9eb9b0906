// 60 cars of the standard layout driving on a flat ground, each from its own controls record: half
// circle at a steady throttle, half weave back and forth with the brake now and then.
//   BM_SixtyCarsPhysicsStep  one frame with one 0.02 s physics step (the cars, their wheels, Bullet
//                            and the frame's car updates); reports allocations per step
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarInputs.hpp"

namespace {

using engine::Vector3;

constexpr int kCars = 60;
constexpr float kStep = 0.02f;

void BuildGround() {
  constexpr int kCells = 20;
  constexpr float kCell = 100.0f;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  const float half = kCells * kCell * 0.5f;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) vertices.push_back({x * kCell - half, 0.0f, z * kCell - half});
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  engine::GameObject::Create("Ground")->AddComponent<engine::MeshCollider>()->set_sharedMesh(
      engine::CollisionMesh::Create(std::move(vertices), std::move(triangles)));
}

void BM_SixtyCarsPhysicsStep(benchmark::State& state) {
  auto runtime = std::make_unique<engine::Runtime>();
  runtime->time().fixedDeltaTime = kStep;
  BuildGround();
  std::vector<std::shared_ptr<vehicle::CarInputs>> records;
  for (int i = 0; i < kCars; ++i) {
    const Vector3 at{static_cast<float>(i % 10) * 40.0f - 180.0f, 0.05f, static_cast<float>(i / 10) * 40.0f - 100.0f};
    vehicle::CarController* car = vehicle::BuildCar(vehicle::CarLayout{}, at);
    auto record = std::make_shared<vehicle::CarInputs>();
    car->set_inputs(record);
    records.push_back(record);
  }
  // Settle and get going before measuring.
  int frame = 0;
  auto drive = [&] {
    for (int i = 0; i < kCars; ++i) {
      vehicle::CarInputs& r = *records[static_cast<size_t>(i)];
      const int phase = (frame + i * 7) % 200;
      r.throttleInput = phase < 150 ? 0.4f : 0.0f;
      r.brakeInput = i % 2 && phase >= 170 ? 0.5f : 0.0f;
      r.steerInput = i % 2 ? (phase < 100 ? 0.5f : -0.5f) : 0.35f;
    }
    runtime->Frame(kStep);
    ++frame;
  };
  for (int i = 0; i < 250; ++i) drive();

  const long before = tarmac::bench::AllocationCount();
  long steps = 0;
  for (auto _ : state) {
    drive();
    ++steps;
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(tarmac::bench::AllocationCount() - before) / static_cast<double>(steps ? steps : 1);
  state.counters["cars"] = kCars;
  runtime.reset();
}
BENCHMARK(BM_SixtyCarsPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
