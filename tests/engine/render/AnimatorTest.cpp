/*
 * Drives an Animator through triggers, bools and time, then lets it choose the view of a camera
 * rig. SetTrigger and SetBool only store a request; the state changes when Step advances a frame.
 * In the rig tests the StateDrivenCamera reads that state to pick a live child, and the
 * CameraBrain copies the child's pose to the main camera. A check made before Step therefore still
 * sees the old state, while the position of the main camera needs a Step or a manual brain update.
 */
#include "engine/render/Animator.hpp"

#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/FreeLookCamera.hpp"
#include "engine/render/StateDrivenCamera.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Animator;
using engine::AnimatorConditionMode;

class AnimatorTest : public EngineTest {
 protected:
  // The showroom's views: any state goes to a view on the trigger of its name.
  Animator* Views(engine::GameObject* go) {
    auto* a = go->AddComponent<Animator>();
    // ViewCar has to stay first: nothing sets a starting state, and the tests expect a new
    // animator to begin in the first state added.
    for (const char* view : {"ViewCar", "ViewLazang", "ViewDeco", "FreeLook"}) {
      a->AddState(view);
      a->AddTransition("", view, view);
    }
    return a;
  }
};

TEST_F(AnimatorTest, ATriggerTakesItsTransitionWhenTheAnimatorAdvancesAndIsConsumed) {
  Animator* a = Views(engine::GameObject::Create("Rig"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("ViewCar"));
  a->SetTrigger("ViewLazang");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("ViewCar")) << "not before the next advance";
  Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("ViewLazang"));
  // The state info identifies its state by hash as well, and StringToHash on the plain state name
  // must give the same number.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().shortNameHash, Animator::StringToHash("ViewLazang"));
  EXPECT_FALSE(a->IsTriggerSet("ViewLazang"));

  // A trigger reset before the next advance leaves no trace in the state, so the Step below stays
  // in ViewLazang.
  a->SetTrigger("FreeLook");
  a->ResetTrigger("FreeLook");
  a->SetTrigger("Highlight");  // no transition uses it: a warning, nothing set
  Step();
  EXPECT_EQ(a->currentState(), "ViewLazang");
  EXPECT_FALSE(a->IsTriggerSet("Highlight"));
  EXPECT_EQ(log->messages(engine::LogType::Warning),
            std::vector<std::string>{"Animator.SetTrigger: parameter 'Highlight' does not exist on 'Rig'"});
  // The log keeps each SetTrigger call in order, including the one that was reset and the one that
  // was refused with a warning.
  EXPECT_EQ(a->triggerLog(), (std::vector<std::string>{"ViewLazang", "FreeLook", "Highlight"}));
}

TEST_F(AnimatorTest, BoolConditionsAndStateTime) {
  auto* a = engine::GameObject::Create("Card")->AddComponent<Animator>();
  a->AddState("Idle", 1.0f);
  a->AddState("Selected", 0.5f);
  a->AddTransition("Idle", "Selected", "IsSelected", AnimatorConditionMode::If);
  a->AddTransition("Selected", "Idle", "IsSelected", AnimatorConditionMode::IfNot);
  a->SetBool("IsSelected", true);
  // The transition is taken before the step's time is added to the new state: 0.25 s in the 0.5 s
  // long Selected gives a normalized time of 0.5.
  Step(1, 0.25f);
  EXPECT_EQ(a->currentState(), "Selected");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  a->SetBool("IsSelected", false);
  Step();
  EXPECT_EQ(a->currentState(), "Idle");
  // Unlike the refused trigger, a number can be set without a transition that uses its name, and
  // it reads back. An unknown bool reads as false.
  a->SetInteger("Count", 3);
  a->SetFloat("Speed", 1.5f);
  EXPECT_EQ(a->GetInteger("Count"), 3);
  EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
  EXPECT_FALSE(a->GetBool("Unknown"));
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsState) {
  Animator* a = Views(engine::GameObject::Create("Rig"));
  a->set_enabled(false);
  // The trigger is stored even though the animator is disabled. It stays pending through the first
  // Step and is taken in the first Step after enabling.
  a->SetTrigger("ViewDeco");
  Step();
  EXPECT_EQ(a->currentState(), "ViewCar");
  a->set_enabled(true);
  Step();
  EXPECT_EQ(a->currentState(), "ViewDeco");
}

// The showroom rig: a state-driven camera with three views, and a brain on the real camera.
class StateDrivenCameraTest : public AnimatorTest {
 protected:
  // Creation order matters here. The cameras become children of the rig as car, wheel, orbit, and
  // the fallback for a view without an instruction walks them in that order. ViewDeco is left out
  // of the instructions on purpose of that fallback.
  StateDrivenCameraTest() {
    auto* rigObject = engine::GameObject::Create("Rig");
    animator = Views(rigObject);
    rig = rigObject->AddComponent<engine::StateDrivenCamera>();
    rig->animatedTarget = animator;
    car = engine::GameObject::Create("CamCar", rigObject->transform())->AddComponent<engine::VirtualCamera>();
    wheel = engine::GameObject::Create("CamWheel", rigObject->transform())->AddComponent<engine::VirtualCamera>();
    orbit = engine::GameObject::Create("CamOrbit", rigObject->transform())->AddComponent<engine::FreeLookCamera>();
    car->transform()->set_position({0, 2, -6});
    wheel->transform()->set_position({2, 0.5f, 1});
    rig->instructions = {{"ViewCar", car}, {"ViewLazang", wheel}, {"FreeLook", orbit}};
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    brain = cameraObject->AddComponent<engine::CameraBrain>();
  }
  // These point at components that belong to their game objects, so the fixture never deletes
  // them.
  Animator* animator = nullptr;
  engine::StateDrivenCamera* rig = nullptr;
  engine::VirtualCamera* car = nullptr;
  engine::VirtualCamera* wheel = nullptr;
  engine::FreeLookCamera* orbit = nullptr;
  engine::CameraBrain* brain = nullptr;
};

TEST_F(StateDrivenCameraTest, TheLiveChildFollowsTheAnimatorState) {
  EXPECT_EQ(rig->LiveChild(), car);
  animator->SetTrigger("ViewLazang");
  EXPECT_EQ(rig->LiveChild(), car) << "the state changes when the animator advances";
  Step();
  EXPECT_EQ(rig->LiveChild(), wheel);
  // One Step carries the change all the way through: the animator advances, the rig switches to
  // the wheel camera and the brain moves the main camera to (2, 0.5, 1).
  EXPECT_EQ(engine::Camera::main()->transform()->position(), engine::Vector3(2, 0.5f, 1));

  animator->SetTrigger("FreeLook");
  Step();
  EXPECT_EQ(rig->LiveChild(), orbit);
  EXPECT_EQ(dynamic_cast<engine::VirtualCamera*>(rig->LiveChild()), nullptr) << "the orbit is not a plain virtual camera";

  // A view without an instruction falls back to the first child; a disabled one is skipped.
  animator->SetTrigger("ViewDeco");
  Step();
  EXPECT_EQ(rig->LiveChild(), car);
  // No Step follows, because LiveChild reflects the enabled flags at the time of the call. With
  // the car out, the wheel is next in child order.
  car->set_enabled(false);
  EXPECT_EQ(rig->LiveChild(), wheel);
}

TEST_F(StateDrivenCameraTest, AManualBrainMovesTheCameraOnlyWhenAsked) {
  brain->updateMethod = engine::CameraBrain::UpdateMethod::ManualUpdate;
  Step();
  EXPECT_EQ(brain->transform()->position(), engine::Vector3::zero());
  // The animator is still in ViewCar, so the camera jumps from the origin to the car view's
  // position. The active camera reported below is the rig, not the child it has chosen.
  brain->ManualUpdate();
  EXPECT_EQ(brain->transform()->position(), engine::Vector3(0, 2, -6));
  EXPECT_EQ(brain->ActiveVirtualCamera(), rig);
}

TEST_F(StateDrivenCameraTest, FreeLookAxesMoveByInputTimesMaxSpeedAndForcingThePoseSetsThem) {
  auto* target = engine::GameObject::Create("Turntable");
  orbit->follow = target->transform();
  orbit->xAxis.maxSpeed = 90.0f;
  orbit->xAxis.inputAxisValue = 1.0f;
  orbit->yAxis.inputAxisValue = -0.5f;
  // The x axis moves by 1 x 90 x 0.1 = 9 degrees. The y axis keeps its default speed and start
  // value, and 0.4 rests on both. The axes advance although the animator is in ViewCar and the
  // orbit is not the live child.
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(orbit->xAxis.value, 9.0f);
  EXPECT_FLOAT_EQ(orbit->yAxis.value, 0.4f);
  // Both inputs go to zero so that the Step after the forced pose does not turn the orbit away
  // from it.
  orbit->xAxis.inputAxisValue = 0.0f;
  orbit->yAxis.inputAxisValue = 0.0f;

  // Behind the target at the middle orbit's height: heading 0, y 0.5.
  orbit->ForceCameraPosition({0, 2.5f, -3}, engine::Quaternion::identity());
  EXPECT_NEAR(orbit->xAxis.value, 0.0f, 1e-4f);
  EXPECT_NEAR(orbit->yAxis.value, 0.5f, 1e-4f);
  // This Step computes the position from the axes and the followed target again. Getting the
  // forced position back shows that the pose was turned into matching axis values.
  Step();
  EXPECT_EQ(orbit->transform()->position(), engine::Vector3(0, 2.5f, -3));

  // The x axis wraps; the y axis clamps.
  orbit->xAxis.value = 170.0f;
  orbit->xAxis.inputAxisValue = 1.0f;
  orbit->yAxis.inputAxisValue = 5.0f;
  // 170 + 90 x 0.25 = 192.5, which wraps to 192.5 - 360 = -167.5. The large y input runs past the
  // top of the range and stops at 1.
  Step(1, 0.25f);
  EXPECT_NEAR(orbit->xAxis.value, -167.5f, 1e-3f);
  EXPECT_FLOAT_EQ(orbit->yAxis.value, 1.0f);
}

TEST_F(StateDrivenCameraTest, AnAxisWithAnInputNameReadsThatInputAxis) {
  orbit->xAxis.inputAxisName = "Mouse X";
  orbit->xAxis.maxSpeed = 100.0f;
  engine::Input::SetAxis("Mouse X", 0.5f);
  // The value comes from the named input, not from an inputAxisValue set by hand: 0.5 x 100 x 0.1
  // = 5.
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(orbit->xAxis.value, 5.0f);
}

}  // namespace
}  // namespace tarmac::test
