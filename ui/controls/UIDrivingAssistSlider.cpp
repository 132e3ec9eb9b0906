/*
 * Maps a slider position to a driving setting and back. The base class does the arithmetic, the
 * label and the slider events, while each subclass supplies Stored and Store for one
 * GameplaySettingManager value. OnEnable goes from setting to slider, and OnSliderChanged goes
 * from slider to setting. The touch sensitivity slider at the end stands apart and passes its
 * value straight to the input package.
 */
#include "ui/controls/UIDrivingAssistSlider.hpp"

#include "cars/GameplaySettingManager.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextBase.hpp"
#include "vehicle/InputManager.hpp"

// With limits 0.1 and 1.0 a setting of 0.55 sits at 0.45 / 0.9 = 0.5, and a setting of 2 is held
// at 1. Equal limits would divide by zero, hence the early return.
float UIDrivingAssistSlider::SliderPosition(float value) const {
  if (maxValue == minValue) return 0.0f;
  return engine::Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

// The inverse within the limits: position 0.5 gives 0.1 + 0.5 * 0.9 = 0.55.
float UIDrivingAssistSlider::ValueAt(float position) const {
  return minValue + engine::Mathf::Clamp01(position) * (maxValue - minValue);
}

void UIDrivingAssistSlider::Awake() {
  if (engine::ui::Slider* s = slider.get()) s->onValueChanged.Bind(this, &UIDrivingAssistSlider::OnSliderChanged);
}

// Showing the stored value does not store it: a value outside the range stays as it is until the
// player moves the slider.
void UIDrivingAssistSlider::OnEnable() {
  const float value = Stored();
  // Notifying here would run OnSliderChanged and store the clamped value over the original.
  if (engine::ui::Slider* s = slider.get()) s->SetValueWithoutNotify(SliderPosition(value));
  ShowValue(value);
}

void UIDrivingAssistSlider::OnSliderChanged(float position) {
  const float value = ValueAt(position);
  Store(value);
  ShowValue(value);
}

void UIDrivingAssistSlider::ShowValue(float value) {
  // Two decimals are shown, so 1 reads "1.00".
  if (engine::ui::TextBase* label = textValue.get()) label->set_text(engine::text::ToString(value, "#0.00"));
}

float UIButtonLinearVerlocity::Stored() const { return GameplaySettingManager::GetUILinearVerlocity(); }
void UIButtonLinearVerlocity::Store(float value) const { GameplaySettingManager::SetUILinearVerlocity(value); }
float UIButtonAngularVerlocity::Stored() const { return GameplaySettingManager::GetUIAngularVerlocity(); }
void UIButtonAngularVerlocity::Store(float value) const { GameplaySettingManager::SetUIAngularVerlocity(value); }
float UIButtonDriverHelper::Stored() const { return GameplaySettingManager::GetDrivelper(); }
void UIButtonDriverHelper::Store(float value) const { GameplaySettingManager::SetDrivelper(value); }

// No range is applied: the slider's own limits are the sensitivity's limits.
void UIButtonSentivityComponent::Awake() {
  if (!slider) slider = GetComponent<engine::ui::Slider>();
  if (engine::ui::Slider* s = slider.get())
    s->onValueChanged.Bind([](float value) { vehicle::InputManager::set_touchSensitivity(value); }, this);
}
