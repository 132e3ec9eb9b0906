// The play screen of the default game as a player sees it while driving through the city.
#include <gtest/gtest.h>

#include "data/GameStats.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/e2e/FreeRoamBoot.hpp"
#include "ui/hud/UIFloatToast.hpp"
#include "ui/missions/UIRequestMission.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::ui::UiDriver;

class PlayScreen : public FreeRoamBoot {
 protected:
  // A frame of a player who stays in free roam: a mission offer showing is declined.
  void Frame() {
    Step();
    if (UIRequestMission::isShow()) UIRequestMission::instance()->DecilineQuest();
  }
  // Down the x 50 street from z 300, through the coin pickup at z 265, at full throttle, until `done`.
  template <class Done>
  void DriveSouth(Done done) {
    car->SetPosition({50.0f, 0.3f, 300.0f}, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    for (int i = 0; i < 30; ++i) Frame();
    vehicle::InputManager::inputs()->throttleInput = 1.0f;
    for (int i = 0; i < 600 && !done(); ++i) Frame();
    *vehicle::InputManager::inputs() = {};
  }
  float Z() const { return car->carTranform->position().z; }
};

TEST_F(PlayScreen, ACoinPickupShowsItsValueToast) {
  UIFloatToast* layer = UIFloatToast::instance();
  ASSERT_TRUE(layer) << "the play screen has its toast layer";
  UIToastItem* shown = nullptr;
  DriveSouth([&] {
    UIToastItem* item = layer->currentItem();
    if (item && item->status() == UIAnimStatus::IsShow) shown = item;
    return shown != nullptr;
  });
  ASSERT_TRUE(shown) << "a toast came up on the drive";
  EXPECT_LT(Z(), 268.0f) << "after the pickup";
  EXPECT_EQ(shown->toastID, "currency");
  EXPECT_EQ(UiDriver::ReadText(UiDriver::PathOf(shown->message->gameObject())), "Cash");
  EXPECT_EQ(UiDriver::ReadText(UiDriver::PathOf(shown->valueText->gameObject())), "50");
  EXPECT_EQ(UiDriver::PathOf(shown->gameObject()), "City/InGameWidgets/FloatToast/Area/Toasts/ValueToast");

  // It hides a toast's life after the pickup, and the screen is free again.
  for (int i = 0; i < 200 && layer->existToastOnScreen(); ++i) Frame();
  EXPECT_FALSE(layer->existToastOnScreen());
  EXPECT_FALSE(shown->gameObject()->activeSelf());
}

TEST_F(PlayScreen, TheLevelPanelsGaugeFollowsTheCarsSpeed) {
  ASSERT_TRUE(GameStats::instance()) << "the play statistics run";
  DriveSouth([&] { return Z() < 280.0f; });
  ASSERT_LT(Z(), 280.0f) << "drove down the street";
  EXPECT_GT(GameStats::Speed(), 20.0f);
  EXPECT_EQ(GameStats::SpeedMax(), car->carController->maxspeed);
  EXPECT_EQ(UiDriver::ReadText("InGameWidgets/LevelPanel/Speed/Value"), engine::text::ToString(GameStats::Speed(), "#0"));
  for (int i = 0; i < 300 && GameStats::Speed() > 0.5f; ++i) Frame();  // rolls to a stop
  EXPECT_EQ(UiDriver::ReadText("InGameWidgets/LevelPanel/Speed/Value"), engine::text::ToString(GameStats::Speed(), "#0"));
}

}  // namespace
}  // namespace tarmac::test
