#pragma once
// A progress bar standing in the world: a background sprite `sliderSize` wide and a slider sprite
// inset by `sliderMargin`, whose width follows the value (0..1).
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SpriteRenderer;
}

class ProcessBar3D : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::SpriteRenderer> background;  // its own sprite when unset
  engine::Ref<engine::SpriteRenderer> slider;      // the first child's sprite when unset
  float sliderSize = 5.0f;                         // world units
  float sliderMargin = 0.2f;                       // world units

  float Value() const { return _value; }
  // The slider's width becomes value × (sliderSize − sliderMargin); its height is kept.
  void set_Value(float value);

  // Lays the two sprites out from the sizes and redraws the value; content runs it after setting
  // the bar up.
  void OnValidate();

 private:
  float _value = 0.0f;
};
