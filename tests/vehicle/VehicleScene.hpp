#pragma once
// Scene helpers for the vehicle tests: a flat ground, walls and standard cars, stepped at the fixed
// physics step, with the car driven through its controls record.
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarInputs.hpp"

namespace tarmac::test {

class VehicleTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  // Steps of the physics, one per frame.
  void Simulate(int steps) { Step(steps, kStep); }
  void SimulateSeconds(float seconds) { Simulate(static_cast<int>(seconds / kStep + 0.5f)); }

  // A flat triangle grid at height 0 around the origin, `cells` x `cells` squares of `cell` m.
  engine::GameObject* Ground(int cells = 20, float cell = 200.0f) {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    const float half = cells * cell * 0.5f;
    for (int z = 0; z <= cells; ++z)
      for (int x = 0; x <= cells; ++x) vertices.push_back({x * cell - half, 0.0f, z * cell - half});
    for (int z = 0; z < cells; ++z)
      for (int x = 0; x < cells; ++x) {
        const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
      }
    engine::GameObject* go = engine::GameObject::Create("Ground");
    go->AddComponent<engine::MeshCollider>()->set_sharedMesh(
        engine::CollisionMesh::Create(std::move(vertices), std::move(triangles)));
    return go;
  }

  engine::GameObject* Wall(engine::Vector3 centre, engine::Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create("Wall");
    go->set_tag("Wall");
    go->transform()->set_position(centre);
    go->AddComponent<engine::BoxCollider>()->set_size(size);
    return go;
  }

  // A standard car driven from its own controls record `controls`.
  vehicle::CarController* Car(engine::Vector3 position = {0.0f, 0.05f, 0.0f},
                              const vehicle::CarLayout& layout = vehicle::CarLayout{}) {
    vehicle::CarController* car = vehicle::BuildCar(layout, position);
    car->set_inputs(controls);
    return car;
  }

  std::shared_ptr<vehicle::CarInputs> controls = std::make_shared<vehicle::CarInputs>();
};

}  // namespace tarmac::test
