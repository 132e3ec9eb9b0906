// The control schemes on the dashboard's play scene: which panel each scheme starts, the switches in
// the settings popup with their stored sensitivities, and the driving-assist sliders.
#include <gtest/gtest.h>

#include <cmath>

#include "cars/GameplaySettingManager.hpp"
#include "engine/core/Find.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "tests/ui/dashboard/DashboardFixture.hpp"
#include "ui/controls/UIChangeControllerButton.hpp"
#include "ui/controls/UIDrivingAssistSlider.hpp"
#include "ui/framework/PopupSettings.hpp"
#include "ui/framework/UIAnim.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/MobileButtons.hpp"

namespace tarmac::test {
namespace {

using vehicle::InputManager;
using vehicle::MobileController;

// Changes the control scheme, either directly through InputManager or by clicking switches in the
// settings popup, and checks the visible panel, the live sensitivities and the stored preferences.
// The last two tests build their own small widgets instead, to reach name clashes, unusable stored
// values and range limits that the regular scene does not offer. Those widgets read their stored
// values as they start or become active, so the preferences must be set before that moment.
class ControlSettingsTest : public DashboardTest {
 protected:
  void OpenSettings() {
    engine::FindObjectOfType<PopupSettings>(true)->anim->Show();
    // Gives the popup a second of frames after Show, before a test checks or clicks its contents.
    Run(1.0f);
  }
  static bool Shown(const char* panel) { return Ui::Find(panel)->activeSelf(); }
};

TEST_F(ControlSettingsTest, EachSchemeStartsItsPanelAndStopsTheOthers) {
  ASSERT_TRUE(Shown("TouchPanel"));
  auto* driver = engine::FindObjectOfType<vehicle::MobileButtons>();
  vehicle::TouchButton* left = driver->leftButton.get();
  // Without this check, the later comparison of the left button could pass with null on both
  // sides.
  ASSERT_NE(left, nullptr);

  InputManager::SetMobileController(MobileController::Gyro);
  EXPECT_TRUE(Shown("TiltPanel"));
  EXPECT_FALSE(Shown("TouchPanel"));
  EXPECT_EQ(driver->leftButton.get(), left) << "the buttons' widgets stay in their slots";

  InputManager::SetMobileController(MobileController::SteeringWheel);
  EXPECT_TRUE(Shown("WheelPanel"));
  EXPECT_FALSE(Shown("TiltPanel"));
  EXPECT_NE(driver->steeringWheel.get(), nullptr);

  InputManager::SetMobileController(MobileController::Joystick);
  EXPECT_TRUE(Shown("WheelPanel")) << "the joystick has no panel";
  // The choice is stored although no panel changed. The default of -1 would show up if the key
  // were missing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mobilecontroller", -1), 3);
}

TEST_F(ControlSettingsTest, ASwitchChoosesItsSchemeAndShowsItsStoredSensitivity) {
  OpenSettings();
  EXPECT_TRUE(Ui::IsVisible("ControlTouchSensitivity"));
  EXPECT_FALSE(Ui::IsVisible("ControlTiltSensitivity")) << "the slider of a switch that is off is hidden";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ControlTouch")) << "written only when the slider moves";

  // The number is a share of the track, not a sensitivity: halfway gives 1.1 on this slider, and
  // the far end gives 2.0 on the tilt slider below.
  Ui::SlideTo("ControlTouchSensitivity", 0.5f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ControlTouch"), 1.1f);
  EXPECT_FLOAT_EQ(InputManager::touchSensitivity(), 1.1f);

  Ui::Click("ControlTilt");
  EXPECT_EQ(InputManager::mobileController(), MobileController::Gyro);
  EXPECT_FALSE(Ui::IsVisible("ControlTouchSensitivity"));
  Ui::SlideTo("ControlTiltSensitivity", 1.0f);
  EXPECT_FLOAT_EQ(InputManager::tiltSensitivity(), 2.0f);
  // Moving the tilt slider leaves the touch value alone, since each switch has its own stored
  // sensitivity.
  EXPECT_FLOAT_EQ(InputManager::touchSensitivity(), 1.1f);

  Ui::Click("ControlTouch");
  EXPECT_FLOAT_EQ(Ui::Find("ControlTouchSensitivity")->GetComponent<engine::ui::Slider>()->value(), 1.1f);
}

// A switch named like another setting stores nothing there; a stored value that is no number is
// read as never stored.
TEST_F(ControlSettingsTest, ASensitivityKeepsClearOfOtherSettingsAndOfUnusableValues) {
  auto makeSwitch = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* slider = engine::GameObject::Create("Slider", go->transform())->AddComponent<engine::ui::Slider>();
    // The maximum is raised before any value is set, so that the 1.5 used below fits. The 0.8 is
    // what a switch keeps when it finds nothing usable in storage.
    slider->set_maxValue(2.0f);
    slider->SetValueWithoutNotify(0.8f);
    auto* change = go->AddComponent<UIChangeControllerButton>();
    change->slider = slider;
    return change;
  };
  UIChangeControllerButton* clashing = makeSwitch("mobilecontroller");
  // The NaN is stored before the switch exists, so the switch meets it on its first read and must
  // stay at 0.8.
  engine::PlayerPrefs::SetFloat("Odd", std::nanf(""));
  UIChangeControllerButton* odd = makeSwitch("Odd");
  Step();
  clashing->slider->set_value(1.5f);
  // The switch shares its name with the key of the chosen scheme. Getting the default -1 back
  // shows that 1.5 was not written as a scheme number.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mobilecontroller", -1), -1);
  EXPECT_FLOAT_EQ(clashing->sliderValue(), 1.5f) << "kept for the run";
  EXPECT_FLOAT_EQ(odd->sliderValue(), 0.8f);
}

TEST_F(ControlSettingsTest, AnAssistSliderSpansItsRangeAndStoresWhatItShows) {
  engine::GameObject* go = engine::GameObject::Create("DriveHelperSlider");
  // The object stays inactive while it is put together, so the helper has its slider and label by
  // the time it is activated.
  go->SetActive(false);
  auto* slider = go->AddComponent<engine::ui::Slider>();
  auto* label = engine::GameObject::Create("Value", go->transform())->AddComponent<engine::ui::TextLabel>();
  auto* helper = go->AddComponent<UIButtonDriverHelper>();
  helper->slider = slider;
  helper->textValue = label;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "the stored 0 lies below the range";
  // The label shows the stored 0, not the low end of the range at which the slider rests.
  EXPECT_EQ(label->text(), "0.00");
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetDrivelper(), 0.0f) << "showing it stores nothing";

  slider->set_value(0.5f);
  // The slider's position is mapped onto the helper's range before it is stored: position 0.5
  // becomes 0.55, and the label shows that result.
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetDrivelper(), 0.55f);
  EXPECT_EQ(label->text(), "0.55");

  GameplaySettingManager::SetDrivelper(3.0f);
  // Switching the object off and on makes the helper read the setting again. The stored 3.0 lies
  // above the range, so the slider stops at its end, 1.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // With equal limits the range has no width, and a plain share would be 0.2 divided by 0. The
  // expected position is 0.
  helper->minValue = helper->maxValue = 0.5f;
  EXPECT_FLOAT_EQ(helper->SliderPosition(0.7f), 0.0f);
}

}  // namespace
}  // namespace tarmac::test
