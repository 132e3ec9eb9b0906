#pragma once
// Turns its object's forward axis toward the weighted centre of its sources, with a roll about
// that axis and an offset rotation; world up, or the up axis of `worldUpObject` when used.
#include "engine/render/Constraint.hpp"

namespace engine {

class LookAtConstraint : public Constraint {
 public:
  void Apply() override;

  float roll = 0.0f;  // degrees
  Vector3 rotationOffset;
  Vector3 rotationAtRest;
  bool useUpObject = false;
  Ref<Transform> worldUpObject;
};

}  // namespace engine
