/*
 * Ties a wheel to the VehicleWorld while it is enabled under a Rigidbody, and reports its contact
 * and pose from stored state. Disabling and destruction both end in Leave, which clears world_ so
 * that a second call removes nothing.
 */
#include "vehicle/WheelCollider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/VehicleWorld.hpp"

namespace vehicle {

using engine::Quaternion;
using engine::Vector3;

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() { Leave(); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const engine::Transform* t = transform();
  const Quaternion axes = t->rotation();
  position = t->position() + axes * Vector3::down() * suspensionLength_;
  // Rightmost applies first: spin about the axle, then steering, then the object's rotation.
  // Swapping the first two would leave the axle unsteered.
  rotation = axes * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
             Quaternion::AngleAxis(spinAngle_ * engine::Mathf::Rad2Deg, Vector3::right());
}

void WheelCollider::OnEnable() {
  engine::Rigidbody* body = GetComponentInParent<engine::Rigidbody>();
  if (!body) return;
  world_ = &VehicleWorld::Current();
  body_ = body;
  // Starts fully extended.
  suspensionLength_ = suspensionDistance;
  world_->AddWheel(this, *body);
}

void WheelCollider::OnDisable() { Leave(); }

void WheelCollider::Leave() {
  if (world_) world_->RemoveWheel(this, body_.get());
  world_ = nullptr;
  body_.reset();
  grounded_ = false;
  hit_ = WheelHit{};
  spinRate_ = 0.0f;
}

}  // namespace vehicle
