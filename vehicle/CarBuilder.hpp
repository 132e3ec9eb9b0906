#pragma once
// Builds a car in the package's standard layout: a root object with the Rigidbody and the
// CarController, a child "Body" with the body's box collider, a child "COM" marking the centre of
// mass, a child "Wheel Colliders" with
// "WheelFL", "WheelFR", "WheelRL", "WheelRR" and a child "Wheel Models" with one model object per
// wheel, listed in the controller in that order. The root's origin is on the ground between the
// wheels when the car stands at rest.
#include <string>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace engine {
class Transform;
}

namespace vehicle {

class CarController;

struct CarLayout {
  std::string name = "Car";
  std::string tag = "Untagged";
  int layer = 0;
  float mass = 1350.0f;                             // kg
  engine::Vector3 bodySize = {1.8f, 1.0f, 4.2f};    // m
  float bodyClearance = 0.3f;                       // body's underside above the ground, m
  float centerOfMassHeight = 0.45f;                 // m above the ground
  float wheelbase = 2.6f;                           // m between the axles
  float track = 1.6f;                               // m between left and right wheels
  float wheelRadius = 0.34f;                        // m
  float suspensionDistance = 0.3f;                  // m
  float spring = 35000.0f;                          // N/m
  float damper = 4500.0f;                           // N·s/m
};

// The new car's controller; the car is active and placed at the pose.
CarController* BuildCar(const CarLayout& layout, engine::Vector3 position = engine::Vector3::zero(),
                        engine::Quaternion rotation = engine::Quaternion::identity(),
                        engine::Transform* parent = nullptr);

}  // namespace vehicle
