#pragma once
// The driving interface over the free-roam play scene of the mission popups' fixture: the player's
// car in FreeRun during Play, the app interface and the play scene's driving interface.
#include "cars/PlayerControllerBase.hpp"
#include "content/interface/DrivingInterface.hpp"
#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/ui/missions/MissionPopupFixture.hpp"
#include "ui/dashboard/UIDashboard.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {

class DashboardTest : public MissionPopupTest {
 protected:
  using Ui = engine::ui::UiDriver;

  void SetUp() override {
    MissionPopupTest::SetUp();
    if (HasFatalFailure()) return;
    vehicle::VehiclePackage::settings().mobileController = true;  // as on a phone
    DrivingInterface::Build();
    Step(2);
    driver = Player::playerController();
    ASSERT_NE(driver, nullptr);
    car = driver->carController.get();
    ASSERT_NE(car, nullptr);
  }

  // The item name of an in-play ad: the word and the current level's mode.
  static std::string Item(const std::string& word) {
    return word + "_" + ToString(DataManager::StageDatas()->currentLevel()->mode);
  }

  PlayerControllerBase* driver = nullptr;
  vehicle::CarController* car = nullptr;
};

}  // namespace tarmac::test
