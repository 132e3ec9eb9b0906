#pragma once
// A designer shape: anchor transforms whose local positions other objects take, index for index.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class ShapeTransform : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> posList;
  std::vector<int> steps;  // designer data with no reader

  int totalPos() const { return static_cast<int>(posList.size()); }

  // Gives each transform of `list` the local position of the anchor at the same index, for the
  // indices both lists have; missing transforms and anchors are skipped.
  ShapeTransform* SetChildPos(const std::vector<engine::Transform*>& list);
};
