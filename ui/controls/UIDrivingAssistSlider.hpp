#pragma once
// The driving-assist sliders of the control settings: the slider's 0..1 covers the setting's range
// minValue..maxValue, the label shows the setting, and each move stores it. The player's car reads
// the settings when it is placed, so a change applies to the next placed car. Also the raw touch
// sensitivity slider, which sets the package's sensitivity and stores nothing.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Slider;
class TextBase;
}  // namespace engine::ui

class UIDrivingAssistSlider : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::TextBase> textValue;  // optional
  float minValue = 0.1f;
  float maxValue = 1.0f;

  // Where a setting value sits on the slider, 0..1 (0 when the limits are equal).
  float SliderPosition(float value) const;
  // The setting value of a slider position.
  float ValueAt(float position) const;

  void Awake() override;
  void OnEnable() override;

 protected:
  virtual float Stored() const = 0;
  virtual void Store(float value) const = 0;

 private:
  void OnSliderChanged(float position);
  void ShowValue(float value);
};

class UIButtonLinearVerlocity : public UIDrivingAssistSlider {
 protected:
  float Stored() const override;
  void Store(float value) const override;
};

class UIButtonAngularVerlocity : public UIDrivingAssistSlider {
 protected:
  float Stored() const override;
  void Store(float value) const override;
};

class UIButtonDriverHelper : public UIDrivingAssistSlider {
 protected:
  float Stored() const override;
  void Store(float value) const override;
};

class UIButtonSentivityComponent : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Slider> slider;  // its own, taken when created
  void Awake() override;
};
