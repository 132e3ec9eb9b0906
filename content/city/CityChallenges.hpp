#pragma once
// The world challenges of a city layout as scene objects: the jump ramps' take-off volumes, the
// speed cameras, the mini-mission volumes and the garage points, under one group.
#include "content/city/CityLayout.hpp"

namespace engine {
class Transform;
}

class CityChallenges {
 public:
  static constexpr const char* kGroupName = "Challenges";

  static void Build(const CityLayout& city, engine::Transform* parent);
};
