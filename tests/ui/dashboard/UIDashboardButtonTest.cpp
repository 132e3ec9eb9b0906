// The dashboard's function buttons through the screen, on a player's car without a play scene: the
// remembered driving aids (across a restart too), the indicators, slow motion and the lighting of an
// aid while it acts.
#include <gtest/gtest.h>

#include <memory>

#include "cars/GameplaySettingManager.hpp"
#include "content/interface/DrivingInterface.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/support/EngineFixture.hpp"
#include "tests/ui/hud/NoticeToastFixture.hpp"
#include "ui/dashboard/UIDashboardButton.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

using Ui = engine::ui::UiDriver;
using Type = UIDashboardButton::ButtonType;

// Launch is kept apart from SetUp so that the restart test can build the whole game a second time
// in the same test.
class DashboardButtonTest : public EngineTest {
 protected:
  void SetUp() override { Launch(); }

  // A launch of the game: the player's car, the notice toast and the driving interface.
  void Launch() {
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    toast = std::make_unique<NoticeToastScene>();
    car = vehicle::BuildCar({}, {0.0f, 0.5f, 0.0f});
    // The car is registered before the interface is built, so the buttons find a player's vehicle
    // in their first frames.
    vehicle::VehiclePackage::RegisterPlayerVehicle(car);
    DrivingInterface::Build();
    Step(2);
  }

  // Gives the first button found with this type, or null if the scene has none. The tests use the
  // result unchecked, so the type they ask for must be on the built dashboard.
  static UIDashboardButton* Button(Type type) {
    for (UIDashboardButton* b : engine::FindObjectsOfType<UIDashboardButton>())
      if (b->_buttonType == type) return b;
    return nullptr;
  }
  static std::string Path(Type type) { return "Functions/" + UIDashboardButton::TypeName(type); }
  // Looks at both pictures of a button: a button that shows On and Off together does not count as
  // on.
  static bool ShowsOn(Type type) { return Ui::IsVisible(Path(type) + "/On") && !Ui::IsVisible(Path(type) + "/Off"); }

  std::unique_ptr<NoticeToastScene> toast;
  vehicle::CarController* car = nullptr;
};

TEST_F(DashboardButtonTest, AidsStartOnAndAClickSwitchesOneOffStoresItAndSaysSo) {
  EXPECT_TRUE(car->aids.ABS && car->aids.ESP && car->aids.TCS && car->aids.steeringHelper);
  EXPECT_TRUE(ShowsOn(Type::ABS));

  Ui::Click(Path(Type::ABS));
  EXPECT_FALSE(car->aids.ABS);
  // The default of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("KEY_ABS", -1), 0);
  EXPECT_FALSE(ShowsOn(Type::ABS));
  // Half a second of frames gives the toast time to put up its text before it is read.
  Step(30);
  EXPECT_EQ(toast->text(), "ABS - Antilock Braking System is Off");

  Ui::Click(Path(Type::SH));
  Step(30);
  EXPECT_EQ(toast->text(), "SH - Steering Helper is Off");
}

TEST_F(DashboardButtonTest, TheAidsChosenStayChosenAfterARestartAndGoOntoTheNewCar) {
  Ui::Click(Path(Type::ABS));
  Ui::Click(Path(Type::TCS));
  // ABS and TCS were switched off and ESP left alone, so the checks below can tell aids restored
  // one by one from all of them being reset. Launch replaces car and toast; a pointer kept from
  // before the restart must not be used after it.
  runtime->Quit();  // the player leaves the game
  Relaunch();
  Launch();
  EXPECT_FALSE(car->aids.ABS);
  EXPECT_FALSE(car->aids.TCS);
  EXPECT_TRUE(car->aids.ESP);
  EXPECT_FALSE(ShowsOn(Type::ABS));
  EXPECT_TRUE(ShowsOn(Type::ESP));
}

TEST_F(DashboardButtonTest, IndicatorsAndHazardLightsTakeTurns) {
  struct Case {
    vehicle::IndicatorState before;
    Type button;
    vehicle::IndicatorState after;
  };
  using S = vehicle::IndicatorState;
  // A button sets its own state, or Off if that state is already set. With All, the left button
  // gives Left; with Left, the same button gives Off. Each case writes its starting state first,
  // so the cases do not depend on their order.
  for (const Case& c : {Case{S::All, Type::LeftIndicator, S::Left}, Case{S::Left, Type::LeftIndicator, S::Off},
                        Case{S::Right, Type::HazardLights, S::All}, Case{S::All, Type::HazardLights, S::Off},
                        Case{S::Left, Type::RightIndicator, S::Right}}) {
    car->lights.indicators = c.before;
    Ui::Click(Path(c.button));
    EXPECT_EQ(car->lights.indicators, c.after) << UIDashboardButton::TypeName(c.button);
  }
  car->lights.indicators = S::All;
  Ui::Click(Path(Type::LeftIndicator));
  // The click went to the left indicator, so the hazard button is told to read the car's state
  // again. That state went from All to Left, which leaves the hazard picture off.
  Button(Type::HazardLights)->Check();
  EXPECT_TRUE(ShowsOn(Type::LeftIndicator));
  EXPECT_FALSE(ShowsOn(Type::HazardLights));
}

TEST_F(DashboardButtonTest, SlowMotionSwitchesBetweenAFifthAndFullSpeed) {
  Ui::Click(Path(Type::SlowMo));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  Ui::Click(Path(Type::SlowMo));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // 0.5 is neither of the two speeds. The click goes to 0.2 from there, so a partly slowed game is
  // not taken for slow motion that has to end.
  engine::Time::set_timeScale(0.5f);
  Ui::Click(Path(Type::SlowMo));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
}

// Each aid lights by its own switch; the parking light follows the handbrake.
TEST_F(DashboardButtonTest, AnAidLightsWhileItActsAndIsOn) {
  UIDashboardButton* esp = Button(Type::ESP);
  // The car sets its acting flags at each physics step: they are set here between steps.
  car->aids.ABS = false;
  car->aids.ESPActing = true;
  // Update is called by hand because a whole frame could run physics and overwrite the flag just
  // set.
  esp->Update();
  EXPECT_EQ(esp->objectImageON->color(), esp->colorON) << "the ABS switch has no say on the ESP light";
  // Switch and acting flag go off together. The light still keeps its colour, so an aid that is
  // switched off is left out of the update altogether.
  car->aids.ESP = false;
  car->aids.ESPActing = false;
  esp->Update();
  EXPECT_EQ(esp->objectImageON->color(), esp->colorON) << "an aid switched off keeps its light as it was";

  UIDashboardButton* park = Button(Type::Park);
  car->set_handbrakeInput(1.0f);
  // A whole frame runs here, unlike for ESP, so the handbrake value has to last through it for the
  // light to follow.
  Step();
  EXPECT_EQ(park->objectImageON->color(), park->colorON);
}

TEST_F(DashboardButtonTest, EveryBehaviourChangeAfterTheSettingsLoadStoresTheCarsAidsOnce) {
  // The count is taken before the load, so handlers already registered by others drop out of the
  // difference below.
  const size_t before = vehicle::VehiclePackage::onBehaviorChanged().Count();
  GameplaySettingManager::OnLoaded().Invoke();
  const size_t once = vehicle::VehiclePackage::onBehaviorChanged().Count();
  // Settings can load more than once in a session. If each load added a handler per button, every
  // later behaviour change would store the aids several times over.
  GameplaySettingManager::OnLoaded().Invoke();
  EXPECT_EQ(vehicle::VehiclePackage::onBehaviorChanged().Count(), once) << "a second load adds no handler";
  EXPECT_EQ(once - before, engine::FindObjectsOfType<UIDashboardButton>().size()) << "one per button";

  // The aid is changed on the car and not by a click, as a new behaviour would do it. The handler
  // must then carry the car's value into the stored key and onto the button.
  car->aids.ESP = false;
  vehicle::VehiclePackage::onBehaviorChanged().Invoke();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("KEY_ESP", -1), 0);
  EXPECT_FALSE(ShowsOn(Type::ESP));
}

}  // namespace
}  // namespace tarmac::test
