/*
 * Leaves its parent only if a target is set, and destroys its own object once none is.
 */
#include "cars/ShadowProjector.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"

void ShadowProjector::Start() {
  if (target) transform()->SetParent(nullptr);
}

void ShadowProjector::LateUpdate() {
  if (!target) engine::Destroy(gameObject());
}
