/*
 * Places the camera from the target car's pose in LateUpdate, reading the orbit from the shared
 * controls record. The orbit angles carry over between frames and are updated before the camera
 * mode is looked at, so they keep turning or decaying in the hood view too.
 */
#include "vehicle/ChaseCamera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The orbit drifts back behind the car at this share per second once the input stops.
constexpr float kOrbitReturn = 2.0f;
// Below this speed (km/h, backwards) the automatic reverse view looks back.
constexpr float kReverseViewSpeed = -5.0f;

}  // namespace

CarController* ChaseCamera::currentTarget() const {
  if (CarController* car = target.get()) return car;
  return VehiclePackage::activePlayerVehicle();
}

void ChaseCamera::LateUpdate() {
  const CarController* car = currentTarget();
  if (!car) return;
  const engine::Transform* t = car->transform();
  const CarInputs& record = *InputManager::inputs();
  const float dt = engine::Time::deltaTime();
  if (record.orbitX != 0.0f || record.orbitY != 0.0f) {
    // Wraps into -180..180, so 170 plus 20 becomes -170 and the later return to zero takes the
    // short way round.
    orbitX_ = Mathf::Repeat(orbitX_ + record.orbitX + 180.0f, 360.0f) - 180.0f;
    orbitY_ = Mathf::Clamp(orbitY_ + record.orbitY, -10.0f, 60.0f);
  } else {
    // The clamp stops a frame longer than half a second from flipping the orbit's sign.
    const float keep = Mathf::Clamp01(1.0f - kOrbitReturn * dt);
    orbitX_ *= keep;
    orbitY_ *= keep;
  }

  if (VehiclePackage::cameraMode() == 1) {
    transform()->SetPositionAndRotation(t->TransformPoint({0.0f, 1.2f, 0.4f}), t->rotation());
    return;
  }
  const Vector3 f = t->forward();
  // A car pointing straight up or down has no heading on the ground, so yaw falls back to 0.
  float yaw = (f.x * f.x + f.z * f.z) > 1e-8f ? Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg : 0.0f;
  if (useAutoReverse && car->speed() < kReverseViewSpeed) yaw += 180.0f;
  const Quaternion view = Quaternion::Euler(orbitY_, yaw + orbitX_, 0.0f);
  const Vector3 focus = t->position() + Vector3(0.0f, height * 0.5f, 0.0f);
  // With no orbit and height 2 the focus is 1 m above the car and the eye 2 m, looking slightly
  // down.
  const Vector3 eye = focus - view * Vector3::forward() * distance + Vector3(0.0f, height * 0.5f, 0.0f);
  transform()->SetPositionAndRotation(eye, Quaternion::LookRotation(focus - eye));
}

}  // namespace vehicle
