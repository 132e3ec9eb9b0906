/*
 * Hands a car its control word, or redirects its motion through the rigidbody that CarBody finds
 * for it.
 */
#include "gameplay/level/ControlSetter.hpp"

#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/level/CarBody.hpp"

void ControlSetter::ControlSetting(PlayerControllerBase* car) {
  if (car) car->SetControlSetting(controlSetting, car == GameplayController::PlayerController());
}

void ControlSetter::SetForwardVelocity(PlayerControllerBase* car) {
  engine::Rigidbody* body = CarBody(car);
  if (!body) return;
  // Taken before the velocity is overwritten and over all three axes: a car sliding at (3, 0, 4)
  // leaves at 5 along its nose.
  const float speed = body->velocity().magnitude();
  body->set_angularVelocity(engine::Vector3::zero());
  body->set_velocity(car->carController->transform()->forward().normalized() * speed);
}
