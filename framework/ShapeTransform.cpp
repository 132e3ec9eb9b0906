/*
 * Copies anchor local positions onto a caller's transforms once per call, so an anchor moved later
 * has no effect until the next call.
 */
#include "framework/ShapeTransform.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

ShapeTransform* ShapeTransform::SetChildPos(const std::vector<engine::Transform*>& list) {
  const std::size_t count = std::min(list.size(), posList.size());
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Transform* anchor = posList[i].get();
    if (list[i] && anchor) list[i]->set_localPosition(anchor->localPosition());
  }
  return this;
}
