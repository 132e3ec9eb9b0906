// The gameplay controller's services: slow motion over the time-scale owner and every way it ends,
// the repair price, and the soft-currency credits with their reasons and coin effect.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/ParticleLockAt.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Time;
using engine::TimeScaleOwner;

// Runs the gameplay controller on a loaded hub and checks its static services through what they
// leave behind: the global time scale and its holders, the repair price, the wallet's total and
// the logged currency events. The set-up creates the controller after the hub data and steps one
// frame before a test begins. Waits are given in real seconds while slow motion counts game time,
// so they are longer than the durations asked for.
class GameplayServicesTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
    controller = engine::GameObject::Create("GameplayController")->AddComponent<GameplayController>();
    Step();
  }

  // Frames of 1/60 s real time until `seconds` have passed.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // The scale could read 1 while a request is still held, so the holders and the busy flag are
  // checked as well.
  static void ExpectReleased() {
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(TimeScaleOwner::Holders().empty());
    EXPECT_FALSE(GameplayController::DoTimeScale());
  }

  GameplayController* controller = nullptr;
};

// ---- slow motion ----

TEST_F(GameplayServicesTest, SlowMotionDropsTheScaleAndClimbsBackToOneOnGameTime) {
  GameplayController::DoTimeSlow(0.5f, 1.0f);
  EXPECT_TRUE(GameplayController::DoTimeScale());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  Seconds(0.5f);
  const float halfway = Time::timeScale();
  EXPECT_GT(halfway, 0.5f);
  EXPECT_LT(halfway, 1.0f);
  // One second of real time is less than one of game time: the effect slows itself.
  Seconds(0.5f);
  EXPECT_TRUE(GameplayController::DoTimeScale());
  // At a scale of 0.5 or more, one second of game time takes at most 2 s of real time, and 2 s
  // have passed after this wait.
  Seconds(1.0f);
  ExpectReleased();
}

TEST_F(GameplayServicesTest, TheCurveFormEndsAtOneWhateverTheCurveEndsAtThenCallsBack) {
  std::vector<std::string> seen;
  // At a constant scale of 0.25, 0.5 s of game time takes 0.5 / 0.25 = 2 s of real time, so the
  // check at 1 s falls inside the effect and the one at 3 s after it. The text records the scale
  // and the busy flag as the callback sees them, which shows that the release comes first.
  GameplayController::DoTimeSlow(engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f), 0.25f, 0.5f, [&] {
    seen.push_back("done at " + std::to_string(Time::timeScale()) + (GameplayController::DoTimeScale() ? " busy" : ""));
  });
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f) << "the flat curve holds the lowest scale";
  Seconds(2.0f);
  EXPECT_EQ(seen, std::vector<std::string>{"done at " + std::to_string(1.0f)});
  ExpectReleased();
}

TEST_F(GameplayServicesTest, ASecondSlowMotionWhileOneRunsIsDroppedWithItsCallback) {
  int firstDone = 0, secondDone = 0;
  const auto straight = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  GameplayController::DoTimeSlow(straight, 0.5f, 0.5f, [&] { ++firstDone; });
  // Asks for a lower scale than the running one, so a scale still at 0.5 shows the call was
  // dropped. Its 5 s could not run out in the 2 s waited, so it is the release at the end that
  // rules out a second effect still running.
  GameplayController::DoTimeSlow(straight, 0.1f, 5.0f, [&] { ++secondDone; });
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(TimeScaleOwner::Holders().size(), 1u);
  Seconds(2.0f);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 0);
  ExpectReleased();
}

TEST_F(GameplayServicesTest, ACallbackMayStartTheNextSlowMotion) {
  const auto straight = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  int secondDone = 0;
  // The first effect must have let go before its callback runs, or this inner call would be
  // dropped as a second slow motion. The first lasts at most 0.2 / 0.5 = 0.4 s of real time, so at
  // 0.6 s the inner one is running.
  GameplayController::DoTimeSlow(straight, 0.5f, 0.2f,
                                 [&] { GameplayController::DoTimeSlow(straight, 0.4f, 1.0f, [&] { ++secondDone; }); });
  Seconds(0.6f);
  EXPECT_TRUE(GameplayController::DoTimeScale()) << "the first one's end does not release the second";
  EXPECT_LT(Time::timeScale(), 1.0f);
  Seconds(2.0f);
  EXPECT_EQ(secondDone, 1);
  ExpectReleased();
}

TEST_F(GameplayServicesTest, ASlowMotionToZeroStillEnds) {
  GameplayController::DoTimeSlow(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), GameplayController::kMinSlowTimeScale);
  // The effect runs on game time, which would stand still at a scale of 0, so the request is
  // raised to the minimum. The wait covers the slowest case, all 0.5 s spent at that minimum, plus
  // half a second to spare.
  Seconds(0.5f / GameplayController::kMinSlowTimeScale + 0.5f);
  ExpectReleased();
}

struct EarlyEndCase {
  const char* name;
  void (*end)(GameplayController*);
};

class SlowMotionEndingEarly : public GameplayServicesTest, public ::testing::WithParamInterface<EarlyEndCase> {};

TEST_P(SlowMotionEndingEarly, GivesTheTimeScaleBackWithoutTheCallback) {
  int done = 0;
  GameplayController::DoTimeSlow(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 0.2f, 2.0f,
                                 [&] { ++done; });
  Seconds(0.2f);
  GetParam().end(controller);
  Step();
  ExpectReleased();
  // Two seconds of game time at a scale of 0.2 or more last at most 10 s, so a callback that had
  // survived would have come within these 12 s.
  Seconds(12.0f);
  EXPECT_EQ(done, 0);
  GameplayController::DoTimeSlow(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the next slow motion is not dropped";
}

INSTANTIATE_TEST_SUITE_P(
    GameplayController, SlowMotionEndingEarly,
    ::testing::Values(EarlyEndCase{"ControllerDestroyed", [](GameplayController* c) { engine::Destroy(c->gameObject()); }},
                      EarlyEndCase{"EveryTweenKilled", [](GameplayController*) { engine::Tweens::KillAll(); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GameplayServicesTest, APauseDuringSlowMotionHoldsItAndItEndsAfterThePause) {
  GameplayController::DoTimeSlow(0.5f, 0.5f);
  engine::TimeScaleRequest pause = TimeScaleOwner::Pause("ad");
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(GameplayController::DoTimeScale()) << "no game time passed";
  pause.Release();
  // The slow motion kept its own request under the pause, so the scale returns to the 0.5 it had,
  // with no progress made.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  Seconds(1.5f);
  ExpectReleased();
}

// ---- repair price ----

struct RepairCase {
  const char* name;
  CurrencyType currency;
  std::int32_t price;
  // Share of full health left; the price follows the missing part, 1 - hp, kept within 0 to 1.
  float hp;
  float storedScale;  // 0 or less reads as 0.1
  std::int32_t softPerAd;
  int expected;
};

class RepairPrice : public GameplayServicesTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairPrice, OfTheCurrentVehicle) {
  const RepairCase& row = GetParam();
  VehicleBase* vehicle = DataManager::VehicleDatas()->current();
  ASSERT_TRUE(vehicle);
  vehicle->currencyType = row.currency;
  vehicle->price = row.price;
  DataManager::GameConfig()->set_carPriceRepairScale(row.storedScale);
  DataManager::GameConfig()->set_rewardByAd(row.softPerAd);
  EXPECT_EQ(GameplayController::GetRepairPrice(row.hp), row.expected);
}

// The price is vehicle price times scale times missing health: 1000 * 0.1 * 0.75 = 75. A hard
// price of 50 is first turned into soft currency, 50 * 500 * 0.1 * 0.5 = 1250, while 101 is used
// directly. Halves go to the even number: 50.5 gives 50 and 51.5 gives 52. At full health the soft
// car still costs 1, the cheap hard one 0.
INSTANTIATE_TEST_SUITE_P(
    GameplayController, RepairPrice,
    ::testing::Values(RepairCase{"SoftCarAtAQuarter", CurrencyType::Soft, 1000, 0.25f, 0.1f, 500, 75},
                      RepairCase{"SoftCarAtFullHealthCostsTheMinimum", CurrencyType::Soft, 1000, 1.0f, 0.1f, 500, 1},
                      RepairCase{"StoredScaleZeroReadsAsATenth", CurrencyType::Soft, 1000, 0.0f, 0.0f, 500, 100},
                      RepairCase{"CheapHardCarPricedThroughTheAdReward", CurrencyType::Hard, 50, 0.5f, 0.1f, 500, 1250},
                      RepairCase{"CheapHardCarAtFullHealthIsFree", CurrencyType::Hard, 50, 1.0f, 0.1f, 500, 0},
                      RepairCase{"DearHardCarPricedDirectly", CurrencyType::Hard, 101, 0.0f, 0.5f, 500, 50},
                      RepairCase{"HalfRoundsToEvenUpward", CurrencyType::Hard, 103, 0.0f, 0.5f, 500, 52},
                      RepairCase{"HealthAboveFullIsNoCredit", CurrencyType::Hard, 50, 1.5f, 0.1f, 500, 0},
                      RepairCase{"HealthBelowNoneCostsAWreck", CurrencyType::Soft, 1000, -1.0f, 0.1f, 500, 100}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- soft currency ----

class SoftCredits : public GameplayServicesTest {
 protected:
  void SetUp() override {
    GameplayServicesTest::SetUp();
    // A wallet whose soft coins can fly: a credit with the effect waits for them (SoftChanged).
    engine::GameObject* go = engine::GameObject::Create("CurrencyManager");
    wallet = go->AddComponent<CurrencyManager>();
    wallet->softParticle = engine::GameObject::Create("SoftCoins")->AddComponent<ParticleLockAt>();
    Step();
    start = CurrencyManager::TotalSoft();
    from = service().events().size();
  }

  // The reasons of the currency events since the set-up.
  std::vector<std::string> Reasons() const {
    // Collects the item_name of the events from index `from` on, in order. Events without
    // parameters are passed over, and std::get throws if the value is not a string.
    std::vector<std::string> reasons;
    const auto& events = service().events();
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].parameters)
        for (const sdk::Parameter& p : *events[i].parameters)
          if (p.name == "item_name") reasons.push_back(std::get<std::string>(p.value));
    return reasons;
  }

  CurrencyManager* wallet = nullptr;
  std::int32_t start = 0;
  std::size_t from = 0;
};

// 30 is still credited without the effect and 31 is the first amount with it. The total grows by
// 30 + 31 = 61 at once, while SoftChanged holds the part the coins still carry.
TEST_F(SoftCredits, AddSoftFliesCoinsOnlyAboveTheThreshold) {
  GameplayController::AddSoft(30);
  EXPECT_EQ(CurrencyManager::SoftChanged(), 0) << "counted at once";
  GameplayController::AddSoft(31);
  EXPECT_EQ(CurrencyManager::SoftChanged(), 31) << "coins in flight";
  EXPECT_EQ(CurrencyManager::TotalSoft(), start + 61);
  EXPECT_EQ(Reasons(), (std::vector<std::string>{"mini_mission", "mini_mission"}));
}

TEST_F(SoftCredits, AddSoftWithoutAControllerDoesNothing) {
  engine::Destroy(controller->gameObject());
  Step();
  GameplayController::AddSoft(100);
  EXPECT_EQ(CurrencyManager::TotalSoft(), start);
  EXPECT_TRUE(Reasons().empty());
}

TEST_F(SoftCredits, DisablingCollectsTheCounterAndSkipsAnEmptyOne) {
  controller->set_enabled(false);
  EXPECT_TRUE(Reasons().empty()) << "a counter at 0 makes no transaction";
  controller->set_enabled(true);
  // Set only after enabling, because enabling clears the counter and there would be nothing to
  // collect.
  GameplayController::set_softCurreny(40);
  controller->set_enabled(false);
  EXPECT_EQ(CurrencyManager::TotalSoft(), start + 40);
  EXPECT_EQ(GameplayController::softCurreny(), 0);
  EXPECT_EQ(Reasons(), std::vector<std::string>{"collect_soft_currentcy"});
}

TEST_F(SoftCredits, EnablingClearsTheCounter) {
  controller->set_enabled(false);
  GameplayController::set_softCurreny(40);
  controller->set_enabled(true);
  EXPECT_EQ(GameplayController::softCurreny(), 0);
}

}  // namespace
}  // namespace tarmac::test
