#pragma once
// The car modifiers of a city layout as scene objects under one group: each a trigger volume with
// its level object and the contact that hands it the passing car.
#include "content/city/CityLayout.hpp"

namespace engine {
class Transform;
}

class CityModifiers {
 public:
  static constexpr const char* kGroupName = "Modifiers";

  static void Build(const CityLayout& city, engine::Transform* parent);
};
