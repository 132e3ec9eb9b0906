#pragma once
// One wheel of a car: its physics wheel, the visible wheel model and the model's transform. A wheel
// is attached while its model is active with local scale (1, 1, 1) and its wheel collider enabled;
// the damage module detaches and re-attaches it. Cars list their wheels front-left, front-right,
// rear-left, rear-right.
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "vehicle/WheelCollider.hpp"

namespace vehicle {

struct CarWheel {
  engine::Ref<WheelCollider> wheelCollider;
  engine::Ref<engine::GameObject> wheelModel;
  bool steered = false;   // turns with the steering
  bool rear = false;      // takes the handbrake and drives in rear-wheel drive

  engine::Transform* wheelTransform() const {
    engine::GameObject* model = wheelModel.get();
    return model ? model->transform() : nullptr;
  }
  bool attached() const {
    engine::GameObject* model = wheelModel.get();
    return model && model->activeSelf();
  }
};

}  // namespace vehicle
