// The default vehicles drive like road cars: each one, new and fully upgraded, with its catalogue
// stats on the package's standard car, accelerates, stops and turns within a road car's figures,
// and a higher star is quicker.
#include <gtest/gtest.h>

#include <string>

#include "cars/CarUpgradeDatas.hpp"
#include "content/DefaultCatalogues.hpp"
#include "data/VehicleDatas.hpp"
#include "tests/vehicle/VehicleScene.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

struct Build {
  const char* id;
  bool upgraded;  // every track at its top level
};

class DefaultVehicleDrives : public VehicleTest, public ::testing::WithParamInterface<Build> {
 protected:
  void SetUp() override {
    catalogue = DefaultCatalogues::Vehicles();
    ASSERT_TRUE(catalogue);
    ASSERT_TRUE(catalogue->TryGetById(GetParam().id, vehicle));
    if (GetParam().upgraded)
      for (UpgradeItem& track : vehicle->upgrade()) track.set_currentLevel(track.maxLevel);
    Ground();
  }

  vehicle::CarController* NewCar() {
    vehicle::CarController* car = Car();
    CarUpgradeDatas::SetCarStats(*car, vehicle->star, vehicle->topSpeedValue(), vehicle->accelerationValue(),
                                 vehicle->handlingValue(), vehicle->nitroValue(), 0);
    vehicle::VehiclePackage::set_handlingValue(vehicle->handlingValue());
    Simulate(25);
    return car;
  }

  std::optional<VehicleDatas> catalogue;
  VehicleBase* vehicle = nullptr;
};

TEST_P(DefaultVehicleDrives, LikeARoadCar) {
  // 0-100 km/h: 12 s for the slowest star-2 car down to 6 s for the quickest, a second or so per star.
  const float slowest = 12.0f - 1.5f * static_cast<float>(vehicle->star - 2);
  vehicle::CarController* car = NewCar();
  const float sprint = SecondsTo(car, 100.0f);
  EXPECT_GE(sprint, 6.0f);
  EXPECT_LE(sprint, slowest);
  EXPECT_GE(sprint, slowest - 4.0f);

  car->gameObject()->SetActive(false);
  car = NewCar();
  const float stop = BrakingDistance(car, 100.0f);
  EXPECT_GE(stop, 35.0f);
  EXPECT_LE(stop, 45.0f);

  car->gameObject()->SetActive(false);
  car = NewCar();
  const float circle = TurningCircle(car);
  EXPECT_GE(circle, 10.0f);
  EXPECT_LE(circle, 12.0f);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DefaultVehicleDrives,
                         ::testing::Values(Build{"masarati", false}, Build{"masarati", true}, Build{"roadster", false},
                                           Build{"bolt", false}, Build{"ranger", false}, Build{"thunder", false},
                                           Build{"thunder", true}),
                         [](const ::testing::TestParamInfo<Build>& row) {
                           return std::string(row.param.id) + (row.param.upgraded ? "Upgraded" : "New");
                         });

}  // namespace
}  // namespace tarmac::test
