// The physics props of the default city, met from the first scene as a player meets them: the car
// is stood north of a prop in the open ground south-west of the streets and driven into it at full
// throttle. The table gives what each prop must do to its bodies: how many of them the car sets
// moving, the least peak speed each gets, the explosive areas set off, and how hard the blast throws
// the car back. The crate spawner is watched on its own: a crate on its schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "content/city/CityPropsBuilder.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/ExplosionArea.hpp"
#include "gameplay/level/ObjectSpawner.hpp"
#include "gameplay/level/TriggerActiveMultiRigid.hpp"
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
    {"Fence", -170.0f, 3, 2.0f, 0, 0.0f},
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
  for (const auto& child : props->children())
    if (child->name().rfind(run.prop, 0) == 0)
      if (auto* group = child->GetComponent<TriggerActiveMultiRigid>()) {
        EXPECT_TRUE(group->isImpacted) << "every piece hit: the group stays physical";
      }
  EXPECT_GE(thrownBack, run.carThrownBack);
}

// The crate spawner drops a crate every 3 s, each gone 2.5 s later: one at a time, falling to the
// ground as a body.
using CitySpawner = FreeRoamBoot;

TEST_F(CitySpawner, DropsACrateOnItsSchedule) {
  engine::GameObject* props = engine::GameObject::Find(CityPropsBuilder::kGroupName);
  ASSERT_TRUE(props);
  engine::Transform* found = props->transform()->Find("Spawner 0");
  ASSERT_TRUE(found);
  const auto* spawner = found->GetComponent<ObjectSpawner>();
  ASSERT_TRUE(spawner);
  std::vector<int> newCopyFrames;  // the frames at which a new crate appeared
  std::int64_t last = spawner->current() ? spawner->current()->GetInstanceID() : 0;
  float lowest = 1e9f;
  int most = 0;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    Step();
    if (engine::GameObject* copy = spawner->current()) {
      if (copy->GetInstanceID() != last) newCopyFrames.push_back(frame);
      last = copy->GetInstanceID();
      lowest = std::min(lowest, copy->transform()->position().y);
    }
    most = std::max(most, static_cast<int>(found->childCount()));
  }
  ASSERT_GE(newCopyFrames.size(), 3u);
  for (std::size_t i = 1; i < newCopyFrames.size(); ++i)
    EXPECT_NEAR(newCopyFrames[i] - newCopyFrames[i - 1], 180, 2) << "one crate every 3 s";
  EXPECT_EQ(most, 1) << "each crate goes before the next drops";
  EXPECT_LT(lowest, 1.0f) << "the crate falls to the ground";
}

INSTANTIATE_TEST_SUITE_P(DefaultCity, CityProps, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<PropRun>& row) { return std::string(row.param.prop); });

}  // namespace
}  // namespace tarmac::test
