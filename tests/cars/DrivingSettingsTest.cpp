// The driving settings: the stored behaviour index within the package's behaviours (whatever the
// stored sign), its application when the manager starts or the data loads, surviving a restart,
// and the control style switcher.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cars/GameplayInputController.hpp"
#include "cars/GameplaySettingManager.hpp"
#include "data/GameConfig.hpp"
#include "framework/GameSettings.hpp"
#include "tests/data/HubFixture.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

using vehicle::VehiclePackage;

// The list lives in the package's shared settings, and its length is the divisor when an index is
// wrapped. The count must not be negative, since the cast would turn it into a huge size.
void ListBehaviors(int count) { VehiclePackage::settings().behaviorTypes.resize(static_cast<std::size_t>(count)); }

// Adding the component does not apply the stored mode yet; that waits for the next Step or a data
// load. The tests use this gap to choose which of the two comes first.
GameplaySettingManager* CreateManager() {
  return engine::GameObject::Create("Settings")->AddComponent<GameplaySettingManager>();
}

struct DriveModeCase {
  const char* name;
  std::optional<int> configIndex;  // none: no configuration loaded
  std::optional<int> stored;       // none: never written
  int behaviors;
  int expected;
};

class DriveMode : public HubTest, public ::testing::WithParamInterface<DriveModeCase> {};

TEST_P(DriveMode, IsTheStoredIndexWithinTheBehaviors) {
  const DriveModeCase& c = GetParam();
  if (c.configIndex) {
    LoadedHub();
    DataManager::GameConfig()->set_behaviorTypeIndex(*c.configIndex);
  }
  if (c.stored) GameSettings::Set(GameplaySettingManager::KEY_DRIVEMODE, *c.stored);
  ListBehaviors(c.behaviors);
  EXPECT_EQ(GameplaySettingManager::GetDriveMode(), c.expected);
}

// Worked by hand: 5 over 3 leaves 2, the fallback 1000 over 3 leaves 1, and the stored 7 over 4
// leaves 3. Negatives wrap upwards, so -1 over 3 is 2 and -7 over 4 is -7 + 8 = 1, where the C++
// remainder would give -1 and -3. With no behaviours there is nothing to divide by, and the value
// comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Settings, DriveMode,
    ::testing::Values(DriveModeCase{"ConfiguredFiveOfThree", 5, std::nullopt, 3, 2},
                      DriveModeCase{"NoConfigurationOfThree", std::nullopt, std::nullopt, 3, 1},
                      DriveModeCase{"NoBehaviorsGiveTheValue", std::nullopt, std::nullopt, 0, 1000},
                      DriveModeCase{"StoredOverConfigured", 5, 7, 4, 3},
                      DriveModeCase{"NegativeStoredWrapsUp", std::nullopt, -1, 3, 2},
                      DriveModeCase{"NegativeFarBelow", std::nullopt, -7, 4, 1}),
    [](const auto& row) { return std::string(row.param.name); });

class DrivingSettings : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // Reads the selection inside the event, so a recorded value also shows that the behaviour was
    // selected before OnLoaded was raised.
    GameplaySettingManager::OnLoaded().Add(this, [this] { applied.push_back(VehiclePackage::selectedBehavior()); });
  }
  std::vector<int> applied;  // the selected behaviour at each OnLoaded
};

TEST_F(DrivingSettings, SetDriveModeStoresSelectsAndReturnsTheWrappedIndex) {
  // -2 + 4 gives 2, and it is this wrapped result that gets stored, not the -2 passed in.
  EXPECT_EQ(GameplaySettingManager::SetDriveMode(-2), 2);  // four behaviours by default
  EXPECT_EQ(VehiclePackage::selectedBehavior(), 2);
  EXPECT_EQ(GameSettings::Get(GameplaySettingManager::KEY_DRIVEMODE, -1), 2);
  // With an empty list 9 cannot be wrapped, so it is both returned and stored as given.
  ListBehaviors(0);
  EXPECT_EQ(GameplaySettingManager::SetDriveMode(9), 9);
  EXPECT_EQ(GameSettings::Get(GameplaySettingManager::KEY_DRIVEMODE, -1), 9);
}

TEST_F(DrivingSettings, AppliedAtStartAndAgainAtEveryLoad) {
  LoadedHub();
  GameSettings::Set(GameplaySettingManager::KEY_DRIVEMODE, 3);
  // Created after the hub has loaded, so the first application has to come from the manager's own
  // start in Step.
  GameplaySettingManager* manager = CreateManager();
  EXPECT_TRUE(applied.empty());
  Step();
  EXPECT_TRUE(manager->isInit);
  EXPECT_EQ(applied, (std::vector<int>{3}));

  GameSettings::Set(GameplaySettingManager::KEY_DRIVEMODE, 1);
  DataManager::OnLoaded().Invoke();
  EXPECT_EQ(applied, (std::vector<int>{3, 1}));
  engine::Destroy(manager->gameObject());
  // The frame completes the destruction, after which the load event must no longer reach the
  // manager.
  Step();
  DataManager::OnLoaded().Invoke();
  EXPECT_EQ(applied.size(), 2u) << "a destroyed manager applies nothing";
}

TEST_F(DrivingSettings, ALoadBeforeTheStartMakesTheStartApplyNothing) {
  GameSettings::Set(GameplaySettingManager::KEY_DRIVEMODE, 1);
  GameplaySettingManager* manager = CreateManager();
  // The load arrives before the manager has started, applies the mode and sets isInit. The start
  // in the next frame must not apply it a second time, so a single entry is expected.
  DataManager::OnLoaded().Invoke();
  EXPECT_TRUE(manager->isInit);
  Step();
  EXPECT_EQ(applied, (std::vector<int>{1}));
}

TEST_F(DrivingSettings, SurviveARestart) {
  GameplaySettingManager::SetUILinearVerlocity(0.4f);
  GameplaySettingManager::SetUIAngularVerlocity(0.6f);
  GameplaySettingManager::SetDrivelper(0.3f);
  GameplaySettingManager::SetDriveMode(2);
  runtime->Quit();

  Relaunch();
  WireGame();
  LoadedHub();
  // The stored index becomes the selected behaviour when a manager starts, so the new run needs
  // one, and a frame, before the check.
  CreateManager();
  Step();
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetUILinearVerlocity(), 0.4f);
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetUIAngularVerlocity(), 0.6f);
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetDrivelper(), 0.3f);
  EXPECT_EQ(VehiclePackage::selectedBehavior(), 2) << "the stored behaviour is applied at start";
}

TEST_F(DrivingSettings, NeverWrittenSettingsReadTheirDefaults) {
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetUILinearVerlocity(), 0.85f);
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetUIAngularVerlocity(), 0.85f);
  EXPECT_FLOAT_EQ(GameplaySettingManager::GetDrivelper(), 0.0f);
}

// A control layout that records what the switcher hands it.
struct FakeLayout : ICarUIController {
  bool accelerating = false;
  // The three slots are handles to event objects. Tests compare them by address, or invoke one, to
  // show that the layout was given the switcher's own events and not copies.
  DirectionSlot direction;
  BoolSlot brake;
  PlainSlot booster;
  bool isAcceleration() const override { return accelerating; }
  void set_isAcceleration(bool on) override { accelerating = on; }
  DirectionSlot OnDirectionUpdate() const override { return direction; }
  void set_OnDirectionUpdate(DirectionSlot slot) override { direction = std::move(slot); }
  BoolSlot OnBrakeEvent() const override { return brake; }
  void set_OnBrakeEvent(BoolSlot slot) override { brake = std::move(slot); }
  PlainSlot BoosterActive() const override { return booster; }
  void set_BoosterActive(PlainSlot slot) override { booster = std::move(slot); }
};

class ControlStyle : public HubTest {
 protected:
  using Style = GameplayInputController::ControlStyle;

  // Layout 0 without a controller, layout 1 with one that holds the throttle.
  void SetUp() override {
    HubTest::SetUp();
    switcher = engine::GameObject::Create("Input")->AddComponent<GameplayInputController>();
    // Position in the list decides the style: Type2 shows index 1, and Type3 would need an index 2
    // that is not there.
    for (int i = 0; i < 2; ++i)
      switcher->carUIControllers.emplace_back(engine::GameObject::Create("Layout" + std::to_string(i)));
    layout = switcher->carUIControllers[1]->AddComponent<FakeLayout>();
    layout->accelerating = true;
    // Bound before any switch, because switching passes on the throttle state the layout already
    // holds.
    switcher->OnAccelerationEvent->Bind([this](bool on) { accelerations.push_back(on); });
  }
  bool Shown(int i) const { return switcher->carUIControllers[static_cast<std::size_t>(i)]->activeSelf(); }

  GameplayInputController* switcher = nullptr;
  FakeLayout* layout = nullptr;
  std::vector<bool> accelerations;
};

TEST_F(ControlStyle, TheChosenLayoutShowsAndRaisesTheSwitchersEvents) {
  EXPECT_EQ(GameplayInputController::instance(), switcher);
  GameplayInputController::SwitchStyle(Style::Type2);
  EXPECT_EQ(switcher->style, Style::Type2);
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(switcher->currentController.get(), layout);
  EXPECT_EQ(accelerations, (std::vector<bool>{true}));

  int boosts = 0;
  GameplayInputController::BoosterActiveEvent()->Bind([&boosts] { ++boosts; });
  // The handler was bound after the switch and is still reached, since the layout holds the event
  // itself and not a set of handlers taken earlier.
  layout->booster->Invoke();
  EXPECT_EQ(boosts, 1);
  EXPECT_EQ(layout->direction.get(), GameplayInputController::GetOnDirectionUpdate());
  EXPECT_EQ(layout->brake.get(), GameplayInputController::GetOnBrakeEvent());
}

TEST_F(ControlStyle, ALayoutWithoutControllerOrAStyleWithoutLayoutIsTolerated) {
  Step();  // the switcher starts with its stored style, the first layout
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(switcher->currentController);
  EXPECT_TRUE(accelerations.empty());

  switcher->ChangeControlStype(Style::Type3);
  EXPECT_TRUE(Shown(0)) << "no third layout: nothing changes";
  EXPECT_FALSE(Shown(1));
}

}  // namespace
}  // namespace tarmac::test
