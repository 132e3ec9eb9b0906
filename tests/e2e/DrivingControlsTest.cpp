// The default game driven as a player drives it: the city loads into free roam and the player's car
// goes once around the block south-east of the start by touches on the on-screen controls of each
// scheme (buttons, wheel, tilt), chosen in the settings popup. The dashboard shows the speed and the
// gear meanwhile. A nitro booster from stock makes the car faster and spends one.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "engine/core/Find.hpp"
#include "engine/device/Application.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/e2e/DefaultGame.hpp"
#include "ui/controls/UIBoosterButton.hpp"
#include "ui/framework/PopupSettings.hpp"
#include "ui/framework/UIAnim.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/SteeringWheelControl.hpp"

namespace tarmac::test {
namespace {

using Ui = engine::ui::UiDriver;
using engine::Vector3;

enum class Scheme { Buttons, Wheel, Tilt };

class DrivingControls : public DefaultGame {
 protected:
  static constexpr int kWheelFinger = Ui::kPointerId + Ui::kFingers;  // beside the driver's fingers

  void SetUp() override {
    DefaultGame::SetUp();
    engine::Application::set_platform(engine::RuntimePlatform::Android);  // a phone, with touch controls
    BootIntoFreeRoam();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FramesUntil(60 * 10, [] { return Car()->canControl; })) << "the car never came under control";
    Frames(30);
  }
  static vehicle::CarController* Car() { return Player::playerController()->carController.get(); }

  // A frame; a mission offer on screen is declined, as a player out for a drive does.
  void StepDecliningOffers() {
    Step();
    if (Ui::IsVisible("PopupRequestMission/ButtonDecline")) Ui::TryClick("PopupRequestMission/ButtonDecline");
  }

  // As a player does it: the settings popup, the scheme's switch, close.
  void Choose(const char* control) {
    engine::FindObjectOfType<PopupSettings>(true)->anim->Show();
    Step(60);
    Ui::Click(std::string("PopupSettings/Controls/") + control);
    Ui::Click("PopupSettings/ButtonClose");
    Step(180);  // the game speeds up again after the popup
  }

  void Hold(const std::string& panel, const char* widget, bool down) {
    const std::string path = panel + "/" + widget;
    const bool held = held_[path];
    if (down && !held) Ui::Press(path);
    if (!down && held) Ui::Release(path);
    held_[path] = down;
  }

  // Gas toward the wanted speed, brake when well above it.
  void Pedals(const std::string& panel, float wanted) {
    const float speed = Car()->speed();
    Hold(panel, "Gas", speed < wanted);
    Hold(panel, "Brake", speed > wanted + 8.0f);
  }

  // Steering toward the point, -1 (full left) .. 1, by its bearing from the car's nose.
  static float SteerToward(Vector3 target) {
    const engine::Transform* t = Car()->transform();
    const Vector3 to = target - t->position();
    const float ahead = Vector3::Dot(t->forward(), to);
    const float aside = Vector3::Dot(t->right(), to);
    return engine::Mathf::Clamp(std::atan2(aside, ahead) / 0.5f, -1.0f, 1.0f);
  }

  void Steer(Scheme scheme, float steer) {
    switch (scheme) {
      case Scheme::Buttons:
        Hold("TouchPanel", "Left", steer < -0.15f);
        Hold("TouchPanel", "Right", steer > 0.15f);
        break;
      case Scheme::Wheel: {
        // The finger stays on the wheel and turns it toward the angle wanted.
        auto* wheel = engine::FindObjectOfType<vehicle::SteeringWheelControl>();
        engine::ui::EventSystem& events = engine::ui::EventSystem::current();
        const engine::Vector2 centre = Ui::ScreenCentre(wheel->gameObject());
        if (!events.IsPointerDown(kWheelFinger)) {
          events.PointerDown(kWheelFinger, centre);
          wheelX_ = centre.x;
        }
        const float wanted = steer * wheel->maximumSteeringAngle * 0.6f;
        wheelX_ += (wanted - wheel->angle()) / (0.5f * vehicle::InputManager::touchSensitivity());
        events.PointerMove(kWheelFinger, {wheelX_, centre.y + 1.0f});
        break;
      }
      case Scheme::Tilt:
        engine::Input::SetAcceleration({steer * 0.5f / vehicle::InputManager::tiltSensitivity(), 0.0f, -0.87f});
        break;
    }
  }

  // Once round the block: the corners in turn, back onto the start's street. False when the car
  // does not make it within the time.
  bool AroundTheBlock(Scheme scheme, const std::string& panel) {
    const std::vector<Vector3> corners{{-50, 0, 320}, {50, 0, 320}, {50, 0, 420}, {-50, 0, 420}, {-50, 0, 385}};
    size_t next = 0;
    for (int frame = 0; frame < 60 * 150 && next < corners.size(); ++frame) {
      Vector3 at = Car()->transform()->position();
      at.y = 0.0f;
      const float distance = Vector3::Distance(at, corners[next]);
      if (distance < 7.0f) ++next;
      if (next == corners.size()) break;
      Pedals(panel, distance < 22.0f ? 18.0f : 32.0f);
      Steer(scheme, SteerToward(corners[next]));
      StepDecliningOffers();
      if (frame % 30 == 0) ReadDashboard();
    }
    for (const auto& [path, down] : held_)
      if (down) Ui::Release(path);
    held_.clear();
    return next == corners.size();
  }

  // The dashboard's number follows the car's speed, and a car moving forward is in a gear.
  void ReadDashboard() {
    const vehicle::CarController* car = Car();
    if (car->speed() < 5.0f) return;
    EXPECT_NEAR(std::stof(Ui::ReadText("Dashboard/SpeedValue")), car->speed(), 1.0f);
    const std::string gear = Ui::ReadText("Dashboard/GearValue");
    if (car->direction() == 1 && !car->changingGear()) {
      EXPECT_NE(gear, "R");
      ++gearsRead;
    }
  }

  static std::string Where() {
    const Vector3 at = Car()->transform()->position();
    return "stopped at " + std::to_string(at.x) + ", " + std::to_string(at.z);
  }

  std::map<std::string, bool> held_;
  float wheelX_ = 0.0f;
  int gearsRead = 0;
};

TEST_F(DrivingControls, OnceAroundTheBlockByTouchButtons) {
  Choose("ControlTouch");
  EXPECT_TRUE(Ui::IsVisible("TouchPanel/Left"));
  EXPECT_TRUE(AroundTheBlock(Scheme::Buttons, "TouchPanel")) << Where();
  EXPECT_GT(gearsRead, 0);
}

TEST_F(DrivingControls, OnceAroundTheBlockByTheWheel) {
  Choose("ControlWheel");
  EXPECT_FALSE(Ui::IsVisible("TouchPanel/Left"));
  EXPECT_EQ(vehicle::InputManager::mobileController(), vehicle::MobileController::SteeringWheel);
  EXPECT_TRUE(AroundTheBlock(Scheme::Wheel, "WheelPanel")) << Where();
  engine::ui::EventSystem::current().PointerUp(kWheelFinger, {});
}

TEST_F(DrivingControls, OnceAroundTheBlockByTilt) {
  Choose("ControlTilt");
  EXPECT_TRUE(Ui::IsVisible("TiltPanel/Gas"));
  EXPECT_TRUE(AroundTheBlock(Scheme::Tilt, "TiltPanel")) << Where();
}

// Full gas from standing: the speed gained in the second half, without and then with nitro.
TEST_F(DrivingControls, ANitroFromStockSpeedsTheCarAndSpendsOne) {
  DataManager::UserData()->nitro = 3;
  UIBoosterButton::OnAmountUpdate().Invoke(UIBoosterButton::BoosterType::Nitro, 3);
  ASSERT_EQ(Ui::ReadText("Nitro/Booster/Stock/Count"), "3");

  auto frames = [this](int n) {
    for (int i = 0; i < n; ++i) StepDecliningOffers();
  };
  auto gain = [&](bool boost) {
    Ui::Press("TouchPanel/Gas");
    frames(90);
    const float from = Car()->speed();
    if (boost) {
      Ui::Click("Nitro/Booster");
      frames(2);
      EXPECT_TRUE(Car()->nitro.active());
    }
    frames(boost ? 88 : 90);
    Ui::Release("TouchPanel/Gas");
    const float gained = Car()->speed() - from;
    Ui::Press("TouchPanel/Brake");
    for (int i = 0; i < 600 && Car()->speed() > 1.0f; ++i) StepDecliningOffers();
    Ui::Release("TouchPanel/Brake");
    frames(30);
    return gained;
  };
  const float plain = gain(false);
  const float boosted = gain(true);
  // The tyres take only part of the extra push at these speeds.
  EXPECT_GT(boosted, plain * 1.08f) << "plain " << plain;
  EXPECT_EQ(DataManager::UserData()->nitro, 2);
  EXPECT_EQ(Ui::ReadText("Nitro/Booster/Stock/Count"), "2");
}

}  // namespace
}  // namespace tarmac::test
