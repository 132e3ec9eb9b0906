/*
 * Assembles a drivable car from a set of measurements. The root stays inactive while the body, its
 * collider, the centre of mass and the controller are added. One loop then makes a collider and a
 * model for each corner and joins them in a wheel entry for the controller. Activation and the
 * gear rebuild come last, once the wheels are listed.
 */
#include "vehicle/CarBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"

namespace vehicle {

using engine::GameObject;
using engine::Vector3;

CarController* BuildCar(const CarLayout& layout, Vector3 position, engine::Quaternion rotation,
                        engine::Transform* parent) {
  GameObject* root = GameObject::Create(layout.name, parent);
  root->SetActive(false);  // every part is in place before anything wakes up
  root->set_tag(layout.tag);
  root->set_layer(layout.layer);
  root->transform()->SetPositionAndRotation(position, rotation);

  auto* body = root->AddComponent<engine::Rigidbody>();
  body->set_mass(layout.mass);
  const Vector3 s = layout.bodySize;
  // Moments of a solid box, mass / 12 times the sum of the squares of the two sides across each
  // axis. The default car gets about 2097 for x, 112.5 * (1 + 17.64), 2349 for y and 477 for z.
  body->set_inertiaTensor({layout.mass / 12.0f * (s.y * s.y + s.z * s.z), layout.mass / 12.0f * (s.x * s.x + s.z * s.z),
                           layout.mass / 12.0f * (s.x * s.x + s.y * s.y)});
  body->set_angularDrag(0.05f);
  body->set_drag(0.01f);

  // Every collider carries the car's tag and layer, so a trigger's test sees the car whichever part
  // touches it.
  GameObject* shell = GameObject::Create("Body", root->transform());
  shell->set_tag(layout.tag);
  shell->set_layer(layout.layer);
  auto* box = shell->AddComponent<engine::BoxCollider>();
  box->set_size(s);
  // Half the height is added because a box is placed by its centre: 0.3 + 0.5 = 0.8 puts the
  // underside at 0.3.
  box->set_center({0.0f, layout.bodyClearance + s.y * 0.5f, 0.0f});

  // The wheel centres sit at rest where the springs carry the car's weight.
  const float sag = layout.mass * 9.81f / (4.0f * layout.spring);
  // The mount is above the wheel centre by the travel left at rest: about 0.545 m, with 0.205 m
  // down to a centre at 0.34 m, the wheel radius.
  const float top = layout.wheelRadius + layout.suspensionDistance - sag;
  GameObject* colliders = GameObject::Create("Wheel Colliders", root->transform());
  GameObject* models = GameObject::Create("Wheel Models", root->transform());
  struct Corner {
    const char* name;
    float x, z;
    bool front;
  };
  const float x = layout.track * 0.5f;
  const float z = layout.wheelbase * 0.5f;
  // x is negative on the left and z positive at the front; the defaults give 0.8 and 1.3 m from
  // the middle.
  const Corner corners[4] = {{"WheelFL", -x, z, true}, {"WheelFR", x, z, true}, {"WheelRL", -x, -z, false},
                             {"WheelRR", x, -z, false}};

  GameObject* com = GameObject::Create("COM", root->transform());
  com->transform()->set_localPosition({0.0f, layout.centerOfMassHeight, 0.0f});
  // The marker is a direct child of the root, so its local position is already in the body's
  // space.
  body->set_centerOfMass(com->transform()->localPosition());

  auto* car = root->AddComponent<CarController>();
  car->centerOfMassTransform = com->transform();
  for (const Corner& c : corners) {
    GameObject* wheelObject = GameObject::Create(c.name, colliders->transform());
    wheelObject->set_tag(layout.tag);
    wheelObject->set_layer(layout.layer);
    wheelObject->transform()->set_localPosition({c.x, top, c.z});
    auto* wheel = wheelObject->AddComponent<WheelCollider>();
    wheel->radius = layout.wheelRadius;
    wheel->suspensionDistance = layout.suspensionDistance;
    wheel->spring = layout.spring;
    wheel->damper = layout.damper;
    GameObject* model = GameObject::Create(std::string(c.name) + "_Model", models->transform());
    // The model starts at the resting wheel centre, not at the higher mount, so it just touches
    // the ground.
    model->transform()->set_localPosition({c.x, layout.wheelRadius, c.z});
    CarWheel entry;
    entry.wheelCollider = wheel;
    entry.wheelModel = model;
    // Front wheels steer and the others are marked rear, so each wheel has exactly one of the two
    // flags.
    entry.steered = c.front;
    entry.rear = !c.front;
    car->wheels.push_back(entry);
  }
  root->SetActive(true);
  car->RebuildGears();
  return car;
}

}  // namespace vehicle
