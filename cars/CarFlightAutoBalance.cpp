/*
 * Applies one damping and righting step per physics step to the body that Start finds; without a
 * body isValid stays false and the steps are skipped.
 */
#include "cars/CarFlightAutoBalance.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"

using engine::Vector3;

void CarFlightAutoBalance::OnEnable() { flightStabilizationForceScale = 1.0f; }

void CarFlightAutoBalance::Start() {
  if (!controller) controller = GetComponent<PlayerControllerBase>();
  if (PlayerControllerBase* driver = controller.get()) rigid = driver->GetComponent<engine::Rigidbody>();
  isValid = static_cast<bool>(rigid);
}

void CarFlightAutoBalance::FixedUpdate() {
  if (isValid) BalanceUpdate();
}

void CarFlightAutoBalance::BalanceUpdate() {
  engine::Rigidbody* body = rigid.get();
  PlayerControllerBase* driver = controller.get();
  const vehicle::CarController* car = driver ? driver->carController.get() : nullptr;
  if (!body || !car) return;
  const float dt = engine::Time::deltaTime();
  if (!car->isGrounded()) {
    afterFlightSlipperyTiresTime = 1.0f;
    const Vector3 up = body->rotation() * Vector3::up();
    // A damping of 2 with a 0.02 s step takes 4% of the spin; the clamp stops a large value from
    // reversing it.
    const float damping = engine::Mathf::Clamp01(flightStabilizationDamping * dt);
    Vector3 spin = body->angularVelocity();
    spin.x -= spin.x * damping;
    spin.z -= spin.z * damping;
    body->set_angularVelocity(spin);
    // The cross product's length is the sine of the tilt: 0.5 at 30 degrees, 1 at 90, and 0 again
    // when the car is upside down.
    body->AddTorque(Vector3::Cross(up, Vector3::up()) * body->mass() * flightStabilizationForce *
                    flightStabilizationForceScale);
  }
  // Runs in the air too, so with a 0.02 s step the value reads 0.98 there and runs out about a
  // second after landing.
  afterFlightSlipperyTiresTime = afterFlightSlipperyTiresTime > 0.0f ? afterFlightSlipperyTiresTime - dt : 0.0f;
}
