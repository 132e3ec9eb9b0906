// The vehicle details popup: what it shows of the vehicle the catalogue announced last (stage
// numbers, pips, star, rows) and where its play button leads.
#include "ui/garage/PopupVehicle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameConfig.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/ui/levels/LevelListFixture.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/UIUpgradeItem.hpp"
#include "ui/garage/UpgradeListener.hpp"
#include "ui/garage/UpgradeStep.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;

// The popup fills itself from catalogue announcements. Each test therefore changes a vehicle first
// and announces it afterwards; a change without an announcement does not count as shown.
class PopupVehicleTest : public LevelListTest {
 protected:
  // Gives the vehicle `tracks` tracks of `maxLevel` levels, `levels` of them bought in all, first
  // track first.
  static VehicleBase& Tracked(const std::string& id, int tracks, int maxLevel, int levels) {
    // The id must belong to a vehicle in the catalogue, because the result is used without a
    // check. The shared entry itself is changed, and its former tracks are dropped.
    VehicleBase* vehicle = nullptr;
    DataManager::VehicleDatas()->TryGetById(id, vehicle);
    vehicle->upgrade().clear();
    for (int t = 0; t < tracks; ++t) {
      UpgradeItem& track = vehicle->upgrade().emplace_back();
      track.id = "track_" + std::to_string(t);
      track.name = "Track " + std::to_string(t);
      track.maxLevel = maxLevel;
      // Each track takes as many of the remaining levels as fit. With 4 tracks of 3 levels and 7
      // bought, the tracks get 3, 3, 1 and 0. Levels beyond the total are dropped.
      const int bought = std::min(levels, maxLevel);
      track.set_currentLevel(bought);
      levels -= bought;
    }
    return *vehicle;
  }
  static void Announce(VehicleBase& vehicle) { DataManager::VehicleDatas()->SetChanged(&vehicle); }
  static PopupVehicle& Popup() { return *PopupVehicle::instance(); }
  static std::string Label(const engine::Ref<engine::ui::TextLabel>& label) { return label->text(); }
  // Pips shown, and of those the ones checked.
  static std::pair<int, int> Pips() {
    int shown = 0, checked = 0;
    for (const engine::Ref<UpgradeStep>& pip : Popup().upgradeSteps) {
      // A hidden pip may still be checked from an earlier vehicle, so it is left out of both
      // counts.
      if (!pip->gameObject()->activeSelf()) continue;
      ++shown;
      checked += pip->isOn() ? 1 : 0;
    }
    return {shown, checked};
  }
};

// The upgrades given to a vehicle and the labels and pips expected for them. The number of checked
// pips is not listed, since it follows from the levels.
struct StageCase {
  int tracks, maxLevel, levels;
  const char* stage;
  const char* next;
  const char* last;
  int pipsShown;
};

TEST_F(PopupVehicleTest, TheStageNumbersAndPipsFollowTheUpgradesBought) {
  // Stages count from 1, so both numbers are one above the levels. With 3 of 4 x 3 = 12 levels
  // bought, the stage is 04 of 13 and 12 pips show, 3 of them checked. With all 12 bought, the
  // last label turns to MAX.
  const StageCase cases[] = {
      {4, 3, 3, "STAGE 04/13", "04", "13", 12},
      {4, 3, 12, "STAGE 13/13", "13", "MAX", 12},
      {0, 3, 0, "STAGE 02/02", "02", "MAX", 1},  // without tracks both totals read 1
  };
  for (const StageCase& c : cases) {
    Announce(Tracked("car_b", c.tracks, c.maxLevel, c.levels));
    EXPECT_EQ(Label(Popup().currentDescriptionLabel), c.stage);
    EXPECT_EQ(Label(Popup().currentUpgradeStep), c.next);
    EXPECT_EQ(Label(Popup().maxUpgradeStep), c.last);
    // The row without tracks expects one checked pip although its level count is 0.
    EXPECT_EQ(Pips(), std::make_pair(c.pipsShown, c.tracks == 0 ? 1 : c.levels)) << c.stage;
  }
  EXPECT_EQ(Label(Popup().currentNameLabel), "ITEM CAR_B");
}

TEST_F(PopupVehicleTest, TheStarCountPicksItsSpriteWithinTheTable) {
  VehicleBase& car = Tracked("car_a", 4, 3, 0);
  // Pairs of a star count and the sprite index expected: 2 is used as it is, 9 is held at 5 and -1
  // at 0.
  for (const auto& [star, sprite] : std::vector<std::pair<int, std::size_t>>{{2, 2}, {9, 5}, {-1, 0}}) {
    car.star = star;
    Announce(car);
    EXPECT_EQ(Popup().currentStar->sprite(), Popup().stars[sprite].get()) << star;
  }
}

TEST_F(PopupVehicleTest, AVehicleWithFewerTracksHidesTheRowsBeyondAndAPreviewOffersNoUpgrade) {
  VehicleBase& preview = Tracked("car_b", 2, 3, 0);
  preview.isOwner = false;
  Announce(preview);
  const std::vector<engine::Ref<UIUpgradeItem>>& rows = Popup().upgradesItems->upgradesItems;
  // Two tracks fill rows 0 and 1, and the rows from index 2 on must be hidden.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->gameObject()->activeSelf(), i < 2) << i;
  EXPECT_TRUE(rows[0]->lockObject->activeSelf());
  EXPECT_FALSE(rows[0]->upgradeButton->gameObject()->activeSelf());
}

TEST_F(PopupVehicleTest, PlayLeavesForPlayOrForTheLevelListOnceHidden) {
  Popup().ShowClick();
  Step(30);
  UiDriver::Click("PopupVehicle/ButtonPlay");
  EXPECT_NE(GameStateManager::CurrentState(), GameState::Init);  // not before the hide
  Step(30);
  EXPECT_EQ(Popup().anim->status(), UIAnimStatus::IsHide);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Init);

  // Leaves the Init state reached above, as otherwise the last check could not tell whether play
  // had been started again.
  GameStateManager::Main();
  DataManager::GameConfig()->set_gameFlowMode(GameFlowMode::StageList);
  Popup().ShowClick();
  Step(30);
  UiDriver::Click("PopupVehicle/ButtonPlay");
  // Twice the earlier wait, because the popup has to hide before the level list can finish
  // showing.
  Step(60);
  EXPECT_EQ(PopupStageLevel::instance()->anim->status(), UIAnimStatus::IsShow);
  EXPECT_NE(GameStateManager::CurrentState(), GameState::Init);
}

}  // namespace
}  // namespace tarmac::test
