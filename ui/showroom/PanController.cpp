/*
 * Update polls the touch area each frame, turns the pending movement into a speed and passes it to
 * the showroom camera controller, which owns the camera and the vehicle position. The speed, the
 * active flag and the stop flag carry over between frames.
 */
#include "ui/showroom/PanController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "ui/showroom/PanTouchArea.hpp"
#include "ui/showroom/ShowRoomCameraController.hpp"

namespace {

// Pointer movement over the movement of one unit; an axis without a unit gives nothing.
float Gain(float delta, float unit) { return unit != 0.0f ? delta / unit : 0.0f; }

}  // namespace

engine::Transform* PanController::panObject() const { return ShowRoomCameraController::vehiclePos(); }
engine::Vector3 PanController::originAngle() const { return ShowRoomCameraController::originAngle(); }
engine::VirtualCamera* PanController::vCamera() const { return ShowRoomCameraController::liveCamera(); }

void PanController::Awake() {
  if (!touchArea) touchArea = engine::Ref<PanTouchArea>(gameObject()->GetComponentInChildren<PanTouchArea>(true));
}

void PanController::set_panActive(bool value) {
  // Update asks for the free look on every frame with movement, so repeats must not switch the
  // view again.
  if (value == panActive_) return;
  panActive_ = value;
  if (value)
    ShowRoomCameraController::FreeLook();
  else
    ShowRoomCameraController::ViewCar();
}

void PanController::Update() {
  PanTouchArea* area = touchArea.get();
  if (!area || !panObject()) return;
  if (!area->isPress) {
    // The flag starts false, so one stop is also sent before the first press.
    if (isResetInput_) return;
    currentSpeed = engine::Vector2::zero();
    ShowRoomCameraController::UpdatePan(currentSpeed);
    isResetInput_ = true;
    return;
  }
  isResetInput_ = false;
  // A drag of 50 pixels with a unit of 100 and a speed of 30 adds 15.
  currentSpeed.x += Gain(area->delta.x, maxDelta.x) * speed;
  currentSpeed.y += Gain(area->delta.y, maxDelta.y) * speed;
  if (currentSpeed.sqrMagnitude() > 0.0f) {
    set_panActive(true);
    ShowRoomCameraController::UpdatePan(currentSpeed);
  }
  // The touch area writes a movement only on a drag event; left in place, it would be added again
  // on every frame the finger rests.
  area->delta = engine::Vector2::zero();
  // At 60 frames per second and a speed of 30 the product is 2.5, clamped to 1, so nothing carries
  // over. A speed of 3 gives 0.25 and keeps three quarters; without the clamp the speed could
  // change sign.
  const float t = std::clamp(engine::Time::deltaTime() * speed * kDecayRate, 0.0f, 1.0f);
  currentSpeed = currentSpeed * (1.0f - t);
}
