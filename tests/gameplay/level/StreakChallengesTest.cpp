// The streak challenges and the fly-distance counter on the gameplay controller's small play scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "data/MiniMissionDatas.hpp"
#include "gameplay/ChallengeHud.hpp"
#include "gameplay/level/FlyDistanceCounter.hpp"
#include "gameplay/level/StatisticsQuestAirtime.hpp"
#include "gameplay/level/StatisticsQuestDrift.hpp"
#include "tests/gameplay/GameplayFixture.hpp"

namespace tarmac::test {
namespace {

using PlayerState = PlayerControllerBase::PlayerState;

// Stands in for the HUD and keeps its calls in order: toasts flattened to strings for exact
// comparison, reward popups as plain records. It pays nothing when a popup opens, which lets the
// tests tell a streak paid directly from one handed to the popup.
struct FakeChallengeHud : ChallengeHud {
  struct Reward {
    GameMode type;
    float value, target;
    std::int32_t reward;
    std::string unit;
    float multiplier;
    int autoAccept;
  };
  // "id prefix value subfix format +value2 format life"
  std::vector<std::string> toasts;
  std::vector<Reward> rewards;

  void UpdateToastValue(const std::string& id, engine::Sprite*, const std::string& prefix, float value,
                        const std::string& subfix, const std::string& format, float value2,
                        const std::string& format2, float life) override {
    // Numbers are cut, not rounded: 1.2 prints as "1.200000" and keeps its first four characters,
    // "1.20", while the second value loses its fraction through the cast to int.
    toasts.push_back(id + " " + prefix + " " + std::to_string(value).substr(0, 4) + " " + subfix + " " + format + " +" +
                     std::to_string(static_cast<int>(value2)) + " " + format2 + " " + std::to_string(life).substr(0, 3));
  }
  void ShowMissionReward(GameMode type, float value, float target, std::int32_t reward, const std::string& unit,
                         float multiplier, int autoAccept) override {
    rewards.push_back({type, value, target, reward, unit, multiplier, autoAccept});
  }
};

MiniMission Mission(GameMode mode, float target, std::int32_t reward, const char* id) {
  MiniMission mission;
  mission.id = id;
  mission.mode = mode;
  mission.target = target;
  mission.rewards = {MissionReward{MissionRewardType::SoftCurrency, reward}};
  return mission;
}

// Free roam with both streaks on the player's slot and a recording hud.
class StreakTest : public GameplayControllerTest {
 protected:
  // Builds the scene in a fixed order: HUD and mini-mission list first, then the scene, then the
  // two streaks on the player's slot, so the streaks find both in place when they start. The coin
  // balance is read last, so Paid() counts only what the test itself earns.
  void Play(std::vector<MiniMission> missions = {}) {
    auto fake = std::make_unique<FakeChallengeHud>();
    // Ownership moves to the wiring on the next line, so the raw pointer kept here is only for
    // reading the recorded calls.
    hud = fake.get();
    Wiring<ChallengeHud>::Wire(std::move(fake));
    DataManager::MiniMissionDatas()->list = std::move(missions);
    BuildScene();
    airtime = slot->gameObject()->AddComponent<StatisticsQuestAirtime>();
    drift = slot->gameObject()->AddComponent<StatisticsQuestDrift>();
    ASSERT_TRUE(StepUntil(State::FreeRun));
    car = GameplayController::PlayerController();
    ASSERT_TRUE(car);
    soft = CurrencyManager::TotalSoft();
  }

  // Feeds the values to the kind's streak as its statistic would.
  static void Feed(StatisticsQuestComponent& kind, const std::vector<float>& values) {
    ASSERT_TRUE(kind.quest);
    // Values are the running total of one streak, not increments, and a closing 0 ends it. Leaving
    // out the 0 keeps the streak open, which several tests rely on.
    for (float v : values) kind.quest->Update(kind.isRun, v);
  }
  std::int32_t Paid() const { return CurrencyManager::TotalSoft() - soft; }

  FakeChallengeHud* hud = nullptr;
  StatisticsQuestAirtime* airtime = nullptr;
  StatisticsQuestDrift* drift = nullptr;
  PlayerControllerBase* car = nullptr;
  std::int32_t soft = 0;
};

struct StreakCase {
  const char* name;
  bool airTime;  // else the drift
  std::vector<float> values;
  std::int32_t paid;
  std::size_t toasts;
};

class StreakCases : public StreakTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(StreakCases, PayTheirRewardWhenTheStreakEnds) {
  Play();
  const StreakCase& c = GetParam();
  // The two streaks are different types, so one branch is cast to the shared base to give the
  // conditional a common type.
  Feed(c.airTime ? static_cast<StatisticsQuestComponent&>(*airtime) : *drift, c.values);
  EXPECT_EQ(Paid(), c.paid);
  EXPECT_EQ(hud->toasts.size(), c.toasts);
  EXPECT_TRUE(hud->rewards.empty());
}

// Air time pays 10 a second and drift 1 a metre, in whole coins: 2.5 s gives 25 and 30.7 m gives
// 30. In the last row 1.5 s and 2.0 s pay 15 + 20 = 35, while the 0.5 s hop between them pays
// nothing and shows no toast. Only values past the minimum raise a toast, so 0.5 in the second row
// adds none.
INSTANTIATE_TEST_SUITE_P(
    Streaks, StreakCases,
    ::testing::Values(StreakCase{"ShortAirTime", true, {0.3f, 0.9f, 0.0f}, 0, 0},
                      StreakCase{"AirTime", true, {0.5f, 1.2f, 2.5f, 0.0f}, 25, 2},
                      StreakCase{"ShortDrift", false, {2.0f, 4.0f, 0.0f}, 0, 0},
                      StreakCase{"Drift", false, {3.0f, 12.0f, 30.7f, 0.0f}, 30, 2},
                      StreakCase{"TwoStreaks", true, {1.5f, 0.0f, 0.5f, 0.0f, 2.0f, 0.0f}, 35, 2}),
    [](const ::testing::TestParamInfo<StreakCase>& row) { return std::string(row.param.name); });

TEST_F(StreakTest, TheToastShowsTheValueAndTheRewardSoFar) {
  Play();
  // The 0.5 raises no toast. The one for 2.5 carries +12, which is the previous value 1.2 at 10 a
  // second.
  Feed(*airtime, {0.5f, 1.2f, 2.5f});
  // The reward so far is that of the value before: 0 for the value that passed the minimum.
  EXPECT_EQ(hud->toasts, (std::vector<std::string>{"AirTime AIR TIME 1.20 S F1 +0 F0 0.5",
                                                   "AirTime AIR TIME 2.50 S F1 +12 F0 0.5"}));
  Feed(*drift, {6.0f, 9.5f});
  // At one coin a metre, the +6 belongs to the earlier 6.0 m and not to the 9.5 m on show.
  EXPECT_EQ(hud->toasts.back(), "Drift DRIFT DISTANCE 9.50 M F0 +6 F0 0.5");
}

TEST_F(StreakTest, WithoutAMiniMissionALongStreakOpensThePopupAtTheComputedTarget) {
  Play();
  Feed(*airtime, {5.0f, 10.5f, 0.0f});
  // The popup takes the place of the direct payment, so the balance stays put although the streak
  // is worth 10.5 × 10 = 105.
  EXPECT_EQ(Paid(), 0);
  ASSERT_EQ(hud->rewards.size(), 1u);
  const FakeChallengeHud::Reward& r = hud->rewards[0];
  EXPECT_EQ(r.type, GameMode::AirTime);
  EXPECT_FLOAT_EQ(r.value, 10.5f);
  EXPECT_FLOAT_EQ(r.target, 10.0f);
  EXPECT_EQ(r.reward, 105);
  EXPECT_EQ(r.unit, "S");
  EXPECT_FLOAT_EQ(r.multiplier, 3.0f);
  EXPECT_EQ(r.autoAccept, 5);
}

TEST_F(StreakTest, TheMiniMissionSetsTheThresholdAndIsCompletedByAStreakThatReachesIt) {
  Play({Mission(GameMode::AirTime, 5.0f, 300, "air_5"), Mission(GameMode::AirTime, 8.0f, 400, "air_8"),
        Mission(GameMode::Drift, 50.0f, 200, "drift_50")});
  // The threshold is the mission's target turned into coins at the streak's own rate: 5 s × 10 =
  // 50 for air time, 50 m × 1 = 50 for drift. Of the two air missions the first in the list
  // applies.
  EXPECT_FLOAT_EQ(airtime->quest->minRewardToShowBonus, 50.0f);
  EXPECT_FLOAT_EQ(drift->quest->minRewardToShowBonus, 50.0f);
  Feed(*airtime, {2.0f, 6.0f, 0.0f});
  ASSERT_EQ(hud->rewards.size(), 1u);
  EXPECT_FLOAT_EQ(hud->rewards[0].target, 5.0f);
  EXPECT_EQ(hud->rewards[0].reward, 300) << "the mission's reward, not the streak's";
  EXPECT_EQ(DataManager::MiniMissionDatas()->list[0].totalCompleted, 1);
  // With the 5 s mission completed, the 8 s one takes over: 8 × 10 = 80.
  EXPECT_FLOAT_EQ(airtime->quest->minRewardToShowBonus, 80.0f) << "the next mission";

  Feed(*airtime, {2.0f, 7.0f, 0.0f});
  // 7 s is worth 70, short of 80, so it is paid directly. The balance is still measured from the
  // start of the test, so exactly 70 also shows that the popup above paid nothing.
  EXPECT_EQ(Paid(), 70) << "below the next threshold";
  EXPECT_EQ(hud->rewards.size(), 1u);
}

TEST_F(StreakTest, AStreakCountsOnlyWhileTheCarRunsAndOneCutShortStartsOver) {
  Play();
  car->set_state(PlayerState::Stop);
  Feed(*airtime, {2.0f, 3.0f, 0.0f});
  EXPECT_EQ(Paid(), 0) << "not in Run";

  car->set_state(PlayerState::Run);
  Feed(*airtime, {2.0f, 3.0f});
  // The streak is still open here with 3.0 s on it. If leaving Run did not drop it, the closing 0
  // below would pay 30 coins for the short hop.
  car->set_state(PlayerState::Stop);  // a streak cut short
  car->set_state(PlayerState::Run);
  Feed(*airtime, {0.5f, 0.0f});
  EXPECT_EQ(Paid(), 0) << "a short hop after the cut is below the minimum";
}

TEST_F(StreakTest, ACarSwapBindsTheStreaksToTheNewCar) {
  Play();
  PlayerControllerBase* old = car;
  // Leaves a streak open on purpose, so the swap has something to discard.
  Feed(*airtime, {2.0f});
  slot->SetupCar();
  PlayerControllerBase* swapped = GameplayController::PlayerController();
  ASSERT_NE(swapped, old);
  EXPECT_EQ(airtime->controller.get(), swapped);
  EXPECT_FALSE(airtime->quest->startCount) << "the streak in progress is lost";
  swapped->set_state(PlayerState::Run);
  // Goes through the new car's own statistics instead of Feed(), which proves that the streak
  // listens to this car: 12 m of drift pays 12 coins. The car must be in Run first, or the streak
  // would not count.
  swapped->statistics.set_driffDistance(12.0f);
  swapped->statistics.set_driffDistance(0.0f);
  EXPECT_EQ(Paid(), 12);
}

// ---- the fly distance ----

class FlyDistanceTest : public StreakTest {
 protected:
  // A counter 47 m short of a car held 30 m up, at the car's height.
  FlyDistanceCounter* Ramp(const char* name, float gap = 47.0f) {
    engine::Transform* body = car->carTranform.get();
    const engine::Vector3 at = body->position();
    car->SetPosition({at.x, 30.0f, at.z}, body->rotation());
    auto* counter = engine::GameObject::Create(name)->AddComponent<FlyDistanceCounter>();
    // Counter and car share height and z, so the distance between them is exactly the gap along x.
    // Ramp() leaves the car's x and z alone, so a second counter is measured from the same spot.
    counter->transform()->set_position({at.x - gap, 30.0f, at.z});
    return counter;
  }
  float Fly() const { return car->statistics.GetValue(PlayerStatisticsId::FLYDISTANCE, 0.0f); }
};

TEST_F(FlyDistanceTest, AFlightPostsItsFarthestDistanceAndEarnsOnePer10MetresUntilTheCarLands) {
  Play();
  FlyDistanceCounter* counter = Ramp("Ramp");
  Step();
  const std::int32_t earned = CurrencyManager::SoftEarned();
  counter->StartCount(car);
  Step();
  // The tolerance leaves room for the car's movement during the one step. 47 m holds four full
  // tens, hence four coins.
  EXPECT_NEAR(Fly(), 47.0f, 0.2f);
  EXPECT_EQ(CurrencyManager::SoftEarned(), earned + 4);
  EXPECT_EQ(CurrencyManager::TotalSoft(), soft) << "the earned counter only";

  // The step limit keeps a count that never ends from hanging the test; the check after the loop
  // then reports it.
  for (int i = 0; i < 300 && FlyDistanceCounter::isUpdate(); ++i) Step();
  EXPECT_FALSE(FlyDistanceCounter::isUpdate()) << "the count ends where the car comes down";
  const float landed = Fly();
  EXPECT_GT(landed, 47.0f);
  // Moves the landed car another 40 m, which would raise the distance if the count were still
  // running.
  car->SetPosition(car->carTranform->position() + engine::Vector3{0.0f, 0.0f, 40.0f}, car->carTranform->rotation());
  Step(30);
  EXPECT_FLOAT_EQ(Fly(), landed) << "driving on pays nothing more";
  EXPECT_EQ(CurrencyManager::SoftEarned(), earned + 4);

  // The next flight from the same ramp is measured and paid afresh.
  const engine::Vector3 at = car->carTranform->position();
  // The ramp is set again from where the car is now, so the gap is 47 m once more and the flight
  // adds another four coins, eight in all.
  counter->transform()->set_position({at.x - 47.0f, 30.0f, at.z});
  car->SetPosition({at.x, 30.0f, at.z}, car->carTranform->rotation());
  counter->StartCount(car);
  Step();
  EXPECT_NEAR(Fly(), 47.0f, 0.2f);
  EXPECT_EQ(CurrencyManager::SoftEarned(), earned + 8);
}

TEST_F(FlyDistanceTest, OnlyThePlayersCarAndOnlyTheLastStartedCounterCount) {
  Play();
  FlyDistanceCounter* first = Ramp("First");
  FlyDistanceCounter* second = Ramp("Second", 25.0f);
  Step();
  const std::int32_t earned = CurrencyManager::SoftEarned();
  PlayerControllerBase* bot = Car(nullptr, true);
  first->StartCount(bot);
  EXPECT_FALSE(FlyDistanceCounter::isUpdate());

  first->StartCount(car);
  // Starting the second counter takes the count away from the first. The result tells them apart:
  // 25 m and two coins, against 47 m and four.
  second->StartCount(car);
  Step();
  EXPECT_NEAR(Fly(), 25.0f, 0.2f) << "the second ramp's flight";
  EXPECT_EQ(CurrencyManager::SoftEarned(), earned + 2);

  // Switching any counter on or off, or the teleport's stop, ends the count.
  first->StartCount(car);
  // The count is shared by all counters, so disabling the second ends the one the first has just
  // started and clears the distance too.
  second->set_enabled(false);
  EXPECT_FALSE(FlyDistanceCounter::isUpdate());
  EXPECT_FLOAT_EQ(FlyDistanceCounter::maxAirDistance(), 0.0f);
  first->StartCount(car);
  FlyDistanceCounter::StopCount();
  EXPECT_FALSE(FlyDistanceCounter::isUpdate());
}

}  // namespace
}  // namespace tarmac::test
