#pragma once
// The physics props of a city as scene objects under one group, with each prop's level set-up run
// as it is built: barrels with their explosive areas and the contact that sets them off, breakable
// stacks (their pieces set up, an intact look whose contact breaks them), cones that wake when a car
// comes near, fences whose posts wake together, platforms that carry a car from one end of their run
// to the other, and spawners that drop crates on their schedule.
#include "content/city/CityProps.hpp"

namespace engine {
class Transform;
}

class CityPropsBuilder {
 public:
  static constexpr const char* kGroupName = "Props";
  static constexpr const char* kCratePath = "City/Crate";  // the template the spawners copy

  static void Build(const CityProps& props, engine::Transform* parent);
};
