/*
 * Sends hand-made pointer events to a touch area and reads what the pan controller makes of them
 * on the next frame. A drag leaves its movement in the area's delta; the controller scales it by
 * maxDelta, switches free look on and writes the speed to the showroom camera's two axes. The
 * showroom has to be open for this, so most tests open it first and one leaves it closed.
 */
#include <gtest/gtest.h>

#include "content/scenes/GarageScene.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/FreeLookCamera.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "tests/ui/garage/GarageFixture.hpp"
#include "ui/showroom/PanController.hpp"
#include "ui/showroom/PanTouchArea.hpp"
#include "ui/showroom/ShowRoomCameraController.hpp"

namespace tarmac::test {
namespace {

class PanTest : public GarageTest {
 protected:
  void SetUp() override {
    GarageTest::SetUp();
    auto* go = engine::GameObject::Create("PanController");
    // The object stays inactive until the touch area and maxDelta are in place, so the controller
    // is switched on only when its parts are complete.
    go->SetActive(false);
    engine::GameObject::Create("PanTouchArea", go->transform())->AddComponent<PanTouchArea>();
    pan = go->AddComponent<PanController>();
    pan->maxDelta = {100.0f, 50.0f};
    go->SetActive(true);
  }
  void OpenShowRoom() {
    showRoom = GarageScene::BuildShowRoom();
    Step();
    // Drops the triggers sent while the showroom opened, so the log holds only what the pan
    // causes.
    showRoom->animator->ClearTriggerLog();
  }
  engine::ui::PointerEventData Pointer(engine::Vector2 delta = {}) {
    engine::ui::PointerEventData e;
    e.position = {500.0f, 500.0f};
    e.delta = delta;
    return e;
  }
  engine::Vector2 PanInput() const {
    const engine::FreeLookCamera& orbit = *showRoom->freeLookCamera;
    return {orbit.xAxis.inputAxisValue, orbit.yAxis.inputAxisValue};
  }
  PanTouchArea& area() const { return *pan->touchArea; }

  PanController* pan = nullptr;
  ShowRoomCameraController* showRoom = nullptr;
};

TEST_F(PanTest, ADragTurnsFreeLookOnAndSendsThatFramesSpeed) {
  OpenShowRoom();
  auto press = Pointer();
  area().OnPointerDown(press);
  auto drag = Pointer({10.0f, 5.0f});
  area().OnDrag(drag);
  Step();
  EXPECT_TRUE(pan->panActive());
  EXPECT_EQ(showRoom->animator->triggerLog(), std::vector<std::string>{"FreeLook"});
  // Each axis is divided by its own maximum: 10 of 100 and 5 of 50 are both a tenth, so both give
  // 3.
  EXPECT_FLOAT_EQ(PanInput().x, 3.0f);  // 10 / 100 x 30
  EXPECT_FLOAT_EQ(PanInput().y, 3.0f);  // 30 x 5 / 50
  EXPECT_EQ(area().delta, engine::Vector2::zero()) << "consumed";
}

TEST_F(PanTest, APressWithoutMovementSendsNothingAndTheReleaseOneStop) {
  OpenShowRoom();
  // The value 7 is a marker that no pan here produces. While it stays on the axes nothing was
  // sent, and a zero shows that the stop was.
  ShowRoomCameraController::UpdatePan({7.0f, 7.0f});
  auto press = Pointer();
  area().OnPointerDown(press);
  Step(3);
  EXPECT_EQ(PanInput(), (engine::Vector2{7.0f, 7.0f}));
  EXPECT_FALSE(pan->panActive());
  area().OnPointerUp(press);
  Step();
  EXPECT_EQ(PanInput(), engine::Vector2::zero());
  ShowRoomCameraController::UpdatePan({7.0f, 7.0f});
  Step(3);
  EXPECT_EQ(PanInput(), (engine::Vector2{7.0f, 7.0f})) << "one stop per release";
}

TEST_F(PanTest, SwitchingPanOffReturnsToTheCarViewOnlyOnAChange) {
  OpenShowRoom();
  // Pan is off already, so this call must send no trigger; only the real change from on to off
  // below sends "ViewCar".
  pan->SetPanActive(false);
  EXPECT_TRUE(showRoom->animator->triggerLog().empty());
  pan->SetPanActive(true);
  pan->SetPanActive(false);
  EXPECT_EQ(showRoom->animator->triggerLog(), (std::vector<std::string>{"FreeLook", "ViewCar"}));
}

TEST_F(PanTest, WithoutAShowroomTheTouchAreaIsIgnored) {
  auto press = Pointer();
  area().OnPointerDown(press);
  auto drag = Pointer({10.0f, 5.0f});
  area().OnDrag(drag);
  Step();
  EXPECT_FALSE(pan->panActive());
  // The movement is still there after the frame, whereas with a showroom the controller would have
  // taken it and left zero.
  EXPECT_EQ(area().delta, (engine::Vector2{10.0f, 5.0f}));
}

}  // namespace
}  // namespace tarmac::test
