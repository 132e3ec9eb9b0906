// The leveled world challenges on their own: the stored level, the hidden period after a try, a
// zone switched off while hidden, a zone without levels; and the reward table and mini-mission
// catalogue they pay from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MiniMissionDatas.hpp"
#include "data/RewardDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "framework/GameSettings.hpp"
#include "gameplay/SimpleQuestZone.hpp"
#include "gameplay/CollectActionZone.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// A zone whose tries the test makes.
struct ProbeZone : SimpleQuestZone {
  // Stands in for a finished race: sets the outcome and goes straight to the hidden period, where
  // the zone later decides whether to advance.
  void Try(bool success) {
    isReview = success;
    HideForAWhile();
  }
};

class SimpleQuestZoneTest : public EngineTest {
 protected:
  // Saves the level before the zone exists and adds the collider and the sign before the
  // component, so the zone finds all three when it starts. The levels get targets of 10, 20, 30
  // and so on; with none, the list stays empty.
  ProbeZone* Zone(int levels, int stored) {
    GameSettings::Set(SettingsKeys::ChallengeLevel("zone_probe"), stored);
    engine::GameObject* go = engine::GameObject::Create("Zone");
    go->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    sign = engine::GameObject::Create("Sign", go->transform());
    auto* zone = go->AddComponent<ProbeZone>();
    zone->id = "zone_probe";
    for (int i = 0; i < levels; ++i) zone->raceQuests.push_back({10.0f * static_cast<float>(i + 1), "r" + std::to_string(i)});
    Step();
    return zone;
  }
  static int Stored() { return GameSettings::Get(SettingsKeys::ChallengeLevel("zone_probe")); }
  // Past the 10 s hidden period.
  void Wait() { Step(60 * 10 + 2); }

  engine::GameObject* sign = nullptr;
};

TEST_F(SimpleQuestZoneTest, TheStoredLevelIsTakenModuloTheLevelsAndASuccessAdvancesItOnlyOnceShownAgain) {
  // A saved 7 with three levels offers 7 % 3 = 1.
  ProbeZone* zone = Zone(3, 7);
  EXPECT_EQ(zone->currentLevel, 1);
  EXPECT_EQ(zone->render.get(), sign);
  // The next save counts on from the wrapped level, not from the 7: level 1 saves 2, level 2 saves
  // 3, which is offered as 3 % 3 = 0, and level 0 saves 1.
  const std::vector<std::pair<int, int>> steps{{2, 2}, {3, 0}, {1, 1}};  // stored, then offered
  for (const auto& [stored, offered] : steps) {
    const int before = Stored();
    zone->Try(true);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(zone->GetComponent<engine::BoxCollider>()->enabled());
    // Nine of the ten hidden seconds, so nothing may have been saved yet.
    Step(60 * 9);
    EXPECT_EQ(Stored(), before) << "not before the zone shows again";
    Wait();
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(zone->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(zone->currentLevel, offered);
  }
}

TEST_F(SimpleQuestZoneTest, AFailedTryKeepsTheLevelAndAPauseHoldsTheZoneHidden) {
  ProbeZone* zone = Zone(2, 0);
  zone->Try(false);
  {
    // The pause lasts as long as this object, so the inner braces decide when time runs again.
    // Twenty seconds of steps would be twice the hidden period if the zone counted unscaled time.
    const engine::TimeScaleRequest pause = engine::TimeScaleOwner::Pause("test");
    Step(60 * 20);
    EXPECT_FALSE(sign->activeSelf()) << "never back under a pause";
  }
  Wait();
  EXPECT_TRUE(sign->activeSelf());
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(zone->currentLevel, 0);
}

TEST_F(SimpleQuestZoneTest, AZoneSwitchedOffWhileHiddenComesBackAndAdvancesOnceSwitchedOnAgain) {
  ProbeZone* zone = Zone(2, 0);
  zone->Try(true);
  zone->gameObject()->SetActive(false);  // a mission was accepted
  // Far longer than the hidden period, yet the sign must still be hidden right after the zone is
  // switched on again: the time spent switched off does not bring it back.
  Step(60 * 30);
  zone->gameObject()->SetActive(true);  // the mission is over
  Step();
  EXPECT_FALSE(sign->activeSelf());
  Wait();
  EXPECT_TRUE(sign->activeSelf());
  EXPECT_EQ(Stored(), 1);
}

TEST_F(SimpleQuestZoneTest, AZoneWithoutLevelsSwitchesItselfOff) {
  ProbeZone* zone = Zone(0, 0);
  EXPECT_FALSE(zone->gameObject()->activeSelf());
  EXPECT_FALSE(log->messages(engine::LogType::Warning).empty());
}

TEST(RewardTable, LooksUpByIdWithTheFirstEntryOfAnIdWinning) {
  RewardDatas table;
  // Both entries share an id and differ only in value, so the 10 shows that the later one did not
  // overwrite the first.
  table.datas = {{"a", RewardDatas::Type::SoftCurrency, 10, false}, {"a", RewardDatas::Type::SoftCurrency, 20, false}};
  table.Init();
  ASSERT_TRUE(table.isInit);
  EXPECT_EQ(table.dataDic.at("a").value, 10);
  EXPECT_EQ(table.dataDic.count("b"), 0u);
}

TEST(MiniMissionCatalogue, ANamedMissionsIdFollowsItsNameAndAnEmptyRewardListPays100) {
  MiniMissionDatas missions;
  missions.list.resize(2);
  missions.list[0].name = "Jump Distance-Race";
  missions.list[1].id = "kept";
  // Validation puts the name in lower case and turns both the space and the hyphen into
  // underscores; the nameless entry keeps the id it had.
  missions.OnValidate();
  EXPECT_EQ(missions.list[0].id, "jump_distance_race");
  EXPECT_EQ(missions.list[1].id, "kept");
  EXPECT_EQ(MissionReward::FirstOf({}), 100);
  // The first entry counts whatever its currency; the 100 applies only to an empty list.
  EXPECT_EQ(MissionReward::FirstOf({{MissionRewardType::HardCurrency, 7}}), 7);
}

}  // namespace
}  // namespace tarmac::test

namespace tarmac::test {
namespace {

// A timed zone that counts its actions; the test plays the trigger callbacks of the cars' bodies.
struct ProbeTimedZone : CollectActionZone {
  int actions = 0, enters = 0, exits = 0;
  void DoAction(PlayerControllerBase*) override { ++actions; }
  void OnEnter(PlayerControllerBase*) override { ++enters; }
  void OnExit(PlayerControllerBase*) override { ++exits; }
};

// The zone stands at z 200, away from the cars, so the only entries and exits are those the tests
// play by hand.
class TimedZoneTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    zone = Volume({0.0f, 0.0f, 200.0f}, {4.0f, 4.0f, 4.0f})->AddComponent<ProbeTimedZone>();
    Bot();
  }
  ProbeTimedZone* zone = nullptr;
};

TEST_F(TimedZoneTest, OnlyThePlayersCarStartsOrCancelsItsCountdownAndItActsOnce) {
  zone->OnTriggerEnter(botBody);
  EXPECT_FALSE(zone->counting()) << "a computer car starts nothing";
  zone->OnTriggerEnter(playerBody);
  // The zone has to remember that two colliders are inside: one exit then leaves the other in and
  // the countdown goes on, and OnEnter runs once, not twice.
  zone->OnTriggerEnter(playerBody);  // a second collider of the same car
  EXPECT_EQ(zone->enters, 1);
  Step(60);
  zone->OnTriggerExit(botBody);
  zone->OnTriggerExit(playerBody);
  EXPECT_TRUE(zone->counting()) << "a traffic car or one collider of two leaving cancels nothing";
  // Together with the second above this makes six seconds, past the five-second countdown, so a
  // repeated action would show in the count.
  Step(60 * 5);
  EXPECT_EQ(zone->actions, 1);
  EXPECT_FALSE(zone->counting());
}

TEST_F(TimedZoneTest, LeavingJustBeforeTheEndCancelsAndAnotherEntryCountsAfresh) {
  zone->OnTriggerEnter(playerBody);
  // 290 steps are about 4.8 s, just short of the five. The further second after the exit would
  // carry an uncancelled countdown over its end.
  Step(60 * 4 + 50);
  zone->OnTriggerExit(playerBody);
  EXPECT_EQ(zone->exits, 1);
  Step(60);
  EXPECT_EQ(zone->actions, 0);
  zone->OnTriggerExit(playerBody);
  EXPECT_EQ(zone->exits, 1) << "a later exit repeats nothing";
  zone->OnTriggerEnter(playerBody);
  // The full five seconds are back, so nothing of the cancelled countdown carries over.
  EXPECT_FLOAT_EQ(zone->remaining(), 5.0f);
  Step(60 * 5 + 2);
  EXPECT_EQ(zone->actions, 1);
}

}  // namespace
}  // namespace tarmac::test
