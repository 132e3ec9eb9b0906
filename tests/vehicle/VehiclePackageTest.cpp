/*
 * Checks the settings shared by all cars and the input manager that turns touch controls into one
 * car input record. Both are reached through static calls, so a choice made there is seen by cars
 * and controls that were never passed to it. Changes are announced through events, which the tests
 * count or collect in order. The touch tests press on-screen controls, step some frames, and then
 * read the shared record, since the input passes through the frame update before it arrives there.
 */
#include "vehicle/VehiclePackage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/ChaseCamera.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/MobileButtons.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using vehicle::InputManager;
using vehicle::MobileController;
using vehicle::VehiclePackage;

class Package : public VehicleTest {};

TEST_F(Package, SelectingABehaviourSetsTheAidsOfEveryCar) {
  vehicle::CarController* a = Car({-5.0f, 0.0f, 0.0f});
  int announced = 0;
  VehiclePackage::onBehaviorChanged().Add(this, [&announced] { ++announced; });
  const int n = VehiclePackage::behaviorCount();
  ASSERT_EQ(n, 4);
  // With 4 behaviours this asks for index 11, and 11 modulo 4 is 3. The -4 used further down wraps
  // to 0 in the same way.
  VehiclePackage::SetBehavior(3 + 2 * n);  // taken modulo the count
  EXPECT_EQ(VehiclePackage::selectedBehavior(), 3);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(a->aids.ABS);
  EXPECT_FALSE(a->aids.ESP);
  EXPECT_EQ(a->behavior().name, "Drift");
  // A car built later starts with the selected behaviour.
  vehicle::CarController* b = Car({5.0f, 0.0f, 0.0f});
  // This car was built after the selection and never set up by the test, so its aid can only be
  // off because building applied the current behaviour.
  EXPECT_FALSE(b->aids.TCS);
  VehiclePackage::SetBehavior(-4);
  EXPECT_EQ(VehiclePackage::selectedBehavior(), 0);
  EXPECT_TRUE(b->aids.TCS);
  // Without behaviours nothing is selected or announced.
  VehiclePackage::settings().behaviorTypes.clear();
  VehiclePackage::SetBehavior(1);
  // Still 2, one for each earlier selection: with an empty list the call returns without an event.
  EXPECT_EQ(announced, 2);
}

TEST_F(Package, GripFollowsTheSelectedVehiclesHandling) {
  EXPECT_EQ(VehiclePackage::gripScale(), 1.0f);
  VehiclePackage::set_handlingValue(77.0f);
  EXPECT_FLOAT_EQ(VehiclePackage::gripScale(), 1.04f);
  VehiclePackage::set_handlingValue(400.0f);
  EXPECT_FLOAT_EQ(VehiclePackage::gripScale(), 1.1f);
  // The game's source, once set, is what counts.
  float handling = 44.0f;
  VehiclePackage::SetHandlingSource([&handling] { return handling; });
  EXPECT_FLOAT_EQ(VehiclePackage::gripScale(), 0.98f);
  // The source captures this variable by reference, so the new value is read without setting the
  // source again.
  handling = 400.0f;
  Ground();
  vehicle::CarController* car = Car();
  Simulate(2);
  // The wheel's grip is the product of the handling scale and the behaviour's own grip, and it is
  // written while the car is stepped.
  EXPECT_FLOAT_EQ(car->wheels[0].wheelCollider->grip, 1.1f * car->behavior().grip);
}

TEST_F(Package, RecordModesAndCameras) {
  std::vector<vehicle::RecordMode> seen;
  VehiclePackage::onRecordModeChanged().Add(this, [&seen](vehicle::RecordMode m) { seen.push_back(m); });
  VehiclePackage::StartStopRecord();
  VehiclePackage::StartStopReplay();
  VehiclePackage::StartStopReplay();
  VehiclePackage::StopRecordAndReplay();
  using M = vehicle::RecordMode;
  // Four calls give three events. The second replay call ends the replay and returns to neutral,
  // so the final stop changes nothing and stays silent.
  EXPECT_EQ(seen, (std::vector<M>{M::Record, M::Play, M::Neutral}));
  EXPECT_EQ(VehiclePackage::cameraMode(), 0);
  VehiclePackage::ChangeCamera();
  EXPECT_EQ(VehiclePackage::cameraMode(), 1);
  VehiclePackage::ChangeCamera();
  // Two camera modes are in use here, so the second change wraps back to the first.
  EXPECT_EQ(VehiclePackage::cameraMode(), 0);
}

TEST_F(Package, CarSoundsFollowTheEffectVolume) {
  Ground();
  vehicle::CarController* car = Car();
  car->CreateAudios(true, 1.0f);
  ASSERT_NE(car->audio.crashSound(), nullptr);
  VehiclePackage::set_audioVolume(0.5f);
  // The source existed before the volume was changed, so the setting must reach sounds already
  // created.
  EXPECT_FLOAT_EQ(car->audio.crashSound()->volume(), 0.5f);
  car->MuteAudios(true);
  EXPECT_TRUE(car->audio.engineSound()->mute);
  vehicle::CarController* quiet = Car({5.0f, 0.0f, 0.0f});
  quiet->CreateAudios(false, 1.0f);
  EXPECT_NE(quiet->audio.engineSound(), nullptr);
  // With false as the first argument the engine sound is still made, but the crash sound is null
  // and must be tested before use.
  EXPECT_EQ(quiet->audio.crashSound(), nullptr);
}

TEST_F(Package, TheMobileSchemeIsStoredUnderItsKey) {
  EXPECT_EQ(InputManager::mobileController(), MobileController::TouchScreen);
  std::vector<MobileController> seen;
  InputManager::onMobileControllerChanged().Add(this, [&seen](MobileController m) { seen.push_back(m); });
  InputManager::SetMobileController(MobileController::SteeringWheel);
  // The scheme is stored as its enum number. The default of -1 would show that nothing was written
  // under the key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mobilecontroller", -1), 2);
  EXPECT_EQ(seen, (std::vector<MobileController>{MobileController::SteeringWheel}));
}

TEST_F(Package, AnUnknownStoredSchemeFallsBackToTheTouchScreen) {
  // No scheme has the number 9. Reading it back gives the touch screen and logs one warning
  // instead of returning an invalid enum value.
  engine::PlayerPrefs::SetInt("mobilecontroller", 9);
  EXPECT_EQ(InputManager::mobileController(), MobileController::TouchScreen);
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 1u);
}

// Records the calls the package makes on a panel.
class PanelProbe : public vehicle::MobilePanel {
 public:
  // Both overrides write through this pointer without a check, so it must be set before the panel
  // is handed to the buttons.
  std::vector<std::string>* calls = nullptr;
  void Init(vehicle::MobileButtons*) override { calls->push_back("Init " + name()); }
  void Disable() override { calls->push_back("Disable " + name()); }
};

struct SchemeCase {
  MobileController scheme;
  std::vector<std::string> calls;
};

// Names each case by the scheme's number, since GoogleTest accepts only letters, digits and
// underscores in a case name and needs the names to be unique.
std::string SchemeName(const ::testing::TestParamInfo<SchemeCase>& row) {
  return std::to_string(static_cast<int>(row.param.scheme));
}

class MobilePanels : public Package, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(MobilePanels, EachSchemeStartsItsPanel) {
  std::vector<std::string> calls;
  GameObject* go = GameObject::Create("Controls");
  // The object stays inactive while the panels are added. Activating it then starts the buttons
  // with a full panel list, which is what yields the first three calls.
  go->SetActive(false);
  auto* buttons = go->AddComponent<vehicle::MobileButtons>();
  for (const char* name : {"0", "1", "2"}) {
    auto* panel = GameObject::Create(name)->AddComponent<PanelProbe>();
    panel->calls = &calls;
    buttons->panels.emplace_back(panel);
  }
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"Init 0", "Disable 1", "Disable 2"}));
  // Clears the start-up calls, so the comparison below sees just those made by the scheme change.
  calls.clear();
  InputManager::SetMobileController(GetParam().scheme);
  EXPECT_EQ(calls, GetParam().calls);
}

// A panel's place in the list is not its scheme's number: the steering wheel is stored as 2 but
// starts panel 1. Choosing the touch screen again still runs through the panels, and the joystick
// leaves all three alone.
INSTANTIATE_TEST_SUITE_P(
    Schemes, MobilePanels,
    ::testing::Values(SchemeCase{MobileController::TouchScreen, {"Init 0", "Disable 1", "Disable 2"}},
                      SchemeCase{MobileController::Gyro, {"Disable 0", "Disable 1", "Init 2"}},
                      SchemeCase{MobileController::SteeringWheel, {"Disable 0", "Init 1", "Disable 2"}},
                      SchemeCase{MobileController::Joystick, {}}),
    SchemeName);

class TouchControls : public Package {
 protected:
  // No ground or car is made here; tests that drive add their own.
  void SetUp() override {
    GameObject* go = GameObject::Create("Controls");
    buttons = go->AddComponent<vehicle::MobileButtons>();
    // Goes over the addresses of the slots, so each assignment fills the field itself with a
    // separate button.
    for (auto* slot : {&buttons->gasButton, &buttons->brakeButton, &buttons->handbrakeButton, &buttons->leftButton,
                       &buttons->rightButton})
      *slot = GameObject::Create("Button")->AddComponent<vehicle::TouchButton>();
    buttons->steeringWheel = GameObject::Create("Wheel")->AddComponent<vehicle::SteeringWheelControl>();
  }
  void Press(const engine::Ref<vehicle::TouchButton>& b, bool down) {
    engine::ui::PointerEventData e;
    down ? b->OnPointerDown(e) : b->OnPointerUp(e);
  }
  const vehicle::CarInputs& record() const { return *InputManager::inputs(); }
  vehicle::MobileButtons* buttons = nullptr;
};

TEST_F(TouchControls, ButtonsFillTheSharedRecord) {
  Press(buttons->gasButton, true);
  Press(buttons->rightButton, true);
  Step(30);
  EXPECT_EQ(record().throttleInput, 1.0f);
  EXPECT_EQ(record().steerInput, 1.0f);
  Press(buttons->leftButton, true);
  // Left and right are now both held and cancel each other out. The 30 steps give the gradual
  // input time to reach its end value.
  Step(30);
  EXPECT_EQ(record().steerInput, 0.0f);
  Press(buttons->gasButton, false);
  Step(30);
  EXPECT_EQ(record().throttleInput, 0.0f);
  // A higher sensitivity reaches full input sooner (the record follows a frame later).
  InputManager::set_touchSensitivity(3.0f);
  Press(buttons->brakeButton, true);
  Step(3);
  EXPECT_EQ(record().brakeInput, 1.0f);

  // Acts at once: the button is let go without a pointer-up event, and the record is zero with no
  // step in between.
  InputManager::ResetTouchInputs();
  EXPECT_FALSE(buttons->brakeButton->pressing());
  EXPECT_EQ(record().brakeInput, 0.0f);
  EXPECT_EQ(record().steerInput, 0.0f);
}

TEST_F(TouchControls, InReverseThePedalsSwap) {
  Ground();
  vehicle::CarController* car = Car();
  car->isPlayer = true;
  // Replaces the private record that the helper gave the car; otherwise the on-screen pedals would
  // not reach it.
  car->set_inputs(InputManager::inputs());
  Press(buttons->brakeButton, true);
  SimulateSeconds(1.0f);
  // Holding the brake from a standstill for a second puts the car in reverse. The pedal then
  // counts as throttle, which the two checks below depend on.
  ASSERT_EQ(car->direction(), -1);
  EXPECT_EQ(record().throttleInput, 1.0f);
  EXPECT_EQ(record().brakeInput, 0.0f);
  SimulateSeconds(2.0f);
  EXPECT_LT(car->transform()->position().z, -1.0f);
}

TEST_F(TouchControls, TiltAndWheelSteerInTheirSchemes) {
  InputManager::SetMobileController(MobileController::Gyro);
  engine::Input::SetAcceleration({0.25f, 0.0f, -1.0f});
  Step(1);
  // A tilt of 0.25 at the default sensitivity gives 0.5, a factor of 2; with sensitivity 4 the
  // same tilt gives 1, full lock.
  EXPECT_FLOAT_EQ(record().steerInput, 0.5f);
  InputManager::set_tiltSensitivity(4.0f);
  Step(1);
  EXPECT_FLOAT_EQ(record().steerInput, 1.0f);

  InputManager::SetMobileController(MobileController::SteeringWheel);
  engine::ui::PointerEventData drag;
  drag.delta = {-270.0f, 0.0f};
  buttons->steeringWheel->OnPointerDown(drag);
  buttons->steeringWheel->OnDrag(drag);
  Step(1);
  // A drag of 270 to the left is half lock, so 540 would be full lock. After release the wheel
  // turns back to the centre over the following frames.
  EXPECT_FLOAT_EQ(record().steerInput, -0.5f);
  buttons->steeringWheel->OnPointerUp(drag);
  Step(60);
  EXPECT_FLOAT_EQ(record().steerInput, 0.0f);
}

TEST_F(TouchControls, TheCameraOrbitComesFromItsSource) {
  // The source returns its three values through references. Zoom ends up in the record as the
  // vertical scroll.
  InputManager::SetCameraOrbitSource([](float& x, float& y, float& zoom) {
    x = 2.0f;
    y = -1.0f;
    zoom = 0.5f;
  });
  Ground();
  vehicle::CarController* car = Car();
  car->isPlayer = true;
  auto* camera = GameObject::Create("Camera")->AddComponent<vehicle::ChaseCamera>();
  Step(5);
  EXPECT_EQ(record().orbitX, 2.0f);
  EXPECT_EQ(record().scroll.y, 0.5f);
  // The test never gives the camera a target; it finds the player's car by itself.
  EXPECT_EQ(camera->currentTarget(), car);
  EXPECT_GT(camera->orbitX(), 0.0f);
  // The camera stays behind and above the car, looking at it.
  const Vector3 toCar = car->transform()->position() - camera->transform()->position();
  // A positive dot product means the car lies ahead of the camera, not behind its view.
  EXPECT_GT(Vector3::Dot(toCar, camera->transform()->forward()), 0.0f);
  EXPECT_GT(camera->transform()->position().y, car->transform()->position().y);
}

}  // namespace
}  // namespace tarmac::test
