#pragma once
// The level panel's speed gauge: a filled image at speed over top speed, and the speed as a number.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
class TextBase;
}  // namespace engine::ui

class UISpeedInfo : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> speedImage;
  engine::Ref<engine::ui::TextBase> speedValue;

  float speed() const { return _speed; }
  // Redraws the gauge when the speed changes.
  void set_speed(float value);
  float speedMax() const { return _speedMax; }
  void set_speedMax(float value) { _speedMax = value; }

 private:
  float _speed = 0.0f;
  float _speedMax = 0.0f;
};
