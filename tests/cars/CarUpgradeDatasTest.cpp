// A vehicle's catalogue stats on the package's car.
#include <gtest/gtest.h>

#include "cars/CarUpgradeDatas.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

using CarUpgradeDatasTest = EngineTest;

TEST_F(CarUpgradeDatasTest, MapsTheStatsOntoEngineGearsBrakesDownforceAndNitro) {
  vehicle::CarController* car = vehicle::BuildCar({});
  // Starting values that make both nitro effects visible: the 20 passed below is added to the
  // maximum of 100 to give 120, and the 40 of stored energy ends at 0.
  car->nitro.set_maxEnergy(100.0f);
  car->nitro.set_energy(40.0f);
  CarUpgradeDatas::SetCarStats(*car, 3, 200.0f, 10.0f, 40.0f, 20.0f, 7);
  EXPECT_FLOAT_EQ(car->maxspeed, 172.0f);
  EXPECT_FLOAT_EQ(car->drivetrain.maxEngineRPM, 4700.0f);
  EXPECT_FLOAT_EQ(car->drivetrain.minEngineRPM, 500.0f);
  EXPECT_FLOAT_EQ(car->drivetrain.maxEngineTorque, 318.0f);
  EXPECT_FLOAT_EQ(car->drivetrain.maxEngineTorqueAtRPM, 2800.0f);
  EXPECT_FLOAT_EQ(car->drivetrain.gearShiftUpRPM, 3800.0f);
  EXPECT_FLOAT_EQ(car->drivetrain.gearShiftDownRPM, 2100.0f);
  EXPECT_FLOAT_EQ(car->brakeTorque, 4400.0f);
  EXPECT_FLOAT_EQ(car->downforce, 150.0f);
  EXPECT_FLOAT_EQ(car->nitro.maxEnergy(), 120.0f);
  EXPECT_FLOAT_EQ(car->nitro.topSpeedBonus, 20.0f);
  EXPECT_FLOAT_EQ(car->nitro.energy(), 0.0f);
  EXPECT_EQ(car->drivetrain.gearCount, 5);

  CarUpgradeDatas::SetCarStats(*car, 3, 200.0f, 10.0f, 40.0f, 20.0f, 0);
  EXPECT_FLOAT_EQ(car->nitro.maxEnergy(), 140.0f);  // the nitro maximum grows with every call
}

TEST_F(CarUpgradeDatasTest, GearCountIsTwoAboveTheStarBetweenFourAndSix) {
  vehicle::CarController* car = vehicle::BuildCar({});
  // Star plus two, held to the range: star 0 would give 2 and is raised to 4, stars 2 and 4 land
  // exactly on the limits, and star 9 would give 11 and is cut to 6.
  for (auto [star, gears] : {std::pair{0, 4}, {2, 4}, {3, 5}, {4, 6}, {9, 6}}) {
    // One car serves all rows, which works because the gear count follows from the star and not
    // from the count set before.
    CarUpgradeDatas::SetCarStats(*car, star, 150.0f, 8.0f, 30.0f, 10.0f, 0);
    EXPECT_EQ(car->drivetrain.gearCount, gears) << "star " << star;
  }
}

}  // namespace
}  // namespace tarmac::test
