// A police chase in the default game, played as a player would: from free roam the player drives
// the streets to a police car on patrol and rams it, the police cars on the road come after the car,
// the player drives off through the city until every chaser has lost it, and the escape's reward
// popup shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/autoplay/StreetDriver.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "gameplay/police/CarPolice.hpp"
#include "gameplay/police/CarSwaper.hpp"
#include "gameplay/police/PoliceStation.hpp"
#include "tests/e2e/DefaultGame.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

class PoliceChase : public DefaultGame {
 protected:
  // A player out for a chase, who declines the mission offers and bought the ad removal: the
  // interstitials after each declined offer would stop the game clock in the middle of the chase.
  void SetUp() override {
    DefaultGame::SetUp();
    WriteAdFreeSave();
    declineOffers = true;
    BootIntoFreeRoam();
    if (HasFatalFailure()) return;
    // Past the cooldown in which the police do not give chase.
    ASSERT_TRUE(FramesUntil(60 * 120, [] { return engine::Time::time() > PoliceStation::kChaseCooldown + 1.0f; }));
  }

  PlayerControllerBase* Car() const { return Player::playerController(); }
  Vector3 At() const { return Car()->transform()->position(); }
  void DriveToward(Vector3 goal, float topSpeed) { driver_.DriveToward(*Car(), goal, topSpeed); }
  static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

  std::vector<CarSwaper*> PoliceOnPatrol() const {
    std::vector<CarSwaper*> out;
    for (CarSwaper* car : engine::FindObjectsOfType<CarSwaper>())
      if (!car->IsPoliceForm()) out.push_back(car);
    return out;
  }

  // The reset point of the city farthest from every chase car.
  Vector3 Refuge() const {
    Vector3 best = At();
    float bestGap = -1.0f;
    for (const Vector3 p : {Vector3{-150, 0, 220}, Vector3{150, 0, 220}, Vector3{150, 0, 420}, Vector3{-150, 0, 420},
                            Vector3{0, 0, 100}, Vector3{270, 0, 320}}) {
      float gap = std::numeric_limits<float>::max();
      for (const auto& ref : PoliceStation::state().activePoliceCars)
        if (ref) gap = std::min(gap, Flat(ref->transform()->position() - p).magnitude());
      if (gap > bestGap) {
        bestGap = gap;
        best = p;
      }
    }
    return best;
  }

  autoplay::StreetDriver driver_;
};

TEST_F(PoliceChase, RammingAPoliceCarStartsAChaseThePlayerEscapesByDistanceAndIsRewarded) {
  ASSERT_EQ(Car()->state(), PlayerControllerBase::PlayerState::Run);
  ASSERT_FALSE(PoliceOnPatrol().empty()) << "police cars patrol the city";

  // To the nearest police car, and into it.
  int frames = 0;
  for (; frames < 60 * 90 && !Car()->isChased; ++frames) {
    CarSwaper* nearest = nullptr;
    for (CarSwaper* police : PoliceOnPatrol())
      if (!nearest || Flat(police->transform()->position() - At()).magnitude() <
                          Flat(nearest->transform()->position() - At()).magnitude())
        nearest = police;
    ASSERT_NE(nearest, nullptr);
    const bool close = Flat(nearest->transform()->position() - At()).magnitude() < 25.0f;
    DriveToward(nearest->transform()->position() + nearest->transform()->forward() * (close ? 0.0f : 10.0f),
                close ? 40.0f : 70.0f);
    Frame();
  }
  std::cout << "[police chase] rammed after " << frames / 60 << " s at " << At().x << ", " << At().z << std::endl;
  ASSERT_TRUE(Car()->isChased) << "no chase started";
  EXPECT_TRUE(PoliceStation::state().isUpdatePolices);

  // Away through the streets, to wherever the chasers are not, until the chase is over.
  int most = 0;
  float fastest = 0.0f;
  Vector3 refuge;
  for (frames = 0; frames < 60 * 120 && PoliceStation::state().isUpdatePolices; ++frames) {
    // A refuge is kept until the car reaches it: changing course every second only lets the
    // chasers close in.
    if (frames == 0 || Flat(refuge - At()).magnitude() < 20.0f) {
      refuge = Refuge();
      driver_.Replan();
    }
    DriveToward(refuge, 120.0f);
    Frame();
    most = std::max(most, static_cast<int>(Car()->statistics.policeChaseCount()));
    for (const auto& ref : PoliceStation::state().activePoliceCars)
      if (auto* p = dynamic_cast<CarPolice*>(ref.get()))
        fastest = std::max(fastest, p->policeCar->carController->speed());
  }
  std::cout << "[police chase] over after " << frames / 60 << " s, " << most << " cars chasing at most (fastest "
            << fastest << " km/h), health " << Car()->statistics.hp << std::endl;
  EXPECT_FALSE(PoliceStation::state().isUpdatePolices) << "the chase never ended";
  EXPECT_GE(most, 1);
  EXPECT_FALSE(Car()->isChased);
  EXPECT_EQ(Car()->statistics.policeChaseCount(), 0.0f) << "every chaser back in its traffic form";
  EXPECT_GT(Car()->statistics.hp, 2) << "escaped, not wrecked";
  EXPECT_TRUE(UIMissionReward::isShow()) << "the escape's reward";
  ASSERT_NE(UIMissionReward::instance(), nullptr);
  EXPECT_EQ(UIMissionReward::instance()->rewardData().type, GameMode::EscapePolice);
  EXPECT_EQ(UIMissionReward::instance()->rewardData().reward, 1000);
  EXPECT_TRUE(PoliceOnPatrol().size() >= 1) << "the police patrol again";
}

}  // namespace
}  // namespace tarmac::test
