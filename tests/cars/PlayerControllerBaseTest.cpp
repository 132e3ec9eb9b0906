/*
 * Puts a car's driver through damage, wrecks, repair, teleports, nitro, shield and the start and
 * finish states, and checks the effect on the car and on the game around it. MakeCar builds the
 * car, Run starts the driver, and direct calls or simulated frames (Step, Seconds) move it on.
 * Results are read from the driver's statistics, the car and fixture objects that record
 * explosions, slow motions, popups and result checks. Timed tests look just before and just after
 * a deadline, so the order and length of their steps matter.
 */
#include "cars/PlayerControllerBase.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "cars/RaceRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Toggle.hpp"
#include "services/DebugMode.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/cars/RouteFixture.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using PlayerDriver = DriverTest;

int DetachedWheels(const vehicle::CarController* car) {
  return static_cast<int>(car->damage.detachedWheels().size());
}

// The blocks build on each other and can't be reordered: health goes 100, 40, 4, 3, 0, then stays
// 0 through the teleport until RepairCar brings back 100.
TEST_F(PlayerDriver, DrivesTakesDamageExplodesAndIsResetOnAPlane) {
  MakeCar();
  EXPECT_EQ(driver->state(), State::Init);
  EXPECT_EQ(driver->carController.get(), car);
  EXPECT_EQ(car->controlFlags, 0) << "no control until the game gives it";
  std::vector<float> fractions;
  driver->OnHPPercentChanged.Add(this, [&](float f) { fractions.push_back(f); });

  driver->Run();
  EXPECT_EQ(driver->state(), State::Run);
  EXPECT_FALSE(car->externalController);
  EXPECT_TRUE(quests->run);
  // The throttle stays pressed for the rest of the test. The repair popup further down depends on
  // it, because a wreck asks when the player tries to drive.
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  Seconds(3.0f);
  driver->UpdateStatistics(0.0f);
  EXPECT_GT(driver->statistics.speed(), 20.0f) << "the player's car drives from the touch inputs";
  EXPECT_EQ(car->inputs(), vehicle::InputManager::inputs());

  driver->DoTakeDamage(60, 1, 0.0f, 0.0f);
  EXPECT_EQ(driver->statistics.hp, 40);
  // 40 - 36 leaves 4 of 100, under the 5 % mark. The next hit leaves 3 %, still under it, and must
  // not take a second wheel.
  driver->DoTakeDamage(36, 1, 0.0f, 0.0f);
  EXPECT_EQ(DetachedWheels(car), 1) << "at 5 % or less one wheel comes off";
  driver->DoTakeDamage(1, 1, 0.0f, 0.0f);
  EXPECT_EQ(DetachedWheels(car), 1) << "and only one";
  EXPECT_EQ(fractions, (std::vector<float>{0.4f, 0.04f, 0.03f}));

  // Ten points against the 3 left stop at 0 instead of -7. The last argument, 1.5, comes back as
  // the second number of the slow motion.
  driver->DoTakeDamage(10, 2, 0.0f, 1.5f);
  EXPECT_EQ(driver->statistics.hp, 0);
  EXPECT_TRUE(driver->damageProcess);
  // The 2 matches the second argument here, but that doesn't hold in general: the two-wheel test
  // passes 1 and the bot test passes 3, and both record 0.
  EXPECT_EQ(deco->explosions, (std::vector<std::pair<float, int>>{{50000.0f, 2}}));
  EXPECT_EQ(game->slowMotions, (std::vector<std::pair<float, float>>{{0.3f, 1.5f}}));
  EXPECT_FALSE(car->damage.intact());
  EXPECT_FALSE(car->canControl);
  EXPECT_TRUE(driver->delayExplosion) << "free roam: the wreck waits where it is";
  driver->DoTakeDamage(5, 1, 0.0f, 0.0f);
  EXPECT_EQ(deco->explosions.size(), 1u) << "a wreck takes no more damage";

  driver->UpdateStatistics(0.0f);
  EXPECT_TRUE(driver->requireRepare);
  Seconds(1.0f);
  EXPECT_TRUE(game->popups.empty()) << "no repair popup within 4 s of the wreck";
  // 1.0 + 3.1 makes 4.1 s since the wreck, just past the 4 s during which the popup is held back.
  Seconds(3.1f);
  EXPECT_FALSE(driver->delayExplosion);
  EXPECT_EQ(game->popups, (std::vector<float>{0.0f})) << "driving a wreck asks for a repair";

  // The teleport puts the car on the reset point, running again but still wrecked.
  driver->statistics.set_teleportCount(3);
  // With a delay of 0 the teleport happens inside the call, so no frame is needed before the
  // checks. It gives control back but leaves the player's health at 0, whereas a bot's teleport
  // sets its configured health.
  driver->CheckAndTeleport(0.0f, false, true);
  EXPECT_EQ(driver->statistics.teleportCount(), 2);
  EXPECT_FALSE(driver->damageProcess);
  EXPECT_TRUE(car->canControl);
  EXPECT_EQ(game->flyStops, 1);
  EXPECT_NEAR(car->transform()->position().x, 50.0f, 1e-3f);
  EXPECT_NEAR(car->transform()->position().y, 0.5f, 1e-3f);
  EXPECT_EQ(car->speed(), 0.0f);
  EXPECT_EQ(driver->statistics.hp, 0);

  int repaired = -1;
  driver->OnCarRepaired.Add(this, [&](int hp) { repaired = hp; });
  driver->RepairCar();
  EXPECT_EQ(repaired, 100);
  EXPECT_EQ(DetachedWheels(car), 0);
  EXPECT_FALSE(driver->damageProcess);
}

TEST_F(PlayerDriver, WreckDuringAQuestEndsTheMissionAsLost) {
  MakeCar();
  driver->Run();
  quests->doing = true;
  driver->DoTakeDamage(100, 1, 0.0f, 0.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitGameOver);
  EXPECT_FALSE(driver->delayExplosion);
}

// Each refusal is set up alone. The teleport flag is cleared before the game state changes, and
// the driver is still running then, so one condition explains each unchanged 100.
TEST_F(PlayerDriver, DamageIsIgnoredOutsidePlayAndRunAndWhileTeleporting) {
  MakeCar();
  driver->DoTakeDamage(10, 1, 0.0f, 0.0f);
  EXPECT_EQ(driver->statistics.hp, 100) << "not running";
  driver->Run();
  driver->teleportProcess = true;
  driver->DoTakeDamage(10, 1, 0.0f, 0.0f);
  EXPECT_EQ(driver->statistics.hp, 100) << "teleporting";
  driver->teleportProcess = false;
  GameStateManager::Ready();
  driver->DoTakeDamage(10, 1, 0.0f, 0.0f);
  EXPECT_EQ(driver->statistics.hp, 100) << "not in Play";
}

TEST_F(PlayerDriver, TwoWheelsOffWreckTheCarAtTheNextDamageEvenZero) {
  MakeCar();
  driver->Run();
  car->damage.DetachWheel(0);
  car->damage.DetachWheel(1);
  // Zero damage can't lower 100 by itself, so the drop to 0 comes from the check for missing
  // wheels that DoTakeDamage makes.
  driver->DoTakeDamage(0, 1, 0.0f, 0.0f);
  EXPECT_EQ(driver->statistics.hp, 0);
  EXPECT_EQ(deco->explosions, (std::vector<std::pair<float, int>>{{50000.0f, 0}}));
}

// Each wait lasts as many seconds as the health had before the last point went: 3 to 2 at once, 2
// to 1 after 3 s, 1 to 0 after 2 s more. Full health doesn't drain: the first test drives for 3 s
// and still has 100 when hit.
TEST_F(PlayerDriver, HealthDrainsOnePointAfterAsManySecondsAsItHad) {
  MakeCar();
  driver->Run();
  driver->statistics.hp = 3;
  Step();
  EXPECT_EQ(driver->statistics.hp, 2) << "the first point goes at once";
  Seconds(2.9f);
  EXPECT_EQ(driver->statistics.hp, 2);
  Seconds(0.2f);
  EXPECT_EQ(driver->statistics.hp, 1) << "3 s after the first step";
  Seconds(1.9f);
  EXPECT_EQ(driver->statistics.hp, 1);
  Seconds(0.2f);
  EXPECT_EQ(driver->statistics.hp, 0) << "the explosion 2 s after reaching 1";
  EXPECT_EQ(deco->explosions.size(), 1u);
}

TEST_F(PlayerDriver, RepairPopupAsksOnAnyInputOnceAndHoldsTheInputsBack) {
  MakeCar();
  driver->Run();
  driver->statistics.hp = 0;
  driver->UpdateStatistics(0.0f);
  // Opposite inputs that add up to nothing still ask.
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  vehicle::InputManager::inputs()->steerInput = -1.0f;
  // A fresh object makes the later check meaningful: if the driver handed over the player's inputs
  // during Step, the two pointers would be equal.
  car->set_inputs(std::make_shared<vehicle::CarInputs>());
  Step();
  EXPECT_EQ(game->popups.size(), 1u);
  EXPECT_NE(car->inputs(), vehicle::InputManager::inputs()) << "the inputs stay with the player";
  Step();
  EXPECT_EQ(game->popups.size(), 1u) << "not again while it shows";
}

TEST_F(PlayerDriver, DelayedTeleportRunsOnGameTimeAndTheReleasesOnRealTime) {
  MakeCar();
  driver->Run();
  engine::Time::set_timeScale(0.5f);
  driver->CheckAndTeleport(1.0f, false, false);
  EXPECT_TRUE(driver->teleportProcess);
  // This request has no delay and would teleport at once if the pending one didn't block it.
  driver->CheckAndTeleport(0.0f, false, false);
  Seconds(1.9f);
  EXPECT_EQ(driver->statistics.teleportCount(), 3) << "one second of game time is two of real time";
  Seconds(0.2f);
  EXPECT_EQ(driver->statistics.teleportCount(), 2) << "and a second request while pending was ignored";
  EXPECT_FALSE(driver->teleportProcess);
  EXPECT_TRUE(car->rigid()->isKinematic());
  EXPECT_EQ(body->layer(), kUnContactLayerIndex);
  // The teleport came about 2.0 s in and the clock now nears 2.35 s. At half speed, 0.2 s of game
  // time would end at 2.4 s, so a car already released proves the real clock.
  Seconds(0.25f);
  EXPECT_FALSE(car->rigid()->isKinematic()) << "released after 0.2 s of real time";
  Seconds(3.6f);
  EXPECT_EQ(body->layer(), kUnContactLayerIndex);
  Seconds(0.2f);
  EXPECT_EQ(body->layer(), kCarLayerIndex) << "back among the cars after 4 s of real time";
}

TEST_F(PlayerDriver, DisablingMidTeleportDropsTheTeleportAndRestoresTheCarAtOnce) {
  MakeCar();
  driver->Run();
  // The first teleport is done at once but leaves the kinematic and layer releases pending. The
  // second, delayed by 2 s, is pending too, so disabling has three things to settle.
  driver->CheckAndTeleport(0.0f, false, false);
  ASSERT_TRUE(car->rigid()->isKinematic());
  ASSERT_EQ(body->layer(), kUnContactLayerIndex);
  driver->statistics.set_teleportCount(3);
  driver->CheckAndTeleport(2.0f, false, false);
  ASSERT_TRUE(driver->teleportProcess);

  // Dropping the timers alone would leave the car kinematic and on kUnContactLayerIndex, because
  // the releases were what undid both. Disabling has to do that work itself.
  driver->set_enabled(false);
  EXPECT_FALSE(car->rigid()->isKinematic());
  EXPECT_EQ(body->layer(), kCarLayerIndex);
  EXPECT_FALSE(driver->teleportProcess) << "a dropped teleport no longer blocks damage and teleports";
  Seconds(3.0f);
  EXPECT_EQ(driver->statistics.teleportCount(), 3) << "the delayed teleport was dropped";
}

// One row of the teleport decision: allowance, trigger flag and game state going in, and what must
// come out.
struct TeleportCase {
  const char* name;
  int allowance;
  bool isTrigger;
  GameState gameState;
  bool teleports;
  int explosions;
  int resultChecks;
};

class TeleportRequest : public DriverTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(TeleportRequest, TeleportsExplodesOrLeavesTheResultToTheGame) {
  const TeleportCase& c = GetParam();
  MakeCar();
  driver->Run();
  driver->statistics.set_teleportCount(c.allowance);
  // Rows with Play need no switch because the fixture starts in that state.
  if (c.gameState == GameState::Ready) GameStateManager::Ready();
  if (c.gameState == GameState::Complete) GameStateManager::Complete();
  driver->CheckAndTeleport(0.0f, c.isTrigger, false);
  EXPECT_EQ(driver->statistics.teleportCount(), c.teleports ? c.allowance - 1 : c.allowance);
  EXPECT_EQ(static_cast<int>(deco->explosions.size()), c.explosions);
  if (c.explosions) {
    EXPECT_EQ(deco->explosions[0].second, 2);
  }
  EXPECT_EQ(game->resultChecks, c.resultChecks);
}

// In Play the last teleport isn't spent: with 1 left the game gets a result check, plus an
// explosion if the request came from a trigger. With 2 left the car teleports, also after
// Complete, while in Ready the request does nothing.
INSTANTIATE_TEST_SUITE_P(
    Allowance, TeleportRequest,
    ::testing::Values(TeleportCase{"LastOneInATrigger", 1, true, GameState::Play, false, 1, 1},
                      TeleportCase{"LastOneOutsideATrigger", 1, false, GameState::Play, false, 0, 1},
                      TeleportCase{"TwoLeft", 2, true, GameState::Play, true, 0, 0},
                      TeleportCase{"AfterTheMission", 2, false, GameState::Complete, true, 0, 0},
                      TeleportCase{"BeforePlay", 2, false, GameState::Ready, false, 0, 0}),
    [](const ::testing::TestParamInfo<TeleportCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerDriver, TeleportTargetPrefersThePvpCheckpointThenTheResetPoint) {
  MakeCar();
  driver->Run();
  engine::GameObject* own = engine::GameObject::Create("Own");
  own->transform()->set_position({-20.0f, 0.0f, 0.0f});
  // Replaces the default point at x = 50 seen in other tests. It stays set when the checkpoint is
  // added, so the second teleport shows which of the two wins.
  driver->resetPoint = own->transform();
  driver->Teleport(false);
  EXPECT_NEAR(car->transform()->position().x, -20.0f, 1e-3f);
  engine::GameObject* checkpoint = engine::GameObject::Create("Checkpoint");
  checkpoint->transform()->set_position({0.0f, 0.0f, 70.0f});
  quests->pvpPoint = checkpoint->transform();
  driver->Teleport(false);
  EXPECT_NEAR(car->transform()->position().z, 70.0f, 1e-3f);
}

TEST_F(PlayerDriver, TeleportWithoutContactsPlacesTheCarButDoesNotRestartIt) {
  MakeCar();
  engine::Destroy(driver->GetComponent<FakeContact>());
  Step();
  driver->Stop(true);
  driver->Teleport(false);
  EXPECT_NEAR(car->transform()->position().x, 50.0f, 1e-3f);
  EXPECT_EQ(driver->state(), State::Stop);
}

using BotDriver = DriverTest;

TEST_F(BotDriver, WreckedBotIsRepairedFourSecondsLaterAndTeleportsToBotHealth) {
  MakeCar(true);
  EXPECT_EQ(driver->statistics.teleportCount(), 99999);
  driver->Run();
  EXPECT_TRUE(car->externalController);
  EXPECT_FALSE(quests->run) << "quests run only for the player's car";
  // At a tenth of the speed, 4 s of game time would take 40 s, so health returning by 4.1 s shows
  // that the repair timer uses real time.
  engine::Time::set_timeScale(0.1f);
  driver->DoTakeDamage(500, 3, 0.0f, 0.0f);
  EXPECT_EQ(deco->explosions, (std::vector<std::pair<float, int>>{{50000.0f, 0}}));
  Seconds(3.9f);
  EXPECT_EQ(driver->statistics.hp, 0);
  Seconds(0.2f);
  EXPECT_EQ(driver->statistics.hp, 100);
  EXPECT_TRUE(car->canControl);
  EXPECT_FALSE(driver->damageProcess);

  // Set after the repair, so 100 and 40 come from two rules: the repair refills to the maximum,
  // the teleport sets the configured bot health.
  DataManager::GameConfig()->set_healthBot(40);
  driver->CheckAndTeleport(0.0f, false, false);
  EXPECT_EQ(driver->statistics.hp, 40);
  EXPECT_EQ(driver->statistics.teleportCount(), 99998) << "a bot always teleports";
}

TEST_F(BotDriver, RepairTimerOfADestroyedCarDoesNothing) {
  MakeCar(true);
  driver->Run();
  // The wreck starts the 4 s repair timer and the car is destroyed while it is pending. Running on
  // to 4.5 s passes the deadline, and the test succeeds if nothing crashes.
  driver->DoTakeDamage(500, 0, 0.0f, 0.0f);
  engine::Destroy(car->gameObject());
  Seconds(4.5f);
  SUCCEED();
}

TEST_F(BotDriver, RaceOpponentEnteringCompleteEndsInStop) {
  MakeCar(true);
  driver->Run();
  bot->set_run(true);
  std::vector<std::pair<State, State>> seen;
  driver->OnStateChanged.Add(this, [&](State last, State current) { seen.emplace_back(last, current); });
  // Entering Complete makes the driver set Stop from inside the first change. Both changes are
  // then reported as Complete to Stop, so the listener doesn't see Complete as the current state.
  driver->set_state(State::Complete);
  EXPECT_EQ(driver->state(), State::Stop);
  const std::vector<std::pair<State, State>> twice{{State::Complete, State::Stop}, {State::Complete, State::Stop}};
  EXPECT_EQ(seen, twice);
  driver->set_state(State::Stop);
  EXPECT_EQ(seen.size(), 2u) << "setting the current state again raises nothing";
}

TEST_F(BotDriver, StartLineHoldsABotRevving) {
  MakeCar(true);
  car->canControl = false;
  driver->set_state(State::Ready);
  Step(3);
  EXPECT_TRUE(car->canControl);
  EXPECT_EQ(car->handbrakeInput(), 1.0f);
  EXPECT_EQ(car->throttleInput(), 1.0f);
}

TEST_F(PlayerDriver, StartLineHoldsThePlayerUntilRun) {
  MakeCar();
  driver->set_state(State::Ready);
  // Pressed before the start and kept down: the handbrake must hold against it in Ready, and the
  // same press must reach the car after Run.
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  Step(3);
  EXPECT_EQ(car->handbrakeInput(), 1.0f);
  EXPECT_EQ(car->steerInput(), 0.0f);
  driver->Run();
  Step(3);
  EXPECT_EQ(car->handbrakeInput(), 0.0f) << "the hold ended with Run";
  EXPECT_EQ(car->throttleInput(), 1.0f);
}

TEST_F(PlayerDriver, FinishedCarBrakesOrSkids) {
  MakeCar();
  driver->Run();
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  driver->set_state(State::Waiting);
  Step();
  EXPECT_EQ(car->handbrakeInput(), 1.0f);
  EXPECT_EQ(car->steerInput(), 1.0f);
  EXPECT_EQ(car->throttleInput(), 0.0f);
}

TEST_F(PlayerDriver, StopClearsInputsAndNitro) {
  MakeCar();
  driver->Run();
  // The refresh below turns NoState to 1 while nitro is active, so the 0 after Stop is a real
  // reset, made without another refresh.
  car->nitro.set_energy(50.0f);
  car->nitro.set_active(true);
  driver->UpdateStatistics(0.0f);
  EXPECT_EQ(driver->statistics.NoState(), 1);
  driver->Stop(true);
  EXPECT_EQ(driver->state(), State::Stop);
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(path->run());
  EXPECT_FALSE(quests->run);
  EXPECT_EQ(car->nitro.energy(), 0.0f);
  EXPECT_EQ(driver->statistics.NoState(), 0);
  EXPECT_NE(car->inputs(), vehicle::InputManager::inputs());
}

TEST_F(PlayerDriver, NitroTopUpSpreadsOverAFifthOfASecondThenGoesSoft) {
  MakeCar();
  car->nitro.set_energy(0.0f);
  driver->AddEnergy(20.0f, ModifierType::Percent, true);  // 20 % of the maximum of 100
  EXPECT_TRUE(car->nitro.soft());
  // Five frames fall inside the 0.2 s spread and fifteen lie beyond it. The soft flag is set at
  // once, but nitro becomes active when the whole amount has arrived.
  Step(5);
  EXPECT_GT(car->nitro.energy(), 0.0f);
  EXPECT_LT(car->nitro.energy(), 20.0f);
  EXPECT_FALSE(car->nitro.active());
  Step(10);
  EXPECT_NEAR(car->nitro.energy() + 0.0f, 20.0f, 0.5f) << "a little burnt since soft nitro started";
  EXPECT_TRUE(car->nitro.active());

  // Switched off so that nothing burns during the second top-up. The expected 150 exceeds the
  // maximum of 100 and doesn't include the roughly 20 from before.
  car->nitro.set_active(false);
  driver->AddEnergy(150.0f, ModifierType::Point, false);
  Step(15);
  EXPECT_NEAR(car->nitro.energy(), 150.0f, 1e-3f) << "no upper limit";
  EXPECT_FALSE(car->nitro.active());
  driver->SetMaxNosEnergy();
  EXPECT_FLOAT_EQ(car->nitro.energy(), 100.0f);
}

TEST_F(PlayerDriver, ShieldPassesThroughCarsForItsTimeAndPostsItsState) {
  MakeCar();
  driver->statistics.RegisterListener(PlayerStatisticsId::SHIELDSTATE, this, [this](float v) { posted.push_back(v); });
  driver->DoShield(1.0f);
  EXPECT_EQ(body->layer(), kUnContactLayerIndex);
  Seconds(0.5f);
  // shield() holds the seconds left, 1.0 - 0.5. The listener below gets the state instead, so it
  // hears 1 at the start and 0 at the end.
  EXPECT_NEAR(driver->statistics.shield(), 0.5f, 0.05f);
  Seconds(0.6f);
  EXPECT_EQ(driver->statistics.shield(), 0.0f);
  EXPECT_EQ(body->layer(), kCarLayerIndex);
  EXPECT_EQ(posted, (std::vector<float>{1.0f, 0.0f}));

  driver->AddShieldAmount(2);
  // The count is kept in the statistics and in the user data. Both start at 2 because ActiveShield
  // takes one from each.
  DataManager::UserData()->shield = 2.0f;
  driver->ActiveShield();
  EXPECT_EQ(driver->statistics.shieldAmount(), 1.0f);
  EXPECT_EQ(DataManager::UserData()->shield, 1.0f);
  EXPECT_NEAR(driver->shieldTime, 10.0f, 0.05f);
  driver->StopShield();
  EXPECT_EQ(body->layer(), kCarLayerIndex);
}

struct FlagCase {
  std::vector<CarControlSetting> settings;
  int word;
};

class ControlFlagTable : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ControlFlagTable, SettingsMakeTheFlagWord) {
  EXPECT_EQ(ControlFlag(GetParam().settings), GetParam().word);
}

using C = CarControlSetting;
// The settings are joined as bits: Gas, Brake and HandBrake give 1 + 8 + 16 = 25. Full is -1,
// which has each bit set, so adding Nitro changes nothing.
INSTANTIATE_TEST_SUITE_P(Settings, ControlFlagTable,
                         ::testing::Values(FlagCase{{}, 0}, FlagCase{{C::None}, 0}, FlagCase{{C::Gas}, 1},
                                           FlagCase{{C::Steering}, 2}, FlagCase{{C::Shield}, 32},
                                           FlagCase{{C::Gas, C::Brake, C::HandBrake}, 1 | 8 | 16},
                                           FlagCase{{C::Nitro, C::Full}, -1}, FlagCase{{C::Full}, -1}));

TEST_F(PlayerDriver, ControlWordIsKeptOnTheCarAndPostedOnlyWhenAsked) {
  MakeCar();
  driver->statistics.RegisterListener(PlayerStatisticsId::CONTROLID, this, [this](float v) { posted.push_back(v); });
  // The second argument decides about posting, while the word reaches the car either way.
  driver->SetControlSetting(CarControlSetting::Steering, false);
  EXPECT_EQ(car->controlFlags, 2);
  EXPECT_TRUE(posted.empty());
  const CarControlSetting both[] = {C::Gas, C::Steering};
  driver->SetControlSetting(both, true);
  EXPECT_EQ(driver->controlSetting(), 3);
  EXPECT_EQ(posted, (std::vector<float>{3.0f}));
  EXPECT_EQ(driver->statistics.GetValue(PlayerStatisticsId::CONTROLID, -9.0f), 3.0f);
}

TEST_F(PlayerDriver, RaceRegistryFollowsEnableAndDisable) {
  MakeCar();
  EXPECT_TRUE(RaceRegistry::Contains(driver));
  driver->set_enabled(false);
  EXPECT_FALSE(RaceRegistry::Contains(driver));
  driver->set_enabled(true);
  EXPECT_TRUE(RaceRegistry::Contains(driver));
}

// A route of one gate that is also its end, so each time the path collects it a lap is completed.
class LapGate : public RouteCheckpoint {
 public:
  int checkpointIndex() const override { return 0; }
  RouteCheckpoint* nextCheckpoint() const override { return nullptr; }
  bool isEnd() const override { return true; }
};

TEST_F(PlayerDriver, StatisticsRefreshReachesTheStopLap) {
  MakeCar();
  driver->SetupToRun(StraightRoute());
  driver->Run();
  ASSERT_TRUE(path->run());
  auto* gate = engine::GameObject::Create("Gate")->AddComponent<LapGate>();
  // The first collection makes lap 1, below the stop lap of 2, and the game stays in Play. The
  // second reaches 2, fixes the result at the clock's 30 s and moves the game to WaitComplete.
  driver->stoplap = 2;
  game->clock = 30.0f;
  ASSERT_TRUE(path->CollectCheckpoint(gate));
  driver->UpdateStatistics(0.0f);
  EXPECT_EQ(driver->statistics.lap(), 1);
  EXPECT_FLOAT_EQ(driver->statistics.averageSpeed, path->currentDistance() / 30.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
  ASSERT_TRUE(path->CollectCheckpoint(gate));
  driver->UpdateStatistics(0.0f);
  EXPECT_FLOAT_EQ(driver->statistics.raceTimeResult, 30.0f);
  EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
}

TEST_F(PlayerDriver, AutoPlayTakesOverOnlyWhileTheComputerDrives) {
  DebugMode* mode = engine::GameObject::Create("DebugMode")->AddComponent<DebugMode>();
  auto* toggle = engine::GameObject::Create("AutoPlay", mode->transform())->AddComponent<engine::ui::Toggle>();
  mode->autoPlayToggle = toggle;
  Step();
  DebugMode::SetIsOn(true);
  toggle->set_isOn(true);
  ASSERT_TRUE(DebugMode::IsAutoPlay());
  MakeCar();
  driver->Run();
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  Step();
  EXPECT_EQ(car->inputs(), vehicle::InputManager::inputs()) << "nobody else drives: the player does";
  // Without a fresh object the car would still hold the player's inputs from the frame before, and
  // the last check would fail even if the driver left them alone.
  car->set_inputs(std::make_shared<vehicle::CarInputs>());
  bot->set_run(true);
  Step();
  EXPECT_NE(car->inputs(), vehicle::InputManager::inputs()) << "the computer drives";
}

}  // namespace
}  // namespace tarmac::test
