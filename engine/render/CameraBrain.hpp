#pragma once
// Sits on a real camera and gives it the pose of the live virtual camera: the enabled top-level
// virtual camera of highest priority, followed down through state-driven cameras. Updates in the
// LateUpdate phase, or only when ManualUpdate is called.
#include "engine/core/Component.hpp"
#include "engine/render/VirtualCameraBase.hpp"

namespace engine {

class CameraBrain : public Behaviour {
 public:
  enum class UpdateMethod { LateUpdate, ManualUpdate };

  CameraBrain();

  // The top-level virtual camera that wins; none without one.
  VirtualCameraBase* ActiveVirtualCamera() const;
  // Copies the live pose to this object's transform now.
  void ManualUpdate();
  int updateCount() const { return updateCount_; }

  UpdateMethod updateMethod = UpdateMethod::LateUpdate;

 private:
  int updateCount_ = 0;
};

}  // namespace engine
