// The physics props of the default city, met from the first scene as a player meets them: the car
// is stood north of a prop in the open ground south-west of the streets and driven into it at full
// throttle. The table gives what each prop must do to its bodies: how many of them the car sets
// moving, the least peak speed each gets, the explosive areas set off, and how hard the blast throws
// the car back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "cars/Player.hpp"
#include "content/city/CityPropsBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/ExplosionArea.hpp"
#include "tests/e2e/FreeRoamBoot.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

struct PropRun {
  const char* prop;     // name prefix of the prop's objects in the city's props group
  float x;              // the car's lane, driving south from z 178
  int movedBodies;      // bodies of the prop set moving (peak speed above 1 m/s)
  float minPeakSpeed;   // m/s, the least of those bodies' peak speeds
  int areasSetOff;      // explosive areas among the prop's objects that went off
  float carThrownBack;  // m/s northward the car reaches after the blast at least
};

const PropRun kRuns[] = {
    {"Breakable", -200.0f, 9, 1.5f, 0, 0.0f},
    {"Cone", -230.0f, 2, 2.0f, 0, 0.0f},
    {"Barrel", -260.0f, 0, 0.0f, 2, 1.0f},
};

class CityProps : public FreeRoamBoot, public ::testing::WithParamInterface<PropRun> {
 protected:
  void SetUp() override {
    FreeRoamBoot::SetUp();
    if (HasFatalFailure()) return;
    props = engine::GameObject::Find(CityPropsBuilder::kGroupName);
    ASSERT_TRUE(props);
  }

  engine::GameObject* props = nullptr;
};

TEST_P(CityProps, ACarDrivenIntoThePropMovesItAsDesigned) {
  const PropRun& run = GetParam();
  StandAt({run.x, 0.3f, 178.0f}, 180.0f);
  std::map<engine::Rigidbody*, float> peaks;
  float thrownBack = 0.0f;
  vehicle::CarInputs& inputs = *vehicle::InputManager::inputs();
  inputs.throttleInput = 1.0f;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    if (car->carTranform->position().z < 120.0f) inputs = {};
    Step();
    for (const auto& child : props->children()) {
      if (child->name().rfind(run.prop, 0) != 0) continue;
      for (engine::Rigidbody* body : child->GetComponentsInChildren<engine::Rigidbody>(true)) {
        float& peak = peaks[body];
        peak = std::max(peak, body->velocity().magnitude());
      }
    }
    thrownBack = std::max(thrownBack, car->carController->rigid()->velocity().z);
  }
  inputs = {};

  int moved = 0;
  float least = 1e9f;
  for (const auto& [body, peak] : peaks)
    if (peak > 1.0f) {
      ++moved;
      least = std::min(least, peak);
    }
  EXPECT_EQ(moved, run.movedBodies);
  if (run.movedBodies > 0) {
    EXPECT_GE(least, run.minPeakSpeed);
  }
  int setOff = 0;
  for (const auto& child : props->children())
    if (child->name().rfind(run.prop, 0) == 0)
      if (auto* area = child->GetComponent<ExplosionArea>(); area && area->isExplosion) ++setOff;
  EXPECT_EQ(setOff, run.areasSetOff);
  EXPECT_GE(thrownBack, run.carThrownBack);
}

INSTANTIATE_TEST_SUITE_P(DefaultCity, CityProps, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<PropRun>& row) { return std::string(row.param.prop); });

}  // namespace
}  // namespace tarmac::test
