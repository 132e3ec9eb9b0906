#pragma once
// Moves and turns its object as if it were a child of its sources: each source contributes its
// world pose with that source's translation and rotation offsets, blended by weight.
#include <vector>

#include "engine/render/Constraint.hpp"

namespace engine {

class ParentConstraint : public Constraint {
 public:
  void Apply() override;

  // Offsets by source index, in the source's local space; missing entries are zero.
  Vector3 GetTranslationOffset(int index) const;
  void SetTranslationOffset(int index, Vector3 offset);
  Vector3 GetRotationOffset(int index) const;
  void SetRotationOffset(int index, Vector3 offset);

  Vector3 translationAtRest;
  Vector3 rotationAtRest;

 private:
  std::vector<Vector3> translationOffsets_;
  std::vector<Vector3> rotationOffsets_;
};

}  // namespace engine
