#pragma once
// A plain virtual camera: its own transform is the view; with a look-at target it turns to face it.
#include "engine/render/VirtualCameraBase.hpp"

namespace engine {

class VirtualCamera : public VirtualCameraBase {
 public:
  void UpdateCameraState(float /*deltaSeconds*/) override {
    if (const Transform* target = lookAt.get()) transform()->LookAt(target->position());
  }
};

}  // namespace engine
