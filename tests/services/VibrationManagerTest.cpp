// Haptic impacts: the switch and its stored setting, the spacing on game time, and what the
// haptics stand-in records.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/SettingsKeys.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "sdk/Haptics.hpp"
#include "services/VibrationManager.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::HapticType;

// The fixture for every haptics test here. StartService is called only where impacts are tested,
// because the switch and the presets are also exercised with no service running. After it, an
// impact that doesn't play was held back by the switch, the spacing or its own power, not by the
// start.
class VibrationManagerTest : public ServicesTest {
 protected:
  // The service started, then far enough past its start that the first impact is accepted.
  VibrationManager* StartService() {
    auto* service = engine::GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
    Step();
    Step(1, 0.5f);
    return service;
  }
  static const std::vector<HapticType>& played() { return sdk::Haptics::played(); }
};

// One row of the spacing table. Waits run from the previous call, not from the start, so {0, 0.05,
// 0.1} puts the calls at 0, 0.05 and 0.15 s. Only impacts that should be recorded appear in
// `expected`, so refused calls show up as missing entries.
struct SpacingCase {
  const char* name;
  std::vector<std::pair<float, int>> calls;  // game seconds waited before each call, its power
  std::vector<HapticType> expected;
  friend void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }
};

class VibrationSpacing : public VibrationManagerTest, public ::testing::WithParamInterface<SpacingCase> {};

// In AThirdAfterTheSpacingPlays the call at 0.05 s is refused and the one at 0.15 s plays. In the
// invalid power row, 5 plays nothing yet still blocks the valid call 0.05 s later, while power 0
// leaves that call free to play.
TEST_P(VibrationSpacing, AcceptsOneImpactPerTenthOfASecond) {
  StartService();
  for (const auto& [wait, power] : GetParam().calls) {
    // A wait of zero steps no frame, so the call falls in the frame StartService ended on.
    if (wait > 0.0f) Step(1, wait);
    VibrationManager::Vibrate(power);
  }
  EXPECT_EQ(played(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, VibrationSpacing,
    ::testing::Values(
        SpacingCase{"TwoWithinTheSpacingGiveOne", {{0.0f, 2}, {0.05f, 2}}, {HapticType::MediumImpact}},
        SpacingCase{"AThirdAfterTheSpacingPlays",
                    {{0.0f, 2}, {0.05f, 2}, {0.1f, 2}},
                    {HapticType::MediumImpact, HapticType::MediumImpact}},
        SpacingCase{"PowersMapToPresets",
                    {{0.0f, 1}, {0.2f, 2}, {0.2f, 3}},
                    {HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact}},
        SpacingCase{"AnInvalidPowerPlaysNothingButTakesTheSlot", {{0.0f, 5}, {0.05f, 1}}, {}},
        SpacingCase{"PowerZeroTakesNoSlot", {{0.0f, 0}, {0.05f, 1}}, {HapticType::LightImpact}}),
    [](const auto& row) { return std::string(row.param.name); });

// Thirty frames are 0.5 s of real time, so spacing kept on real time would accept the second call
// and record three impacts instead of two.
TEST_F(VibrationManagerTest, TheSpacingIsGameTimeSoSlowMotionStretchesIt) {
  StartService();
  engine::Time::set_timeScale(0.1f);
  VibrationManager::Vibrate(1);
  Step(30);  // 0.05 s of game time
  VibrationManager::Vibrate(1);
  Step(36);  // 0.11 s since the first
  VibrationManager::Vibrate(1);
  EXPECT_EQ(played(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::LightImpact}));
}

// The default is read before any service exists. The -1 fallback differs from both stored values,
// so a setting that was never written can't pass for off.
TEST_F(VibrationManagerTest, SwitchedOffNothingVibratesAndTheSwitchIsStored) {
  EXPECT_EQ(VibrationManager::IsOn(), 1) << "on by default";
  StartService();
  VibrationManager::SetIsOn(false);
  VibrationManager::Vibrate(3);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(SettingsKeys::VIBRATION.name), -1), 0);
}

TEST_F(VibrationManagerTest, TheStoredSwitchIsReadOnFirstUse) {
  engine::PlayerPrefs::SetInt(std::string(SettingsKeys::VIBRATION.name), 0);
  StartService();
  VibrationManager::Vibrate(1);
  EXPECT_TRUE(played().empty());
}

// CheckIsOn copies the stored state into the toggle silently; only the later change through the
// toggle plays Success, exactly once.
TEST_F(VibrationManagerTest, TheSettingsToggleShowsTheStateStoresChangesAndGivesFeedback) {
  engine::PlayerPrefs::SetInt(std::string(SettingsKeys::VIBRATION.name), 0);
  VibrationManager* service = StartService();
  service->vibrationsToggle = engine::GameObject::Create("Toggle")->AddComponent<engine::ui::Toggle>();
  VibrationManager::CheckIsOn();
  EXPECT_FALSE(service->vibrationsToggle->isOn());
  EXPECT_TRUE(played().empty()) << "showing the state is no change";

  service->vibrationsToggle->set_isOn(true);
  EXPECT_EQ(VibrationManager::IsOn(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(SettingsKeys::VIBRATION.name), -1), 1);
  EXPECT_EQ(played(), std::vector<HapticType>{HapticType::Success});
}

// Three calls in one frame with no service all play, so presets skip the spacing too.
TEST_F(VibrationManagerTest, PresetsPlayAtOnceWhateverTheSwitch) {
  VibrationManager::SetIsOn(false);
  VibrationManager::TriggerSelection();
  VibrationManager::TriggerVibrate();
  VibrationManager::TriggerDefault();
  EXPECT_EQ(played(), (std::vector<HapticType>{HapticType::Selection, HapticType::Success, HapticType::DeviceVibrate}));
}

}  // namespace
}  // namespace tarmac::test
