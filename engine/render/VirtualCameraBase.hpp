#pragma once
// Base of the camera rig's virtual cameras: a pose that a camera brain copies to the real camera
// when this virtual camera is the live one. Higher priority wins among the enabled top-level
// virtual cameras (those not driven by a state-driven camera); a tie goes to the later one.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class VirtualCameraBase : public Behaviour {
 public:
  // Moves the virtual camera for this frame; the render world calls it in the LateUpdate phase.
  virtual void UpdateCameraState(float deltaSeconds) { (void)deltaSeconds; }
  // The camera whose pose this one shows: itself, or for a state-driven camera its live child's.
  virtual VirtualCameraBase* LiveLeaf() { return this; }
  // True when a state-driven camera above this one picks it.
  bool IsDrivenByParent() const;

  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;

 protected:
  VirtualCameraBase();
};

}  // namespace engine
