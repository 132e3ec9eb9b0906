#pragma once
// The road finder as the player's car slot sees it: the road point nearest a position, for the
// manual reset. Wired by the composition root (framework/Wiring.hpp); unwired, or with no road
// found, the reset rights the car where it stands.
#include <optional>

#include "engine/math/Vector.hpp"

class RoadPointLink {
 public:
  virtual ~RoadPointLink() = default;
  // The closest point of the navigation area `area` (1 is the road), or none.
  virtual std::optional<engine::Vector3> GetClosestPoint(engine::Vector3 position, int area) = 0;
};
