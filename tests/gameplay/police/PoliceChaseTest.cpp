// Police chases on a ring of roads: what starts one, the hand-over one car every 3 s, the chase
// cars' count on the chased car's blackboard, the end by distance with its reward, the end by a
// wrecked player car with its cool-down, and the chase ended from outside (a traffic reset).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "tests/gameplay/police/PoliceFixture.hpp"

namespace tarmac::test {
namespace {

using PlayerState = PlayerControllerBase::PlayerState;

TEST_F(PoliceTest, AChaseStartsOnlyWhenAllowedAndASecondRamStartsNothing) {
  StartCity(2);
  ASSERT_EQ(PoliceCars().size(), 2u);
  ASSERT_EQ(InChaseForm(), 0);
  auto* seen = engine::GameObject::Create("SeenBy")->AddComponent<engine::BoxCollider>();

  struct Case {
    const char* what;
    std::function<void()> arrange, undo;
    bool force;
  };
  const std::vector<Case> refused = {
      {"no police car sees the player", [] {}, [] {}, false},
      {"the player's car does not run", [this] { player->set_state(PlayerState::Stop); },
       [this] { player->set_state(PlayerState::Run); }, true},
      {"the player is chased already", [this] { player->isChased = true; }, [this] { player->isChased = false; }, true},
      {"a computer car rams", [this] { player->set_isBot(true); }, [this] { player->set_isBot(false); }, true},
      {"no traffic system", [] { GameplayController::set_trafficSystem(nullptr); },
       [this] { GameplayController::set_trafficSystem(traffic); }, true},
      {"a chase ended with the player wrecked 10 s ago",
       [] { PoliceStation::state().lastTime = engine::Time::time() - 10.0f; },
       [] { PoliceStation::state().lastTime = 0.0f; }, true},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    c.arrange();
    PoliceStation::ChaseByContact(*player, c.force);
    c.undo();
    EXPECT_FALSE(PoliceStation::state().isUpdatePolices);
    EXPECT_FALSE(player->isChased);
  }

  // Seen by a police car, a ram starts the chase; the first car switches at once, the next 3 s later.
  PoliceStation::RegisterPlayerInSight(PoliceCars().front()->gameObject(), seen);
  PoliceStation::ChaseByContact(*player, false);
  EXPECT_TRUE(PoliceStation::state().isUpdatePolices);
  EXPECT_TRUE(player->isChased);
  EXPECT_EQ(InChaseForm(), 1);
  EXPECT_EQ(player->statistics.policeChaseCount(), 1.0f);
  Seconds(1.0f);
  PoliceStation::ChaseByContact(*player, true);  // a second ram
  Seconds(2.5f);
  EXPECT_EQ(InChaseForm(), 2);
  EXPECT_EQ(player->statistics.policeChaseCount(), 2.0f);
  EXPECT_EQ(PoliceStation::state().activePoliceCars.size(), 2u);
}

TEST_F(PoliceTest, WithNoPoliceCarOnTheRoadAChaseEndsAtItsFirstStepWithoutReward) {
  StartCity(0);
  PoliceStation::ChaseByContact(*player, true);
  EXPECT_TRUE(player->isChased);
  Step();
  EXPECT_FALSE(PoliceStation::state().isUpdatePolices);
  EXPECT_FALSE(player->isChased);
  EXPECT_TRUE(rewards->shown.empty());
}

TEST_F(PoliceTest, ChaseCarsFarAwayOnceTheirTimeRanOutEndTheChaseWithTheEscapeReward) {
  StartCity(2);
  PoliceStation::ChaseByContact(*player, true);
  Seconds(0.5f);
  ASSERT_EQ(InChaseForm(), 1);
  // The player's car is held far from the police: out of range, but the first car's 10 s run.
  player->carController->Teleport({0.0f, 0.3f, 0.0f}, engine::Quaternion::identity());
  Seconds(3.0f);
  ASSERT_EQ(InChaseForm(), 2);
  Seconds(6.0f);  // 9.5 s into the first car's chase
  EXPECT_TRUE(PoliceStation::state().isUpdatePolices);
  float nearest = 1e9f;
  for (const auto& ref : PoliceStation::state().activePoliceCars)
    nearest = std::min(nearest, static_cast<CarPolice*>(ref.get())->currentDistance);
  ASSERT_GE(nearest, 80.0f) << "the chasers stay out of range for the test";
  Seconds(4.0f);  // the second car's 10 s too
  EXPECT_FALSE(PoliceStation::state().isUpdatePolices);
  EXPECT_FALSE(player->isChased);
  EXPECT_EQ(InChaseForm(), 0);
  EXPECT_EQ(player->statistics.policeChaseCount(), 0.0f);
  ASSERT_EQ(rewards->shown.size(), 1u);
  const RecordingRewardPopup::Shown& shown = rewards->shown.front();
  EXPECT_EQ(shown.type, GameMode::EscapePolice);
  EXPECT_EQ(shown.reward, 1000);
  EXPECT_EQ(shown.unit, " Cars");
  EXPECT_EQ(shown.multiReward, 3.0f);
  EXPECT_EQ(shown.autoAccept, 5);
  // After an escape a new chase may start at once.
  PoliceStation::ChaseByContact(*player, true);
  EXPECT_TRUE(PoliceStation::state().isUpdatePolices);
}

TEST_F(PoliceTest, AWreckedPlayerEndsTheChaseWithoutRewardAndNoChaseStartsFor30Seconds) {
  StartCity(1);
  PoliceStation::ChaseByContact(*player, true);
  Seconds(1.0f);
  player->statistics.hp = 1;
  Step();
  EXPECT_FALSE(PoliceStation::state().isUpdatePolices);
  EXPECT_TRUE(rewards->shown.empty()) << "the cars escaped by the health rule, not by distance";
  EXPECT_EQ(InChaseForm(), 0);
  player->statistics.hp = player->statistics.maxHp();
  Seconds(29.0f);
  PoliceStation::ChaseByContact(*player, true);
  EXPECT_FALSE(PoliceStation::state().isUpdatePolices);
  Seconds(1.5f);
  PoliceStation::ChaseByContact(*player, true);
  EXPECT_TRUE(PoliceStation::state().isUpdatePolices);
}

TEST_F(PoliceTest, AChaseEndedFromOutsideCallsNoMoreCars) {
  StartCity(3);
  PoliceStation::ChaseByContact(*player, true);
  Seconds(1.0f);
  ASSERT_EQ(InChaseForm(), 1);
  PoliceStation::DeActivePolices();  // as mission preparation does
  Seconds(10.0f);
  EXPECT_EQ(InChaseForm(), 0) << "the hand-over stopped with the chase";
  EXPECT_EQ(player->statistics.policeChaseCount(), 0.0f);
  EXPECT_FALSE(player->isChased);

  PoliceStation::ChaseByContact(*player, true);
  Seconds(1.0f);
  traffic->StartCoroutine(traffic->ResetTraffic());
  Seconds(10.0f);
  EXPECT_EQ(InChaseForm(), 0) << "a traffic reset ends the chase and its hand-over";
  EXPECT_EQ(player->statistics.policeChaseCount(), 0.0f);
  EXPECT_FALSE(PoliceStation::state().isUpdatePolices);
}

}  // namespace
}  // namespace tarmac::test
