#pragma once
// Lets a designer event move the camera rig at once: the rig's brain updates by hand when told.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/CameraBrain.hpp"

class CameraUpdate : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CameraBrain> brain;

  // Nothing without a brain.
  void UpdateCamera() {
    if (engine::CameraBrain* b = brain.get()) b->ManualUpdate();
  }
};
