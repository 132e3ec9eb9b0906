// The car modifiers of the default city, from its first scene, driven as a player drives: a
// speed-limit zone holds the car to its limit until it leaves, a coin pickup pays once, and a car
// driven off the edge of the city comes back at the reset point it passed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/CollectResetPoint.hpp"
#include "gameplay/level/InteractCurrency.hpp"
#include "tests/e2e/FreeRoamBoot.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class CityModifiers : public FreeRoamBoot {
 protected:
  CityModifiers() { declineOffers = true; }

  Vector3 At() const { return car->carTranform->position(); }
  float Speed() const { return car->carController->speed(); }
  static vehicle::CarInputs& Inputs() { return *vehicle::InputManager::inputs(); }
};

TEST_F(CityModifiers, ASpeedLimitZoneHoldsTheCarToFiftyUntilItLeaves) {
  // The zone covers the x 50 street from z 270 to 310.
  StandAt({50.0f, 0.3f, 258.0f}, 0.0f);
  std::vector<float> limits{car->carController->speedLimit};
  float fastestInside = 0.0f, fastestAfter = 0.0f;
  Inputs().throttleInput = 1.0f;
  for (int i = 0; i < 900 && At().z < 355.0f; ++i) {
    Frame();
    if (car->carController->speedLimit != limits.back()) limits.push_back(car->carController->speedLimit);
    if (At().z > 275.0f && At().z < 305.0f) fastestInside = std::fmax(fastestInside, Speed());
    if (At().z > 315.0f) fastestAfter = std::fmax(fastestAfter, Speed());
  }
  Inputs() = {};
  ASSERT_GT(At().z, 355.0f) << "drove up the street";
  EXPECT_EQ(limits, (std::vector<float>{-1.0f, 50.0f, -1.0f})) << "capped on entry, free on exit, once each";
  EXPECT_GT(fastestInside, 40.0f) << "up to the limit";
  EXPECT_LT(fastestInside, 52.0f) << "and no faster";
  EXPECT_GT(fastestAfter, 55.0f) << "faster once out";
}

TEST_F(CityModifiers, ACoinPickupPaysFiftyOnceAndCountsItsTotal) {
  // The pickup stands on the x 50 street at z 265.
  const std::int32_t soft = CurrencyManager::TotalSoft();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    StandAt({50.0f, 0.3f, 300.0f}, 180.0f);
    Inputs().throttleInput = 1.0f;
    for (int i = 0; i < 600 && At().z > 245.0f; ++i) Frame();
    Inputs() = {};
    ASSERT_LT(At().z, 245.0f) << "drove through";
    EXPECT_EQ(CurrencyManager::TotalSoft() - soft, 50) << "paid on the first pass only";
    if (pass == 0) {
      EXPECT_EQ(InteractCurrency::cacheMoney(), 50);
    }
  }
}

TEST_F(CityModifiers, ACarDrivenOffTheCityComesBackAtTheResetPointItPassed) {
  // Down the south street beside the jump ramp, through the reset point at z 180, off the edge at z 0.
  StandAt({6.0f, 0.3f, 200.0f}, 180.0f);
  const float standing = At().y;
  const int teleports = car->statistics.teleportCount();
  Inputs().throttleInput = 1.0f;
  for (int i = 0; i < 1200 && At().y > -5.0f; ++i) Frame();
  Inputs() = {};
  ASSERT_LT(At().y, -5.0f) << "fell off the edge";
  ASSERT_TRUE(car->resetPoint);
  EXPECT_TRUE(car->resetPoint->GetComponent<CollectResetPoint>()) << "the reset point on the way was collected";
  for (int i = 0; i < 600 && At().y < 0.0f; ++i) Frame();
  Frames(120);
  EXPECT_LT(std::hypot(At().x, At().z - 180.0f), 1.0f) << "back at the reset point";
  EXPECT_NEAR(At().y, standing, 0.2f) << "on the street";
  EXPECT_LT(car->carTranform->forward().z, -0.99f) << "facing down the street again";
  EXPECT_EQ(car->statistics.teleportCount(), teleports - 1) << "one teleport";
  Frames(60 * 3);
  EXPECT_EQ(car->statistics.teleportCount(), teleports - 1) << "and no other";
}

}  // namespace
}  // namespace tarmac::test
