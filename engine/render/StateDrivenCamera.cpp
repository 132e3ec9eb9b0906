/*
 * Chooses the live child camera anew on each call from the animator's current state, storing no
 * choice between calls.
 */
#include "engine/render/StateDrivenCamera.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

std::vector<VirtualCameraBase*> StateDrivenCamera::ChildCameras() const {
  std::vector<VirtualCameraBase*> out;
  for (const auto& child : gameObject()->children())
    if (auto* cam = child->GetComponent<VirtualCameraBase>(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
  return out;
}

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
  if (const Animator* animator = animatedTarget.get()) {
    const std::string& state = animator->currentState();
    // A matching instruction whose camera is gone or disabled is passed over, so a later one for
    // the same state can win before the children are tried.
    for (const Instruction& i : instructions)
      if (i.state == state)
        if (VirtualCameraBase* cam = i.camera.get(); cam && cam->isActiveAndEnabled()) return cam;
  }
  for (const auto& child : gameObject()->children())
    if (auto* cam = child->GetComponent<VirtualCameraBase>(); cam && cam->isActiveAndEnabled()) return cam;
  return nullptr;
}

VirtualCameraBase* StateDrivenCamera::LiveLeaf() {
  VirtualCameraBase* child = LiveChild();
  // Descends through nested cameras; without a live child this camera is itself the leaf.
  return child ? child->LiveLeaf() : this;
}

}  // namespace engine
