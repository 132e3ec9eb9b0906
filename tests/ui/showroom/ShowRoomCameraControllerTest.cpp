/*
 * Opens the garage's showroom and follows the car on its turntable and the camera rig around it.
 * Selecting a vehicle announces a change, which replaces the model, paints it, restores its saved
 * damage and bursts an effect; camera calls send named triggers to an animator that decides the
 * live view. Triggers are logged at once, but the live camera follows only on a later frame, so
 * tests step between sending and looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/CarDamageSaver.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/scenes/GarageScene.hpp"
#include "data/PaintDatasListener.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/FreeLookCamera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/StateDrivenCamera.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "framework/Wiring.hpp"
#include "tests/ui/garage/GarageFixture.hpp"
#include "ui/showroom/NativeAdView.hpp"
#include "ui/showroom/PopupSelectFTUE.hpp"
#include "ui/showroom/ShowRoomCameraController.hpp"
#include "ui/showroom/ShowRoomCameraSwitch.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

// Stands in for the native ad and only counts requests. The count is a reference to the fixture's
// own int, so it can be read after the wiring has taken the object, and the int must outlive it.
struct AdRequests final : NativeAdView {
  explicit AdRequests(int& count) : count(count) {}
  void RequestAd() override { ++count; }
  int& count;
};

class ShowRoomTest : public GarageTest {
 protected:
  void Open() {
    // Wired before the showroom is built, so that the request made when it opens is the one
    // counted.
    Wiring<NativeAdView>::Wire(std::make_unique<AdRequests>(adRequests));
    showRoom = GarageScene::BuildShowRoom();
    // Listens before the first frame runs, so the placing of the first car is part of the list.
    // The address of the list serves as the listener's key.
    ShowRoomCameraController::OnCarChanged().Add(&changes, [this](PlayerControllerBase* car) {
      changes.push_back(car ? car->prefabId : "none");
    });
    Step();
  }
  engine::Transform* turntable() const { return ShowRoomCameraController::vehiclePos(); }
  PlayerControllerBase* model() const { return showRoom->currentController(); }
  // Marks the vehicle as owned before handing it out, since the tests go on to select it.
  VehicleBase& Owned(std::size_t i) {
    vehicles().list[i].isOwner = true;
    return vehicles().list[i];
  }
  // The particle count serves as the number of bursts: it is 1 after the first car and 2 after one
  // replacement.
  int Bursts() const { return showRoom->fxOnChanged->particleCount(); }
  engine::Animator& animator() const { return *showRoom->animator; }

  ShowRoomCameraController* showRoom = nullptr;
  std::vector<std::string> changes;
  int adRequests = 0;
};

TEST_F(ShowRoomTest, PlacesTheCurrentVehicleOnItsFirstFrameAndAsksForTheNativeAd) {
  Open();
  VehicleBase* current = vehicles().current();
  ASSERT_NE(model(), nullptr);
  EXPECT_EQ(showRoom->currentCar(), current);
  EXPECT_EQ(model()->prefabId, current->id);
  EXPECT_EQ(model()->transform()->parent(), turntable());
  EXPECT_EQ(model()->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_EQ(changes, std::vector<std::string>{current->id});
  EXPECT_EQ(Bursts(), 1);
  EXPECT_EQ(adRequests, 1);
}

TEST_F(ShowRoomTest, BeforeTheFirstVehicleChoiceTheTurntableStaysEmpty) {
  // Must be set before Open, because the first frame would otherwise place the current vehicle.
  DataManager::GameConfig()->set_FTUE_CharacterSelect(true);
  Open();
  EXPECT_EQ(turntable()->childCount(), 0);
  EXPECT_TRUE(changes.empty());
  vehicles().set_current(&Owned(1));  // the choice selects a vehicle
  EXPECT_EQ(changes, std::vector<std::string>{vehicles().list[1].id});
}

TEST_F(ShowRoomTest, ASelectionReplacesTheModelOnceWithItsPaint) {
  Open();
  PlayerControllerBase* first = model();
  VehicleBase& next = Owned(3);
  PaintBase* paint = DataManager::PaintDatas()->FindByName(next.paint()->prefabName);
  ASSERT_NE(paint, nullptr);

  vehicles().set_current(&next);
  // The second announcement names a vehicle that is already shown. The total of two changes and
  // two bursts is the first car plus one replacement, so the repeat adds none.
  vehicles().SetChanged(&next);  // the garage announces the same vehicle again
  Step();

  ASSERT_NE(model(), nullptr);
  EXPECT_NE(model(), first);
  EXPECT_EQ(turntable()->childCount(), 1) << "the old model is gone";
  EXPECT_EQ(model()->prefabId, next.id);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(Bursts(), 2);
  EXPECT_EQ(model()->GetComponent<PaintDatasListener>()->currentColor, paint->color);
}

TEST_F(ShowRoomTest, AVehicleWithoutATemplateChangesTheCurrentCarAndPlacesNothing) {
  Open();
  VehicleBase& missing = Owned(2);
  // The new id matches no template. The old model must still go, so the turntable ends empty
  // instead of showing the wrong car.
  missing.id = "no_such_car";
  vehicles().set_current(&missing);
  Step();
  EXPECT_EQ(showRoom->currentCar(), &missing);
  EXPECT_EQ(model(), nullptr);
  EXPECT_EQ(turntable()->childCount(), 0);
  EXPECT_TRUE(log->Contains("no_such_car NOT FOUND in Resources"));
}

TEST_F(ShowRoomTest, AVehicleWithSavedDamageShowsItsHealthAndLostWheel) {
  Open();
  VehicleBase& damaged = Owned(1);
  vehicles().set_current(&damaged);
  Step();
  vehicle::CarController& body = *model()->carController;
  // Takes a wheel off the shown model, then saves that body with 40 health, so both kinds of
  // damage are in the save.
  ASSERT_TRUE(body.damage.DetachWheel(0));
  CarDamageSaver saver;
  saver.Save(damaged.id, 40, model()->statistics.maxHp(), body);
  // Saves are held back at first, so they are flushed before the vehicle is shown again and its
  // damage is read.
  CarDamageSaver::FlushHeldSaves();

  // Selecting another vehicle and coming back builds a new model. Health 40 and the lost wheel can
  // then come only from the save, not from the body changed above.
  vehicles().set_current(&vehicles().list[0]);
  vehicles().set_current(&damaged);
  Step();

  EXPECT_EQ(model()->statistics.hp, 40);
  EXPECT_FALSE(model()->carController->wheels[0].attached());
  EXPECT_TRUE(model()->carController->wheels[1].attached());
}

TEST_F(ShowRoomTest, AnUpgradeBurstsTheUpgradeEffect) {
  Open();
  vehicles().current()->SetUpgradeChanged(vehicles().current()->topSpeed());
  EXPECT_EQ(showRoom->fxOnUpgrade->particleCount(), 1);
}

TEST_F(ShowRoomTest, TriggersMoveTheRigBetweenItsViews) {
  Open();
  ShowRoomCameraController::ViewLazang();
  EXPECT_EQ(animator().triggerLog().back(), "ViewLazang");
  Step();
  EXPECT_EQ(showRoom->drivenCamera->LiveChild()->gameObject()->name(), "ViewLazang");
  ShowRoomCameraController::ViewDeco();
  // No frame has run since the ViewDeco trigger, so the live camera is still the one before it.
  EXPECT_EQ(ShowRoomCameraController::liveCamera()->gameObject()->name(), "ViewLazang")
      << "the live view when the trigger was sent";
}

TEST_F(ShowRoomTest, FreeLookStartsFromTheStartPoseAfterTheOrbit) {
  Open();
  engine::FreeLookCamera& orbit = *showRoom->freeLookCamera;
  const engine::Vector3 start = orbit.transform()->position();
  ShowRoomCameraController::FreeLook();
  ShowRoomCameraController::UpdatePan({1.0f, 0.5f});
  // The orbit is turned for 30 frames to move the camera off its start; without that the check
  // after the return would prove nothing.
  Step(30);
  ASSERT_NE(orbit.transform()->position(), start);

  ShowRoomCameraController::ViewCar();
  ShowRoomCameraController::FreeLook();
  // The start pose is back as soon as FreeLook returns, with no frame in between.
  EXPECT_EQ(orbit.transform()->position(), start);
  EXPECT_EQ(animator().triggerLog().back(), "FreeLook");
}

TEST_F(ShowRoomTest, APanelSwitchSendsItsViewOnOpenOrOnClose) {
  Open();
  std::vector<bool> reported;
  auto* panel = engine::GameObject::Create("Panel");
  // The panel is inactive while its switches are set up, so neither can fire before its state name
  // and its flag are set.
  panel->SetActive(false);
  auto* onOpen = panel->AddComponent<ShowRoomCameraSwitch>();
  onOpen->stateName = "ViewLazang";
  // As a child of the panel this switch is enabled and disabled along with it, though it reacts
  // only to the closing.
  auto* onClose = engine::GameObject::Create("Closer", panel->transform())->AddComponent<ShowRoomCameraSwitch>();
  onClose->stateName = "ViewCar";
  onClose->triggerAtDisable = true;
  onClose->extentEvent.Bind([&](bool opened) { reported.push_back(opened); });
  animator().ClearTriggerLog();

  panel->SetActive(true);
  EXPECT_EQ(animator().triggerLog(), std::vector<std::string>{"ViewLazang"});
  panel->SetActive(false);
  EXPECT_EQ(animator().triggerLog(), (std::vector<std::string>{"ViewLazang", "ViewCar"}));
  // One report, and it says closed: the switch that waits for the closing does not call its event
  // on opening.
  EXPECT_EQ(reported, std::vector<bool>{false});
}

}  // namespace
}  // namespace tarmac::test
