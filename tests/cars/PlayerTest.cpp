// The player's car slot: which vehicle it builds and with what, the listener table across cars, a
// live swap carrying the run over, driving settings reaching the next car, the manual reset,
// repairs and a damaged car kept over a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cars/GameplaySettingManager.hpp"
#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "cars/RealtimePathFinding.hpp"
#include "data/GameConfig.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/UserData.hpp"
#include "engine/core/Find.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/GameSettings.hpp"
#include "framework/SettingsKeys.hpp"
#include "services/PlayerCarLink.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

// Quests that a swap carries over.
struct SlotQuests : FakeQuests {
  // The fake keeps the raw pointers it is handed and owns none of the levels, so a StageLevel put
  // in the list must outlive its use there.
  std::vector<StageLevel*> list;
  bool counting = false;
  std::vector<StageLevel*> activeQuests() const override { return list; }
  void set_activeQuests(std::vector<StageLevel*> quests) override { list = std::move(quests); }
  bool countingCollisions() const override { return counting; }
  void set_countingCollisions(bool on) override { counting = on; }
};

// A 10 m road patch around `center` on the navigation mesh, with the route guide that finds it.
void RoadPatch(engine::Vector3 center) {
  auto* road = engine::GameObject::Create("Road")->AddComponent<engine::NavMeshSource>();
  road->set_area("Road");
  // The quad spans 5 m each way from the centre: a patch at (30, 0, 30) covers 25 to 35 in x and
  // z, which is where the 5.1 m tolerance in the reset test comes from.
  road->AddQuad(center + engine::Vector3{-5, 0, -5}, center + engine::Vector3{-5, 0, 5},
                center + engine::Vector3{5, 0, 5}, center + engine::Vector3{5, 0, -5});
  // The surface is built after the road source has its area and its quad, since the mesh is made
  // from what is in the scene at that moment. A road added later would need another build.
  engine::GameObject* navigation = engine::GameObject::Create("Navigation");
  navigation->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();
  navigation->AddComponent<RealtimePathFinding>();
}

// A loaded game before its first play, on a flat plane.
class PlayerTest : public HubTest {
 protected:
  // The scene is built in World() and not here, so that the restart tests can call it again after
  // Relaunch() and WireGame().
  void SetUp() override {
    HubTest::SetUp();
    World();
  }

  // The hub, the ground, the vehicle templates and the slot.
  void World() {
    LoadedHub();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    // The box is 1 m high and centred at -0.5, so its top is the plane y = 0. Cars are placed at y
    // = 0.05, just above it.
    ground->transform()->set_position({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->set_size({400.0f, 1.0f, 400.0f});
    // Both ids get the same builder, which does not capture the id. The two cars are alike in
    // shape, so the tests tell them apart by prefabId.
    for (const char* id : {"car_a", "car_b"})
      engine::Resources::RegisterPrefab(std::string("Vehicles/") + id, [](engine::Transform* parent) {
        vehicle::CarController* built = vehicle::BuildCar({}, {}, engine::Quaternion::identity(), parent);
        engine::GameObject* root = built->gameObject();
        root->AddComponent<FakeDeco>();
        root->AddComponent<PaintDatasListener>();
        root->AddComponent<SlotQuests>();
        // The controller goes on last, when the deco, paint and quest components are already on
        // the same object.
        root->AddComponent<PlayerControllerBase>();
        return root;
      });
    slot = engine::GameObject::Create("Player")->AddComponent<Player>();
    Step();
  }

  // Returns the controller the slot holds right after the build. The pointer goes stale once a
  // swap or a restart replaces the car, so later checks ask the slot again.
  PlayerControllerBase* Prepare(engine::Vector3 at = {5.0f, 0.05f, 0.0f}) {
    slot->PrepareCar(at, engine::Quaternion::identity());
    return slot->controller();
  }
  // The cast is unchecked. It holds because the prefabs registered in World() carry a SlotQuests
  // as their quest component.
  static SlotQuests* Quests(PlayerControllerBase* car) { return static_cast<SlotQuests*>(car->questController()); }
  static VehicleDatas& Vehicles() { return *DataManager::VehicleDatas(); }
  static VehicleBase* Vehicle(const char* id) { return Vehicles().GetById(id); }

  Player* slot = nullptr;
};

// The vehicle and the driving help are both set before Prepare(), since they are read when the car
// is built. No frame runs between the build and the checks, so the pose and the Init state are
// exactly what the slot gave the car.
TEST_F(PlayerTest, BuildsTheSelectedVehicleAsThePlayersCar) {
  Vehicles().set_current(Vehicle("car_b"));
  GameSettings::Set(SettingsKeys::DRIVE_HELPER, 0.3f);
  PlayerControllerBase* car = Prepare({5.0f, 0.05f, 2.0f});
  ASSERT_TRUE(car);
  EXPECT_EQ(car->prefabId, "car_b");
  EXPECT_EQ(slot->vehicleBase(), Vehicle("car_b"));
  EXPECT_EQ(Player::playerController(), car);
  EXPECT_FALSE(car->isBot());
  EXPECT_EQ(car->statistics.name, "Item car_b");
  EXPECT_EQ(car->statistics.hp, car->statistics.maxHp());  // no damage file: full health
  EXPECT_EQ(car->statistics.teleportCount(), Player::kTeleportAllowance);
  EXPECT_EQ(car->state(), PlayerControllerBase::PlayerState::Init);
  EXPECT_FLOAT_EQ(car->driverHelper, 0.3f);
  // A car that is built but not yet run is marked as the player's and is the active vehicle, yet
  // takes no input. The swap test shows the other side: after Run() the car can be controlled.
  EXPECT_FALSE(car->carController->canControl);
  EXPECT_TRUE(car->carController->isPlayer);
  EXPECT_EQ(vehicle::VehiclePackage::activePlayerVehicle(), car->carController.get());
  EXPECT_NEAR(car->transform()->position().z, 2.0f, 0.01f);
  EXPECT_EQ(car->transform()->parent(), slot->transform());
  auto* paint = car->GetComponent<PaintDatasListener>();
  EXPECT_EQ(paint->painBase, Vehicle("car_b")->paintPrefab()) << "the car wears the vehicle's paint";
  EXPECT_TRUE(paint->isListener()) << "and follows the paint catalogue";
}

// The same expectations are checked on two later cars: one built in the same session by
// SetupCar(), and one built after a restart, which can only know the values from what was stored.
TEST_F(PlayerTest, NewDrivingSettingsReachTheNextBuiltCarOnlyAndSurviveARestart) {
  PlayerControllerBase* first = Prepare();
  GameplaySettingManager::SetDrivelper(0.4f);
  GameplaySettingManager::SetUILinearVerlocity(0.2f);
  GameplaySettingManager::SetUIAngularVerlocity(0.3f);
  EXPECT_FLOAT_EQ(first->driverHelper, 0.0f) << "the car in play keeps what it was built with";
  // 0.85 is the strength the first car was built with. Setting 0.2 afterwards must not reach it.
  EXPECT_FLOAT_EQ(first->carController->aids.steeringHelperLinearStrength, 0.85f);

  const auto expectSettings = [](const PlayerControllerBase* car) {
    EXPECT_FLOAT_EQ(car->driverHelper, 0.4f);
    EXPECT_FLOAT_EQ(car->carController->aids.steeringHelperLinearStrength, 0.2f);
    EXPECT_FLOAT_EQ(car->carController->aids.steeringHelperAngularStrength, 0.3f);
  };
  slot->SetupCar();
  expectSettings(slot->controller());

  // The session is ended with Quit() before the relaunch, because the test itself writes no
  // settings file. The damage test below saves its file by hand and relaunches without this call.
  runtime->Quit();
  Relaunch();
  WireGame();
  World();
  expectSettings(Prepare());
}

// The rows share one slot and one user record, so their order matters: the two rows with no plays
// come first, and the later ones raise the count to 3. The configured vehicle wins on the first
// play or while an asked choice is unmade, provided its id is known.
TEST_F(PlayerTest, TheFirstPlayDrivesTheConfiguredFirstVehicle) {
  struct Case {
    int totalPlay;
    bool choiceAsked;
    int choiceMade;
    const char* firstVehicle;
    const char* built;
  };
  // In play order: the count of plays only grows.
  ASSERT_EQ(DataManager::UserData()->totalPlay(), 0);
  for (const Case& c : {Case{0, false, 0, "car_a", "car_a"},      // first play: the configured vehicle
                        Case{0, false, 0, "missing", "car_b"},    // unknown first vehicle: the selected one
                        Case{3, true, 0, "car_a", "car_a"},       // the choice is still to be made
                        Case{3, true, 1, "car_a", "car_b"},       // played and chosen: the selected one
                        Case{3, false, 0, "car_a", "car_b"}}) {  // no choice asked: the selected one
    // Rows with a count of 0 leave the record alone and rely on the assertion above that it starts
    // at 0.
    if (c.totalPlay > 0) DataManager::UserData()->set_totalPlay(c.totalPlay);
    DataManager::GameConfig()->set_FTUE_CharacterSelect(c.choiceAsked);
    DataManager::GameConfig()->set_FTUE_Character(c.firstVehicle);
    GameSettings::Set(SettingsKeys::FTUE_CHARACTER_SELECT, c.choiceMade);
    // The selection is set back to car_b for each row, so a built car_a can only come from the
    // configured first vehicle.
    Vehicles().set_current(Vehicle("car_b"));
    slot->SetupCar();
    EXPECT_EQ(slot->controller()->prefabId, c.built) << c.totalPlay << " " << c.firstVehicle;
  }
}

// The listener is registered before there is a car, and the three values arrive by three ways: 10
// from the first car, 20 from the car after the swap, 30 from RaiseEvent(). The exact comparison
// also shows that the swap did not attach the listener twice, which would repeat a value.
TEST_F(PlayerTest, TableListenersFollowEveryCarAndRaiseEventReachesOnlyThem) {
  std::vector<float> heard;
  // The address of the vector serves as the listener's key. Removal must pass the same id and the
  // same key.
  Player::RegisterValueUpdateListener(PlayerStatisticsId::SPEED, &heard, [&](float v) { heard.push_back(v); });
  Prepare()->statistics.set_speed(10.0f);
  // Choosing another vehicle while a car is in play asks for the swap, and the frame after it
  // carries it out. The controller is then read from the slot again.
  Vehicles().set_current(Vehicle("car_b"));  // a live swap
  Step();
  slot->controller()->statistics.set_speed(20.0f);
  Player::RaiseEvent(PlayerStatisticsId::SPEED, 30.0f);
  EXPECT_EQ(heard, (std::vector<float>{10.0f, 20.0f, 30.0f}));
  Player::RemoveValueUpdateListener(PlayerStatisticsId::SPEED, &heard);
  slot->controller()->statistics.set_speed(40.0f);
  EXPECT_EQ(heard.size(), 3u);
}

// Each value set on the old car differs from what a new car starts with or is unlikely by chance,
// so finding it on the new car shows that it was carried over.
TEST_F(PlayerTest, ALiveSwapKeepsThePoseStateAndTheRunningMission) {
  Vehicles().set_current(Vehicle("car_a"));
  PlayerControllerBase* old = Prepare({8.0f, 0.05f, 3.0f});
  // The run starts before the swap, so the new car has a Run state to take over instead of staying
  // in Init.
  slot->Run(3);
  StageLevel level;
  Quests(old)->list = {&level};
  Quests(old)->counting = true;
  old->statistics.set_currentQuestValue(4.0f);
  old->statistics.set_targetQuestValue(9.0f);
  old->SetControlSetting(5, false);
  std::vector<PlayerControllerBase*> changed;
  // Registered after the first build, so the list holds the swap alone: exactly one call, with the
  // new controller.
  slot->CarChanged.Add(&changed, [&](PlayerControllerBase* car) { changed.push_back(car); });
  // The frames let the car come to rest on the ground, so the swap is compared with a settled
  // position within 5 cm.
  Step(30);
  // The position is copied before the swap, since the old car is gone afterwards and must not be
  // read.
  const engine::Vector3 where = old->transform()->position();

  Vehicles().set_current(Vehicle("car_b"));
  Step();
  PlayerControllerBase* car = slot->controller();
  ASSERT_TRUE(car);
  EXPECT_EQ(car->prefabId, "car_b");
  EXPECT_EQ(changed, (std::vector<PlayerControllerBase*>{car}));
  EXPECT_EQ(Player::playerController(), car);
  EXPECT_EQ(car->state(), PlayerControllerBase::PlayerState::Run);
  EXPECT_NEAR((car->transform()->position() - where).magnitude(), 0.0f, 0.05f);
  EXPECT_EQ(Quests(car)->list, (std::vector<StageLevel*>{&level}));
  EXPECT_TRUE(Quests(car)->counting);
  EXPECT_TRUE(car->questController()->run);
  EXPECT_FLOAT_EQ(car->statistics.currentQuestValue(), 4.0f);
  EXPECT_FLOAT_EQ(car->statistics.targetQuestValue(), 9.0f);
  EXPECT_EQ(car->controlSetting(), 5);
  EXPECT_TRUE(car->carController->canControl);
  // One controller left in the scene means the old car was destroyed and not just dropped by the
  // slot.
  EXPECT_EQ(engine::FindObjectsOfType<PlayerControllerBase>().size(), 1u);

  Vehicles().set_current(Vehicle("car_b"));  // the same vehicle again: no rebuild
  Step();
  EXPECT_EQ(slot->controller(), car);
}

// The slot itself stays alive here. After the frame that completes the destruction, the static
// handle reads null, the repair reports false and the other static calls return without a car.
TEST_F(PlayerTest, TheCarHandleReadsNoneOnceTheCarIsDestroyed) {
  engine::Destroy(Prepare()->gameObject());
  Step();
  EXPECT_EQ(Player::playerController(), nullptr);
  EXPECT_FALSE(Player::RepairCar());
  Player::Teleport();  // nothing to teleport, nothing breaks
  Player::ForceSave();
}

TEST_F(PlayerTest, AManualResetTakesTheCarToTheRoadAtMostTwiceASecond) {
  // The patch is about 25 m and more away from the car's start near (5, 0, 0), so arriving within
  // it can only be the work of the reset.
  RoadPatch({30.0f, 0.0f, 30.0f});
  PlayerControllerBase* car = Prepare();
  Step(60);
  slot->ResetCar();
  Step();
  EXPECT_NEAR(car->carTranform->position().x, 30.0f, 5.1f) << "on the road patch";
  EXPECT_NEAR(car->carTranform->position().z, 30.0f, 5.1f);

  // The car is taken off the patch by hand, otherwise an ignored second reset would look the same
  // as one that was carried out. It must still be at the origin after the call.
  car->SetPosition({0.0f, 0.05f, 0.0f}, engine::Quaternion::identity());
  Step(10);
  slot->ResetCar();  // within the cooldown
  EXPECT_NEAR(car->carTranform->position().x, 0.0f, 0.1f);
}

// Each round closes off one reason for staying put. In the first the road is out of reach; in the
// second it lies close by, from 25 m on, and only the running trial keeps the car at 20.
TEST_F(PlayerTest, AResetWithoutARoadOrDuringATrialRightsTheCarWhereItStands) {
  for (bool trial : {false, true}) {
    // Without a trial the only road lies beyond the search's reach.
    RoadPatch(trial ? engine::Vector3{30.0f, 0.0f, 30.0f} : engine::Vector3{300.0f, 0.0f, 300.0f});
    PlayerControllerBase* car = Prepare({20.0f, 1.0f, 20.0f});
    // Set on the new car in each round, because Prepare() has just built one with its own quest
    // component.
    Quests(car)->doing = trial;  // the fake reports every quest type as active
    car->SetPosition({20.0f, 1.0f, 20.0f}, engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));  // on its roof
    Step(60);
    slot->ResetCar();
    Step();
    const engine::Vector3 at = car->carTranform->position();
    EXPECT_NEAR(at.x, 20.0f, 0.5f) << "trial " << trial;
    EXPECT_NEAR(at.z, 20.0f, 0.5f) << "trial " << trial;
    // Upside down, up().y is -1. A value above 0.9 means the car leans less than about 26 degrees.
    EXPECT_GT(car->carTranform->up().y, 0.9f) << "trial " << trial;
  }
}

// The repair goes through the PlayerCarLink wiring and not through Player directly, so the test
// also covers that the slot has registered itself there.
TEST_F(PlayerTest, ARepairFromTheDeveloperModeDeletesTheDamageFile) {
  PlayerControllerBase* car = Prepare();
  Player::ForceSave();
  // The file must exist first, or the last check would pass without any deletion.
  ASSERT_TRUE(std::filesystem::exists(FileData::PathOf("car_a")));
  ASSERT_TRUE(Wiring<PlayerCarLink>::Get());
  EXPECT_TRUE(Wiring<PlayerCarLink>::Get()->RepairCar());
  EXPECT_EQ(car->statistics.hp, DataManager::GameConfig()->healthPlayer());
  EXPECT_FALSE(std::filesystem::exists(FileData::PathOf("car_a")));
}

// The damage has three parts, each checked after the restart: health, dented mesh and a lost
// wheel. The file is written by a direct Save(), so no quit or autosave is needed.
TEST_F(PlayerTest, ADamagedCarIsRebuiltWithItsDamageAfterARestart) {
  PlayerControllerBase* car = Prepare();
  vehicle::CarController* body = car->carController.get();
  // The point is given in the body's own space, high up and towards the front, and is turned into
  // a world position for the hit.
  body->damage.DeformAt(body->transform()->TransformPoint({0.0f, 0.8f, 2.6f}), 60000.0f);
  body->damage.Step(0.02f, true);
  body->damage.DetachWheel(1);
  // Taken after the damage step, so it holds the finished dents. `auto` makes a copy, which is
  // needed because the car it came from does not survive the relaunch.
  const auto dented = body->damage.meshData();
  car->statistics.hp = 40;
  car->damageSaver.Save(car->prefabId, car->statistics.hp, car->statistics.maxHp(), *body);

  // From here on `car` and `body` point into the old session and must not be used.
  Relaunch();
  WireGame();
  World();
  PlayerControllerBase* again = Prepare();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->prefabId, "car_a");
  EXPECT_EQ(again->statistics.hp, 40);
  EXPECT_EQ(again->carController->damage.meshData(), dented);
  EXPECT_FALSE(again->carController->wheels[1].attached());
  // The attached wheel is the counter-check: the load removes just the wheel that was lost.
  EXPECT_TRUE(again->carController->wheels[0].attached());
}

}  // namespace
}  // namespace tarmac::test
