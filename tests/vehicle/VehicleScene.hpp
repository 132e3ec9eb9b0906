#pragma once
// Scene helpers for the vehicle tests: a flat ground, walls and standard cars, stepped at the fixed
// physics step, with the car driven through its controls record.
#include <cmath>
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

// A least-squares circle through a track on the ground (x² + z² + a x + b z + c = 0), with the
// spread of the points' distances from its centre.
struct Circle {
  float cx, cz, radius, spread;
};

inline Circle FitCircle(const std::vector<engine::Vector3>& track) {
  double m[3][4] = {};
  for (const engine::Vector3& p : track) {
    const double row[4] = {p.x, p.z, 1.0, -(double(p.x) * p.x + double(p.z) * p.z)};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) m[i][j] += row[i] * row[j];
  }
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (r != c) {
        const double f = m[r][c] / m[c][c];
        for (int j = 0; j < 4; ++j) m[r][j] -= f * m[c][j];
      }
  const double cx = -m[0][3] / m[0][0] / 2, cz = -m[1][3] / m[1][1] / 2;
  double lo = 1e9, hi = 0, sum = 0;
  for (const engine::Vector3& p : track) {
    const double d = std::hypot(p.x - cx, p.z - cz);
    lo = std::fmin(lo, d), hi = std::fmax(hi, d), sum += d;
  }
  return {float(cx), float(cz), float(sum / double(track.size())), float(hi - lo)};
}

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

  // ---- driving figures, measured through the physics from the controls record ----

  // Seconds of full throttle from a standstill to `kmh`; infinity when not reached within `limit`.
  float SecondsTo(vehicle::CarController* car, float kmh, float limit = 30.0f) {
    Release();
    controls->throttleInput = 1.0f;
    for (int i = 1; i <= static_cast<int>(limit / kStep); ++i) {
      Simulate(1);
      if (car->speed() >= kmh) {
        controls->throttleInput = 0.0f;
        return static_cast<float>(i) * kStep;
      }
    }
    controls->throttleInput = 0.0f;
    return engine::Mathf::Infinity;
  }

  // Metres from the first braking step at `kmh` (reached at full throttle) to the standstill.
  float BrakingDistance(vehicle::CarController* car, float kmh) {
    if (!(SecondsTo(car, kmh, 60.0f) < engine::Mathf::Infinity)) return engine::Mathf::Infinity;
    const engine::Vector3 start = car->transform()->position();
    controls->brakeInput = 1.0f;
    for (int i = 0; i < 1000 && car->speed() > 0.5f; ++i) Simulate(1);
    const engine::Vector3 end = car->transform()->position();
    Release();
    return engine::Vector3::Distance(start, end);
  }

  // Kerb-to-kerb diameter of the tightest circle at walking pace: the path of the outer front wheel
  // at full right lock, m.
  float TurningCircle(vehicle::CarController* car) {
    Release();
    controls->steerInput = 1.0f;
    std::vector<engine::Vector3> path;
    const engine::Transform* outer = car->wheels[0].wheelCollider->transform();
    for (int i = 0; i < 1000; ++i) {
      controls->throttleInput = car->speed() < 8.0f ? 0.3f : 0.0f;
      Simulate(1);
      if (i >= 250) path.push_back(outer->position());
    }
    Release();
    return 2.0f * FitCircle(path).radius;
  }

  void Release() { *controls = vehicle::CarInputs{}; }

  std::shared_ptr<vehicle::CarInputs> controls = std::make_shared<vehicle::CarInputs>();
};

}  // namespace tarmac::test
