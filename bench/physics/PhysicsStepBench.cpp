// One physics step of a city-sized scene: a static road triangle mesh (1 km square, 80 000
// triangles), car-sized two-box bodies driving circles through each other, and 20 trigger zones
// with a listener. Reports the time per step and the heap allocations per step.
//
// Beside it, a city of 20 000 static boxes with a few cars driving among them, stepped by the
// engine and, on the same bodies, by Bullet alone: the engine's share is what it adds to Bullet's
// own step (its checks for moved colliders, forces, poses and callbacks).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/BulletAccess.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace {

std::atomic<long> allocations{0};

// Out of line so that the compiler does not pair the free with the counted new below.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

using engine::GameObject;
using engine::Vector3;

// Holds about 12 m/s and turns at a steady rate, so that the cars keep crossing each other's paths.
class Driver : public engine::MonoBehaviour {
 public:
  engine::Rigidbody* body = nullptr;
  float turn = 0.3f;  // rad/s
  void FixedUpdate() override {
    const Vector3 forward = transform()->forward();
    const float speed = Vector3::Dot(body->velocity(), forward);
    body->AddForce(forward * ((12.0f - speed) * 2000.0f));
    body->AddTorque({0, (turn - body->angularVelocity().y) * 4000.0f, 0});
  }
};

class Counter : public engine::MonoBehaviour {
 public:
  long hits = 0;
  void OnTriggerEnter(engine::Collider*) override { ++hits; }
  void OnTriggerExit(engine::Collider*) override { ++hits; }
};

std::shared_ptr<const engine::CollisionMesh> RoadMesh() {
  constexpr int kCells = 200;
  constexpr float kCell = 5.0f;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  vertices.reserve((kCells + 1) * (kCells + 1));
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      vertices.emplace_back((x - kCells / 2) * kCell, 0.05f * std::sin(x * 0.7f) * std::cos(z * 0.3f),
                            (z - kCells / 2) * kCell);
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const int i = z * (kCells + 1) + x;
      triangles.insert(triangles.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
    }
  return engine::CollisionMesh::Create(std::move(vertices), std::move(triangles));
}

void BuildCity(int cars) {
  engine::Random::InitState(2024);
  GameObject::Create("Road")->AddComponent<engine::MeshCollider>()->set_sharedMesh(RoadMesh());
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(cars))));
  const float spacing = 18.0f;
  for (int i = 0; i < cars; ++i) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position({(i % side - side / 2) * spacing, 0.7f, (i / side - side / 2) * spacing});
    car->transform()->set_rotation(engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
    car->AddComponent<engine::BoxCollider>()->set_size({1.8f, 0.8f, 4.2f});
    GameObject* cabin = GameObject::Create("Cabin", car->transform());
    cabin->transform()->set_localPosition({0, 0.7f, -0.3f});
    cabin->AddComponent<engine::BoxCollider>()->set_size({1.6f, 0.6f, 2.2f});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->set_mass(1200.0f);
    body->set_centerOfMass({0, -0.05f, 0});
    auto* driver = car->AddComponent<Driver>();
    driver->body = body;
    driver->turn = engine::Random::Range(0.2f, 0.5f) * (i % 2 ? 1.0f : -1.0f);
  }
  const float extent = side * spacing * 0.5f;
  for (int i = 0; i < 20; ++i) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->set_position({engine::Random::Range(-extent, extent), 1.5f, engine::Random::Range(-extent, extent)});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->set_size({10, 3, 10});
    box->set_isTrigger(true);
    zone->AddComponent<Counter>();
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  engine::Runtime runtime;
  BuildCity(static_cast<int>(state.range(0)));
  runtime.Frames(100, 0.02f);  // settle and get the cars going
  const long before = allocations.load();
  for (auto _ : state) runtime.Frame(0.02f);  // one fixed step per frame
  const long after = allocations.load();
  state.counters["bodies"] = static_cast<double>(state.range(0));
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_PhysicsStep)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

// 20 000 static boxes (buildings and kerbs, 100 blocks of 200) on a ground box, and 20 driven cars.
void BuildStaticCity() {
  engine::Random::InitState(2024);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->set_size({2000, 1, 2000});
  for (int block = 0; block < 100; ++block) {
    GameObject* holder = GameObject::Create("Block");
    holder->transform()->set_position({(block % 10 - 5) * 150.0f, 0, (block / 10 - 5) * 150.0f});
    for (int i = 0; i < 200; ++i) {
      GameObject* box = GameObject::Create("Building", holder->transform());
      box->transform()->set_localPosition({(i % 20) * 6.0f, 2.0f, (i / 20) * 12.0f});
      box->AddComponent<engine::BoxCollider>()->set_size({4, 4, 8});
    }
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position({(i - 10) * 150.0f + 130.0f, 0.5f, 0});
    car->AddComponent<engine::BoxCollider>()->set_size({1.8f, 1.0f, 4.2f});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->set_mass(1200.0f);
    auto* driver = car->AddComponent<Driver>();
    driver->body = body;
  }
}

void BM_StaticCityStep(benchmark::State& state) {
  engine::Runtime runtime;
  BuildStaticCity();
  runtime.Frames(100, 0.02f);
  const long before = allocations.load();
  for (auto _ : state) runtime.Frame(0.02f);
  state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                         static_cast<double>(state.iterations()));
}

void BM_StaticCityBulletStep(benchmark::State& state) {
  engine::Runtime runtime;
  BuildStaticCity();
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
