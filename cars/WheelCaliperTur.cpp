/*
 * Reparents the caliper only when both levels above the model exist; OnDestroy uses the stored
 * reference, since a search below the model would no longer find it.
 */
#include "cars/WheelCaliperTur.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

void WheelCaliperTur::SetWheelCaliperTur() {
  if (!caliperTur) caliperTur = transform()->Find("CaliperTur");
  engine::Transform* caliper = caliperTur.get();
  engine::Transform* parent = transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  if (caliper && grandparent) caliper->SetParent(grandparent);
}

void WheelCaliperTur::OnDestroy() {
  if (engine::Transform* caliper = caliperTur.get()) engine::Destroy(caliper->gameObject());
}
