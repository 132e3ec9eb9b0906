// The racing manager's rules: the opponents' vehicles and looks, the live race order, the
// street-race summary, the opponents' spawn and the race start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cars/AIGameLevel.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "cars/RaceRegistry.hpp"
#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "data/VehicleBase.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Toggle.hpp"
#include "gameplay/QuestMap.hpp"
#include "gameplay/RaceOpponents.hpp"
#include "gameplay/RacingManager.hpp"
#include "services/DebugMode.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

// Tests the race rules in three layers: the choice of opponents on plain lists with seeded random
// streams, the order, summary and start of a race over cars built by Racer, and the timed spawn
// over prefabs registered for a small catalogue. Cars are not handed to the manager; they are
// found through its static lists once built, so a case that needs a fresh field destroys the
// earlier cars first. Infinity is the time expected in the summary for a car without any average
// speed.
constexpr float kNever = std::numeric_limits<float>::infinity();

// The id doubles as the name, so the same helper serves choices checked by id and looks filtered
// by name.
VehicleBase Vehicle(const std::string& id, int star) {
  VehicleBase vehicle;
  vehicle.id = id;
  vehicle.name = id;
  vehicle.star = star;
  return vehicle;
}

// Copies the ids out, since the pointers refer into the catalogue of the caller and are valid only
// while it lives.
std::vector<std::string> Ids(const std::vector<VehicleBase*>& vehicles) {
  std::vector<std::string> ids;
  for (const VehicleBase* vehicle : vehicles) ids.push_back(vehicle->id);
  return ids;
}

// Just the scale differs between the tiers; the first field of each entry stays 0.
std::vector<AILevelData> Scales(std::initializer_list<float> scales) {
  std::vector<AILevelData> tiers;
  for (float scale : scales) tiers.push_back({0.0f, scale});
  return tiers;
}

TEST(RaceOpponentsTest, VehiclesComeByTierThenFromTheNearestStarsNeverThePlayers) {
  struct Case {
    const char* name;
    int playerStar;
    std::vector<AILevelData> tiers;
    int count;
    std::vector<std::string> expected;  // a group drawn at random is listed sorted, marked by `sortFirst`
    int sortFirst = 0;                  // leading entries whose order is random
  };
  // With a player of star 2, the candidates are a (1), b and d (2) and c (3); e and f are two
  // stars away. Scale 1 fills from the lowest star, giving a, b, d. Scale 1.2 wants star 3, finds
  // only c and fills up with a and b. Scale 0.9 draws b and d from star 2. A player of star 6 has
  // nothing from 5 to 7.
  const Case cases[] = {
      {"EveryScaleOneTakesTheFillLowestStarFirst", 2, Scales({1, 1, 1}), 3, {"a", "b", "d"}},
      {"ThreeAboveWithOneVehicleUpTakesItThenFills", 2, Scales({1.2f, 1.2f, 1.2f}), 3, {"c", "a", "b"}},
      {"BelowOneTakesThePlayersStar", 2, Scales({0.9f, 0.9f}), 2, {"b", "d"}, 2},
      {"FewerCandidatesThanOpponents", 2, Scales({1, 1, 1, 1, 1}), 5, {"a", "b", "d", "c"}},
      {"NothingWithinOneStar", 6, Scales({1, 1}), 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<VehicleBase> catalogue = {Vehicle("p", 2), Vehicle("a", 1), Vehicle("b", 2), Vehicle("c", 3),
                                          Vehicle("d", 2), Vehicle("e", 4), Vehicle("f", 0)};
    // The player's vehicle is part of the catalogue, so leaving it out is the work of the function
    // under test.
    catalogue[0].star = c.playerStar;
    // A new stream per case keeps the draw independent of the cases before it.
    engine::RandomStream random(7);
    std::vector<std::string> ids =
        Ids(RaceOpponents::ChooseVehicles(catalogue, catalogue[0], c.tiers, c.count, random));
    // Removes the random order of the leading group. sortFirst must not be larger than the number
    // of vehicles returned, or the range runs past the end.
    std::sort(ids.begin(), ids.begin() + c.sortFirst);
    EXPECT_EQ(ids, c.expected);
  }
}

TEST(RaceOpponentsTest, LooksLeaveOutThePlayersAndStopAtTheCount) {
  std::vector<VehicleBase> items = {Vehicle("red", 1), Vehicle("blue", 1), Vehicle("green", 1), Vehicle("white", 1)};
  engine::RandomStream random(3);
  const std::vector<VehicleBase*> two = RaceOpponents::OtherLooks(items, "blue", 2, random);
  ASSERT_EQ(two.size(), 2u);
  for (const VehicleBase* item : two) EXPECT_NE(item->name, "blue");
  // Four looks less the player's blue leave three, however many are asked for.
  EXPECT_EQ(RaceOpponents::OtherLooks(items, "blue", 9, random).size(), 3u) << "no more than there are";
}

// A racing manager over cars standing on the plane of the driver fixture.
class RacingManagerTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    racing = engine::GameObject::Create("RacingManager")->AddComponent<RacingManager>();
  }

  // Sets the statistics directly instead of driving. The defaults describe a car that has not
  // finished and has no average speed; cars stand 10 units apart because made grows with each one.
  PlayerControllerBase* Racer(bool isBot, float distance, int lap = 0, float result = 0.0f, float averageSpeed = 0.0f) {
    PlayerControllerBase* car = MakeCar(isBot, {10.0f * static_cast<float>(++made), 0.05f, 0.0f});
    car->statistics.set_distance(distance);
    car->statistics.set_lap(lap);
    car->statistics.raceTimeResult = result;
    car->statistics.averageSpeed = averageSpeed;
    return car;
  }

  static std::vector<PlayerStatistics*> Order() { return RacingManager::vehicleStatistics(); }
  // Looks for the text inside the messages held by the log, so a test that counts or searches
  // lines of one step clears the log before it.
  bool Logged(std::string_view part) const {
    for (const std::string& line : log->messages())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  RacingManager* racing = nullptr;
  int made = 0;
};

TEST_F(RacingManagerTest, PlacesFollowDistanceOrTimeAndOnlyChangesArePosted) {
  PlayerControllerBase* a = Racer(true, 10.0f);
  PlayerControllerBase* b = Racer(false, 30.0f);
  PlayerControllerBase* c = Racer(true, 10.0f);
  std::vector<int> posts;
  // Registered before the first update, so the posts show exactly which places changed.
  for (PlayerControllerBase* car : {a, b, c})
    car->statistics.RegisterListener(PlayerStatisticsId::ORDER, this, [&posts](float v) { posts.push_back(static_cast<int>(v)); });
  int raised = 0;
  RacingManager::OnOrderChanged().Add(this, [&raised](const std::vector<PlayerStatistics*>&) { ++raised; });

  // The second argument picks the measure: true ranks by distance, largest first, and false by
  // race time, shortest first.
  racing->UpdatePositonsOrder(false, true);
  EXPECT_EQ(Order(), (std::vector<PlayerStatistics*>{&b->statistics, &a->statistics, &c->statistics}))
      << "ties keep the order the cars came in";
  EXPECT_EQ(b->statistics.order(), 0);
  EXPECT_EQ(a->statistics.order(), 1);
  EXPECT_EQ(c->statistics.order(), 2);
  EXPECT_EQ(posts, (std::vector<int>{1, 2})) << "b's 0 stood already";
  // Raised once for the whole update, although two cars changed place.
  EXPECT_EQ(raised, 1);

  posts.clear();
  racing->UpdatePositonsOrder(false, true);
  EXPECT_TRUE(posts.empty()) << "tied cars do not swap from one update to the next";
  EXPECT_EQ(raised, 1);

  // By time, shortest first; a time that is not a number comes last.
  a->statistics.set_raceTime(std::nanf(""));
  // A NaN compares false with everything, which breaks the ordering a sort relies on, so it needs
  // its own rule. Here 40, 50 and NaN give c, b, a.
  b->statistics.set_raceTime(50.0f);
  c->statistics.set_raceTime(40.0f);
  racing->UpdatePositonsOrder(false, false);
  EXPECT_EQ(Order(), (std::vector<PlayerStatistics*>{&c->statistics, &b->statistics, &a->statistics}));
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(RacingManager::playerStatistics(), &b->statistics);
  EXPECT_EQ(RacingManager::vehiclesCount(), 3);
}

TEST_F(RacingManagerTest, TheSummaryTimesUnfinishedCarsAtThePlayersDistance) {
  struct Car {
    bool bot;
    float distance;
    int lap;
    float result, averageSpeed;
    float time;  // expected in the summary
  };
  struct Case {
    const char* name;
    float playerTime;
    std::vector<Car> cars;   // the first is the player's
    std::vector<int> order;  // indexes of `cars`, first place first
  };
  // An unfinished car gets the player's time plus the distance between them divided by its average
  // speed. 400 against 500 at speed 10 gives 60 + 10 = 70; 350 against 300 at speed 5 gives 90 -
  // 10 = 80. In the last case the player stands at 0, so the car at 100 with speed 2 gets 90 - 50
  // = 40.
  const Case cases[] = {
      {"FinishedCarsKeepTheirTimesTheRestAreProjected",
       60.0f,
       {{false, 500, 1, 60, 8.3f, 60}, {true, 510, 1, 55, 9, 55}, {true, 400, 0, 0, 10, 70}, {true, 0, 0, 0, 0, kNever}},
       {1, 0, 2, 3}},
      {"OnATimeOutACarAheadOfThePlayerGotThereEarlier",
       90.0f,
       {{false, 300, 0, 0, 3.3f, 90}, {true, 350, 0, 0, 5, 80}, {true, 200, 0, 0, 4, 115}, {true, 0, 0, 0, 0, kNever}},
       {1, 0, 2, 3}},
      {"APlayerThatNeverMovedKeepsItsOwnTime", 90.0f, {{false, 0, 0, 0, 0, 90}, {true, 100, 0, 0, 2, 40}}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroyed at once, because cars left from the case before would add rows to this summary.
    for (PlayerControllerBase* car : RacingManager::vehicles()) engine::DestroyImmediate(car->gameObject());
    std::vector<PlayerControllerBase*> cars;
    for (const Car& car : c.cars) cars.push_back(Racer(car.bot, car.distance, car.lap, car.result, car.averageSpeed));
    // The running time, separate from raceTimeResult. It is the base for the projections when the
    // player has no finish of its own.
    cars.front()->statistics.set_raceTime(c.playerTime);
    log->Clear();

    racing->isRun = true;
    // With one lap to drive, lap 1 in the table means finished and lap 0 means still on the way.
    racing->lapCount = 1;
    racing->SummeryQuestRace();
    EXPECT_FALSE(racing->isRun);
    const std::vector<RacingManager::RaceResult>& rows = RacingManager::vehicleStatisticsResult();
    ASSERT_EQ(rows.size(), c.order.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Car& expected = c.cars[static_cast<std::size_t>(c.order[i])];
      EXPECT_EQ(rows[i].player.get(), cars[static_cast<std::size_t>(c.order[i])]) << "place " << i;
      EXPECT_EQ(rows[i].order, static_cast<float>(i));
      EXPECT_FLOAT_EQ(rows[i].time, expected.time) << "place " << i;
      if (std::isfinite(expected.time)) {
        // The gap to the winner, so 0 in the first row; the first case has times 55, 60 and 70 and
        // gaps 0, 5 and 15.
        EXPECT_FLOAT_EQ(rows[i].deltaTime, expected.time - rows.front().time);
      }
    }
    EXPECT_EQ(log->messages().size(), rows.size()) << "one line per row";
  }
}

TEST_F(RacingManagerTest, ADestroyedCarLeavesTheRaceAndItsSummary) {
  PlayerControllerBase* player = Racer(false, 100, 1, 30, 3);
  // Its time of 20 beats the player's 30, so it would lead the summary if it were still counted.
  PlayerControllerBase* gone = Racer(true, 120, 1, 20, 6);
  engine::DestroyImmediate(gone->gameObject());
  racing->SummeryQuestRace();
  ASSERT_EQ(RacingManager::vehicleStatisticsResult().size(), 1u);
  EXPECT_EQ(RacingManager::vehicleStatisticsResult().front().player.get(), player);
  EXPECT_EQ(RacingManager::vehiclesCount(), 1);
}

TEST_F(RacingManagerTest, RunStartsEveryCarAndTheComputerDrivesThePlayersOnlyOnAutoPlay) {
  // The pass without auto-play goes first, since the second one switches developer mode and the
  // toggle on and leaves them on.
  for (bool autoPlay : {false, true}) {
    SCOPED_TRACE(autoPlay);
    if (autoPlay) {
      DebugMode* mode = engine::GameObject::Create("DebugMode")->AddComponent<DebugMode>();
      auto* toggle = engine::GameObject::Create("AutoPlay", mode->transform())->AddComponent<engine::ui::Toggle>();
      mode->autoPlayToggle = toggle;
      Step();
      DebugMode::SetIsOn(true);
      toggle->set_isOn(true);
    }
    PlayerControllerBase* player = Racer(false, 0);
    // The fixture's bot follows the car made last, so it is saved before the next Racer call
    // replaces it.
    CarBot* playerBot = bot;
    PlayerControllerBase* opponent = Racer(true, 0);
    CarBot* opponentBot = bot;
    racing->Run(2, GameMode::Pvp);
    EXPECT_TRUE(racing->isRun);
    for (PlayerControllerBase* car : {player, opponent}) {
      EXPECT_EQ(car->stoplap, 2);
      EXPECT_EQ(car->state(), PlayerControllerBase::PlayerState::Run);
      EXPECT_EQ(car->controlSetting(), -1);
    }
    EXPECT_TRUE(opponentBot->run());
    EXPECT_EQ(playerBot->run(), autoPlay);
    EXPECT_EQ(opponentBot->routeLaps, 2) << "the computer drives every lap";
    // The player's car gets its lap count even when the computer does not drive it.
    EXPECT_EQ(playerBot->routeLaps, 2);
    // The cars of this pass must be gone before the next one builds its own pair.
    for (PlayerControllerBase* car : RacingManager::vehicles()) engine::DestroyImmediate(car->gameObject());
  }
}

// The spawn on a mission map with start points, over a catalogue of vehicles with top speeds.
class RacingSpawnTest : public RacingManagerTest {
 protected:
  // Prepares what Init draws on: a catalogue with top speeds, a prefab per vehicle, and a map with
  // three start points. car_a is the player's vehicle in these tests, which leaves car_b and car_c
  // as possible opponents.
  void SetUp() override {
    RacingManagerTest::SetUp();
    std::vector<VehicleBase>& list = DataManager::VehicleDatas()->list;
    list = {Vehicle("car_a", 2), Vehicle("car_b", 2), Vehicle("car_c", 3)};
    for (VehicleBase& vehicle : list) {
      UpgradeItem& top = vehicle.upgrade().emplace_back();
      top.id = VehicleBase::kTopSpeed;
      top.valueBase = top.valueMax = 200.0f;
      // The same plain car is built for each id, so the tests tell the vehicles apart by prefabId
      // and not by shape.
      engine::Resources::RegisterPrefab("Vehicles/" + vehicle.id, [](engine::Transform* parent) {
        vehicle::CarController* built = vehicle::BuildCar({}, {}, engine::Quaternion::identity(), parent);
        built->gameObject()->AddComponent<FakeDeco>();
        built->gameObject()->AddComponent<FakeQuests>();
        built->gameObject()->AddComponent<PlayerControllerBase>();
        return built->gameObject();
      });
    }
    engine::GameObject* root = engine::GameObject::Create("Mission");
    map = root->AddComponent<QuestMap>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* start = engine::GameObject::Create("Start", root->transform());
      // Start points lie at x -20, -40 and -60, while Racer puts cars at positive x, so spawned
      // cars do not land on the player's.
      start->transform()->set_position({-20.0f * static_cast<float>(i + 1), 0.05f, 20.0f});
      map->startPositions.push_back(start->transform());
    }
    map->lapCount = 2;
    player = Racer(false, 0);
  }

  // Read anew on each call, so the number grows while the spawn coroutine runs.
  std::vector<PlayerControllerBase*> Opponents() const {
    std::vector<PlayerControllerBase*> bots;
    for (PlayerControllerBase* car : RacingManager::vehicles())
      if (car->isBot()) bots.push_back(car);
    return bots;
  }

  QuestMap* map = nullptr;
  PlayerControllerBase* player = nullptr;
};

TEST_F(RacingSpawnTest, OneOpponentPerStartPointLeftEveryQuarterSecondReadyAndUnplaced) {
  AIGameLevel* tiers = engine::GameObject::Create("AIGameLevel")->AddComponent<AIGameLevel>();
  Step();
  // The level is kept only for a profile that has played, so this has to hold before the level
  // check below means anything.
  ASSERT_GT(DataManager::UserData()->totalPlay(), 0);
  DataManager::UserData()->set_levelPoint(1.2f);
  // A place other than the default, so that the -1 expected at the end must come from Init.
  player->statistics.set_order(2);
  VehicleBase& own = DataManager::VehicleDatas()->list.front();
  // The spawn runs as a coroutine: one car at the start, the second at 0.25 seconds and the third
  // at 0.5.
  racing->StartCoroutine(racing->Init(*map, &own, 6));
  EXPECT_EQ(Opponents().size(), 1u) << "the first at once";
  Seconds(0.25f);
  EXPECT_EQ(Opponents().size(), 2u);
  Seconds(0.5f);
  const std::vector<PlayerControllerBase*> bots = Opponents();
  ASSERT_EQ(bots.size(), 3u) << "carCount 6, but only three start points were left";
  // Used start points are taken off the map's list, so a further spawn needs new ones.
  EXPECT_TRUE(map->startPositions.empty());
  EXPECT_EQ(racing->lapCount, 2);
  EXPECT_FLOAT_EQ(DataManager::UserData()->levelPoint(), 1.2f) << "a profile that has played keeps its level";
  // Asks for the same level and number as the spawn, so that entry i belongs to the opponent
  // spawned i-th.
  const std::vector<AILevelData> expected = AIGameLevel::GetAIList(1.2f, 3);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    PlayerControllerBase* bot = bots[i];
    EXPECT_NE(bot->prefabId, "car_a") << "never the player's vehicle";
    EXPECT_EQ(bot->statistics.name, bot->prefabId);
    EXPECT_EQ(bot->state(), PlayerControllerBase::PlayerState::Ready);
    EXPECT_EQ(bot->statistics.hp, 100);
    // Scale times top speed over 250, held between 0 and 1: scale 1 gives 200 / 250 = 0.8, 1.2
    // gives 0.96, and from 1.25 on the result stays at 1.
    EXPECT_FLOAT_EQ(bot->driverHelper, std::clamp(expected[i].scaleValue * 200.0f / 250.0f, 0.0f, 1.0f));
    EXPECT_TRUE(bot->carController->externalController);
    EXPECT_TRUE(bot->carController->overrideAutoReset);
  }
  // The player's car is included: nobody has a place until the order is next updated.
  for (PlayerControllerBase* car : RacingManager::vehicles()) EXPECT_EQ(car->statistics.order(), -1);
  (void)tiers;
}

TEST_F(RacingSpawnTest, ShortListsSpawnWhatTheyCanAndNoVehicleNearTheStarsSpawnsNone) {
  // No difficulty table and two looks for three opponents: every opponent still comes, at scale 1.
  VehicleBase& own = DataManager::VehicleDatas()->list.front();
  racing->StartCoroutine(racing->Init(*map, &own, 4));
  Seconds(1.0f);
  // Two vehicles are left once the player's is taken out, yet all three start points get a car.
  ASSERT_EQ(Opponents().size(), 3u);
  for (PlayerControllerBase* bot : Opponents()) EXPECT_FLOAT_EQ(bot->driverHelper, 200.0f / 250.0f);
  EXPECT_TRUE(Logged("the rest race at scale 1"));
  EXPECT_TRUE(Logged("the rest keep their own looks"));
  // Opponents repeat the chosen vehicles in turn.
  EXPECT_EQ(Opponents()[0]->prefabId, Opponents()[2]->prefabId);

  // The removal shows after the next frame, hence the Step before the count.
  RacingManager::RemoveBots();
  Step();
  EXPECT_TRUE(Opponents().empty());
  // Stars 2 and 3 of the other vehicles are now far more than one away from the player's.
  own.star = 9;
  // The first spawn used up the start points. With new ones in place, an empty field can only come
  // from the stars.
  for (int i = 0; i < 2; ++i) map->startPositions.push_back(engine::GameObject::Create("Start")->transform());
  racing->StartCoroutine(racing->Init(*map, &own, 4));
  Seconds(1.0f);
  EXPECT_TRUE(Opponents().empty());
  EXPECT_TRUE(Logged("no vehicle within one star of the player's"));
}

}  // namespace
}  // namespace tarmac::test
