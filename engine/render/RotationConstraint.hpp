#pragma once
// Gives its object the weighted blend of its sources' rotations, then an offset rotation.
#include "engine/render/Constraint.hpp"

namespace engine {

class RotationConstraint : public Constraint {
 public:
  void Apply() override;

  Vector3 rotationOffset;
  Vector3 rotationAtRest;
};

}  // namespace engine
