/*
 * Swaps a car between two sets of wheel colliders. Start puts it in the inactive state, the
 * trigger callbacks flip it through SetActivePhysic, and LateUpdate poses the models only while
 * the flag left by that method is set.
 */
#include "cars/ParkingCarHelper.hpp"

#include <algorithm>

#include "engine/physics/Collider.hpp"

void ParkingCarHelper::SetActivePhysic(bool active) {
  for (const engine::Ref<vehicle::WheelCollider>& wheel : wheelColliders)
    if (wheel) wheel->set_enabled(active);
  for (const engine::Ref<engine::MeshCollider>& mesh : wheelMeshs)
    if (mesh) mesh->set_enabled(!active);
  isInteractive = active;
}

void ParkingCarHelper::Start() { SetActivePhysic(false); }

void ParkingCarHelper::LateUpdate() {
  if (!isInteractive) return;
  // Wheels and models are paired by index: with four colliders and three models, only the first
  // three pairs are posed.
  const std::size_t count = std::min(wheelColliders.size(), wheelTransforms.size());
  for (std::size_t i = 0; i < count; ++i) {
    vehicle::WheelCollider* wheel = wheelColliders[i].get();
    engine::Transform* model = wheelTransforms[i].get();
    if (!wheel || !model) continue;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    model->SetPositionAndRotation(position, rotation);
  }
}

void ParkingCarHelper::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag(playerTag)) SetActivePhysic(true);
}

void ParkingCarHelper::OnTriggerExit(engine::Collider* other) {
  if (other && other->CompareTag(playerTag)) SetActivePhysic(false);
}
