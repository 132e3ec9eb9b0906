#pragma once
// Keeps a wheel model's brake caliper still while the wheel spins: on the wheel model's root, it
// moves the caliper (the child "CaliperTur" unless set) up to the model's grandparent, which does
// not spin, keeping its pose. The caliper then no longer is the model's child, so destroying the
// component destroys it too.
#include "data/WheelCaliperTurBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class WheelCaliperTur : public WheelCaliperTurBase {
 public:
  engine::Ref<engine::Transform> caliperTur;

  // Without a caliper or a grandparent the model stays as it is.
  void SetWheelCaliperTur() override;

  void OnDestroy() override;
};
