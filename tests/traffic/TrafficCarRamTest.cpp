// The player rams a traffic car: health, the wreck and its reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TrafficCars.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficRewardLink.hpp"

namespace tarmac::test {
namespace {

using Urbix::TrafficCar;

// Rams a traffic car by passing hand-made collisions straight to its OnCollisionEnter, then reads
// back its health, status, layer and reward. The fixture wires in a fake reward link that records
// each call it receives, so a test can check the exact payments and toasts. Speed and nitro are
// written into the driver's statistics before each hit, because no physics step runs to produce
// them.
struct FakeReward : TrafficRewardLink {
  int slowMotions = 0;
  std::vector<int> coins;
  std::vector<std::string> toasts;  // "id prefix value subfix value2"
  void StartSlowmotion() override { ++slowMotions; }
  void AddSoft(int value) override { coins.push_back(value); }
  void UpdateToastValue(const std::string& id, engine::Sprite*, const std::string& prefix, float value,
                        const std::string& subfix, const std::string&, float value2, const std::string&, bool,
                        float) override {
    // The casts to int cut off decimals, so an expected toast is plain text: value 80 and value2
    // 500 become "80" and "500". The sprite and the remaining arguments are not recorded.
    toasts.push_back(id + " " + prefix + " " + std::to_string(int(value)) + " " + subfix + " " + std::to_string(int(value2)));
  }
};

class TrafficRam : public DriverTest {
 protected:
  static constexpr int kCityCarLayerIndex = 10;

  void SetUp() override {
    DriverTest::SetUp();
    engine::LayerMask::SetLayerName(kCityCarLayerIndex, "CityCar");
    auto fake = std::make_unique<FakeReward>();
    // The raw pointer is taken before the move, which leaves `fake` empty. Ownership goes to the
    // wiring, and the tests only look through `reward`.
    reward = fake.get();
    Wiring<TrafficRewardLink>::Wire(std::move(fake));
    TrafficCars::Register();
    MakeCar();
    car->gameObject()->set_tag("Player");
    traffic = TrafficCars::Build(0, nullptr)->GetComponent<TrafficCar>();
    traffic->transform()->set_position({0.0f, 0.1f, 20.0f});
    traffic->Init();
  }
  // Nitro decides the outcome here: 100 km/h without it costs one point, while 80 km/h with 1.0 of
  // it wrecks the car.
  void Ram(float speedKmh, float nitro) {
    driver->statistics.set_speed(speedKmh);
    driver->statistics.set_nitroTime(nitro);
    engine::Collision hit;
    hit.collider = body->GetComponent<engine::Collider>();
    hit.gameObject = car->gameObject();
    traffic->OnCollisionEnter(hit);
  }

  FakeReward* reward = nullptr;
  TrafficCar* traffic = nullptr;
};

TEST_F(TrafficRam, ARamAt100KmhTakesOneHealthPoint) {
  Ram(100.0f, 0.0f);
  // Init gives the car 10 points, so one hit leaves 9.
  EXPECT_FLOAT_EQ(traffic->hp(), 9.0f);
  EXPECT_EQ(traffic->status, TrafficCar::StatusCar::transitingNormally);
  EXPECT_TRUE(reward->coins.empty());
}

TEST_F(TrafficRam, NitroEnergyWrecksTheCarWithItsReward) {
  Ram(80.0f, 1.0f);
  EXPECT_LE(traffic->hp(), 0.0f);
  EXPECT_EQ(traffic->status, TrafficCar::StatusCar::crashed);
  EXPECT_FALSE(traffic->isUpdate);
  EXPECT_EQ(traffic->gameObject()->layer(), kUnContactLayerIndex);  // the player passes through the wreck
  // Comparing the whole list checks the number of payments too: one of 500, not several adding up
  // to it.
  EXPECT_EQ(reward->coins, std::vector<int>{500});
  EXPECT_EQ(reward->toasts, std::vector<std::string>{"destroy DESTROY 80 KM/H 500"});
  EXPECT_EQ(reward->slowMotions, 1);

  Ram(80.0f, 1.0f);  // a wreck takes no more rams
  EXPECT_EQ(reward->coins.size(), 1u);
  traffic->Init();  // placed again, it is whole and solid
  EXPECT_FLOAT_EQ(traffic->hp(), 10.0f);
  EXPECT_EQ(traffic->gameObject()->layer(), kCityCarLayerIndex);
}

TEST_F(TrafficRam, AChasedPlayerWrecksForNothing) {
  // Speed and nitro match the rewarded wreck above, so the chase alone accounts for the missing
  // coins and slow motion.
  driver->isChased = true;
  Ram(80.0f, 1.0f);
  EXPECT_EQ(traffic->status, TrafficCar::StatusCar::crashed);
  EXPECT_TRUE(reward->coins.empty());
  EXPECT_EQ(reward->slowMotions, 0);
}

}  // namespace
}  // namespace tarmac::test
