#pragma once
// A virtual camera that shows one of its child virtual cameras, chosen by the current state of an
// animator: the first instruction naming that state whose camera is enabled, else the first
// enabled child.
#include <string>
#include <vector>

#include "engine/render/Animator.hpp"
#include "engine/render/VirtualCameraBase.hpp"

namespace engine {

class StateDrivenCamera : public VirtualCameraBase {
 public:
  struct Instruction {
    std::string state;
    Ref<VirtualCameraBase> camera;
  };

  // Enabled virtual cameras on the direct children, in sibling order.
  std::vector<VirtualCameraBase*> ChildCameras() const;
  // None without an enabled child.
  VirtualCameraBase* LiveChild() const;
  VirtualCameraBase* LiveLeaf() override;

  Ref<Animator> animatedTarget;
  std::vector<Instruction> instructions;
};

}  // namespace engine
