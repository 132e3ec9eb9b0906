#pragma once
// Shifts a car's centre of mass with its axle loads: every frame while `isUpdate` is set and all
// four wheels touch the ground, the "COM" marker (which the car controller applies to the body)
// moves along its own z axis by the frame time, backward while the front axle carries at least as
// much as the rear one and forward otherwise; on the ground it hunts the point of equal axle
// loads. The parts are found by name under the car's root; until all are found, every frame
// tries again and nothing moves.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "vehicle/WheelCollider.hpp"

class AutoCOMPosition : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> COM;  // the child "COM"
  // The children "WheelFL", "WheelFR", "WheelRL", "WheelRR" of "Wheel Colliders".
  engine::Ref<vehicle::WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
  bool isUpdate = false;

  // Finds the parts that are still empty.
  void Init();

  void Update() override;

 private:
  bool HasParts() const;
};
