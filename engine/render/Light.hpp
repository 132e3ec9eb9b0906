#pragma once
// A light's settings; the game switches lights and changes their intensity and colour.
#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };

class Light : public Behaviour {
 public:
  LightType type = LightType::Point;
  float intensity = 1.0f;
  Color color = Color::white();
  float range = 10.0f;      // metres
  float spotAngle = 30.0f;  // degrees
};

}  // namespace engine
