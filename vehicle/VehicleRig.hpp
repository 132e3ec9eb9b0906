#pragma once
// Package-internal: the raycast vehicle of one Rigidbody, built from the WheelColliders that belong to
// it. Before each physics step it hands the wheels' placement, settings and torques to Bullet's
// raycast vehicle and runs it (rays, suspension, tyre forces as impulses on the body); after the step
// it writes the contacts, suspension forces, slip and spin back into the wheels. The rig
// rebuilds its Bullet wheel list when a wheel joins or leaves, and steps only while the body takes
// part in the simulation and is neither kinematic nor asleep.
#include <memory>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace vehicle {

class WheelCollider;

class VehicleRig {
 public:
  explicit VehicleRig(engine::Rigidbody& body);
  ~VehicleRig();
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  // None once the body is destroyed.
  engine::Rigidbody* body() const;
  void Add(WheelCollider* wheel);
  void Remove(WheelCollider* wheel);
  bool empty() const { return wheels_.empty(); }

  void BeforeStep(float dt);
  void AfterStep(float dt);

 private:
  struct Native;
  void Rebuild();

  std::unique_ptr<Native> native_;
  std::vector<WheelCollider*> wheels_;  // joining order; each leaves before it dies
  bool dirty_ = true;
};

}  // namespace vehicle
