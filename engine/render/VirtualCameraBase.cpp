/*
 * Adds each virtual camera to the render world's list on construction and searches its ancestors
 * for a state-driven camera.
 */
#include "engine/render/VirtualCameraBase.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/StateDrivenCamera.hpp"

namespace engine {

VirtualCameraBase::VirtualCameraBase() { RenderWorld::Get().virtualCameras.Add(this); }

bool VirtualCameraBase::IsDrivenByParent() const {
  // Starts at the parent, so a camera's own object doesn't count.
  for (const GameObject* go = gameObject()->parent(); go; go = go->parent())
    if (go->GetComponent<StateDrivenCamera>()) return true;
  return false;
}

}  // namespace engine
