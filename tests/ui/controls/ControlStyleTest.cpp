// The control style switcher over the driving interface's panels: it shows the panel of the
// package's scheme, and a switch hands the switcher's events over to the new layout.
#include "cars/GameplayInputController.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "content/interface/DrivingInterface.hpp"
#include "engine/core/Find.hpp"
#include "tests/ui/dashboard/DashboardFixture.hpp"
#include "ui/controls/UICarInputLayout.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using vehicle::InputManager;
using vehicle::MobileController;

// Presses the on-screen widgets and records what the style switcher raises as direction, brake and
// acceleration events. The fixture adds the control styles to the dashboard scene, lets two frames
// pass, then binds its recorders to the switcher, not to a layout. The same recorders therefore
// keep working after a scheme change, which is what the second test relies on.
class ControlStyleTest : public DashboardTest {
 protected:
  void SetUp() override {
    DashboardTest::SetUp();
    // A failed assertion in the base SetUp only leaves that function, so this one has to stop by
    // itself before it uses an incomplete scene.
    if (HasFatalFailure()) return;
    DrivingInterface::BuildControlStyle(nullptr, engine::ui::UiDriver::Find(DrivingInterface::kRootName));
    Step(2);
    switcher = GameplayInputController::instance();
    ASSERT_NE(switcher, nullptr);
    switcher->OnDirectionUpdate->Bind([this](engine::Vector2 d) { directions.push_back(d); });
    switcher->OnBrakeEvent->Bind([this](bool on) { brakes.push_back(on); });
    switcher->OnAccelerationEvent->Bind([this](bool on) { accelerations.push_back(on); });
  }
  // Holds the widget for a few frames and lets go.
  void Hold(const char* path) {
    Ui::Press(path);
    // The frames after the press let the held widget raise its events, and those after the release
    // let the letting go arrive before the test reads the lists.
    Step(10);
    Ui::Release(path);
    Step(10);
  }
  static ICarUIController* LayoutOf(const char* panel) { return Ui::Find(panel)->GetComponent<ICarUIController>(); }

  GameplayInputController* switcher = nullptr;
  std::vector<engine::Vector2> directions;
  std::vector<bool> brakes, accelerations;
};

TEST_F(ControlStyleTest, TheTouchLayoutRaisesTheSwitchersEvents) {
  EXPECT_EQ(switcher->currentController.get(), LayoutOf("TouchPanel"));
  Hold("TouchPanel/Gas");
  ASSERT_FALSE(directions.empty());
  EXPECT_GT(directions.front().y, 0.0f);
  EXPECT_EQ(directions.back(), engine::Vector2{}) << "let go";
  Hold("TouchPanel/Right");
  // The list still holds the entries from the gas pedal, so the whole of it is searched instead of
  // its front.
  bool steeredRight = false;
  for (const engine::Vector2& d : directions) steeredRight = steeredRight || d.x > 0.0f;
  EXPECT_TRUE(steeredRight);
  Hold("TouchPanel/Brake");
  // Ten held frames still give one true and one false: the brake event marks a change, not each
  // frame.
  EXPECT_EQ(brakes, (std::vector<bool>{true, false}));
}

TEST_F(ControlStyleTest, ASchemeChangeSwitchesTheStyleAndHandsTheEventsToTheNewLayout) {
  InputManager::SetMobileController(MobileController::SteeringWheel);
  EXPECT_EQ(switcher->style, GameplayInputController::ControlStyle::Type2);
  EXPECT_EQ(switcher->currentController.get(), LayoutOf("WheelPanel"));
  EXPECT_TRUE(Ui::Find("WheelPanel")->activeSelf());
  EXPECT_FALSE(Ui::Find("TouchPanel")->activeSelf());
  // No pedal was touched, so this single false comes from the scheme change itself.
  EXPECT_EQ(accelerations, std::vector<bool>{false});

  // Clearing makes the front entry belong to the brake press. The brake list is not cleared, so
  // its exact match below also shows that the change raised no brake event.
  directions.clear();
  Hold("WheelPanel/Brake");
  ASSERT_FALSE(directions.empty());
  EXPECT_LT(directions.front().y, 0.0f);
  EXPECT_EQ(brakes, (std::vector<bool>{true, false}));

  InputManager::SetMobileController(MobileController::Joystick);
  EXPECT_EQ(switcher->currentController.get(), LayoutOf("WheelPanel")) << "the joystick has no layout";
}

}  // namespace
}  // namespace tarmac::test
