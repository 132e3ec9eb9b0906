#pragma once
// Keeps a parked car's wheel physics asleep until the player comes near: while inactive its wheel
// colliders are off and its wheel mesh colliders carry it; a collider tagged "Player" entering the
// component's trigger wakes the wheels (the mesh colliders go off), leaving puts them to sleep
// again. While active, the wheel models follow their wheel colliders late in every frame.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/WheelCollider.hpp"

class ParkingCarHelper : public engine::MonoBehaviour {
 public:
  // ---- designer data ----
  std::string playerTag = "Player";
  engine::Ref<engine::Rigidbody> body;  // kept for the designers; not used
  std::vector<engine::Ref<vehicle::WheelCollider>> wheelColliders;
  std::vector<engine::Ref<engine::MeshCollider>> wheelMeshs;
  std::vector<engine::Ref<engine::Transform>> wheelTransforms;  // the wheel models, in collider order

  bool isInteractive = false;

  // Wheel colliders on and mesh colliders off when active, the other way round otherwise.
  void SetActivePhysic(bool active);

  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
