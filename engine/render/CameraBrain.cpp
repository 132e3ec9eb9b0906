/*
 * Each update copies the world pose of the live leaf of the highest-priority enabled virtual
 * camera onto this object, which stays where it is when there is none.
 */
#include "engine/render/CameraBrain.hpp"

#include "engine/render/RenderWorld.hpp"

namespace engine {

CameraBrain::CameraBrain() { RenderWorld::Get().brains.Add(this); }

VirtualCameraBase* CameraBrain::ActiveVirtualCamera() const {
  VirtualCameraBase* best = nullptr;
  RenderWorld::Get().virtualCameras.ForEach([&](VirtualCameraBase* cam) {
    if (!cam->isActiveAndEnabled() || cam->IsDrivenByParent()) return;
    // With >= a tie goes to the camera visited last.
    if (!best || cam->priority >= best->priority) best = cam;
  });
  return best;
}

void CameraBrain::ManualUpdate() {
  ++updateCount_;
  VirtualCameraBase* active = ActiveVirtualCamera();
  if (!active) return;
  const Transform* pose = active->LiveLeaf()->transform();
  transform()->SetPositionAndRotation(pose->position(), pose->rotation());
}

}  // namespace engine
