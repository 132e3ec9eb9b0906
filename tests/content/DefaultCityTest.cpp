// The default city stands as its data says: every street joins the others, the start, the reset
// points and the quest zones lie on them, the buildings block the way, and the player's car drives
// off the start down its street. A damaged layout loses only the faulty entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cars/Player.hpp"
#include "content/DefaultContent.hpp"
#include "content/city/CityBuilder.hpp"
#include "content/city/CityLayout.hpp"
#include "content/city/CityModifiers.hpp"
#include "content/scenes/CityScene.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/level/ObjectSpawner.hpp"
#include "tests/data/HubFixture.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::NavMesh;
using engine::Vector3;

// The tests load the city from its data asset, build it where the scene is needed, and hold the
// result against that same data through navigation queries, plain geometry and a driven car.
// Navigation queries need CityBuilder::Build to have run first. A second fixture writes small
// layouts of its own and compares the entries kept and the errors logged. The mask holds the road
// area's bit alone, so other walkable ground does not pass for a street.
constexpr int kRoads = 1 << NavMesh::RoadArea;

class DefaultCityTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterDefaultContent();
    city = CityLayout::Load(CityScene::kLayout);
    // A fatal failure in SetUp skips the test body, so the tests can use the layout without
    // checking it again.
    ASSERT_TRUE(city);
  }

  // The default game's data, loaded as the first scene loads it.
  void LoadGame() {
    // The driving test alone needs this, as the player's car is built from the selected vehicle;
    // the layout checks do without game data.
    CreateMachine();
    SplashScene::SetTemplates(*engine::GameObject::Create("DataManager")->AddComponent<DataManager>());
    Step();
    ASSERT_TRUE(DataManager::IsLoaded());
  }

  // Places are stored above the street, the start at 0.3 for one, and a zone's centre may be
  // higher than the one-unit search reaches. Dropping the height leaves a question about x and z
  // alone.
  static Vector3 OnGround(Vector3 p) { return {p.x, 0.0f, p.z}; }

  std::optional<CityLayout> city;
};

TEST_F(DefaultCityTest, EveryPlaceOfTheLayoutIsOnAStreetThatReachesEveryOther) {
  // Asked before the build, so the list holds what registering the content and loading the layout
  // logged.
  EXPECT_EQ(log->messages(engine::LogType::Error), std::vector<std::string>{});
  CityBuilder::Build(*city);
  ASSERT_TRUE(city->startPoint);
  std::vector<Vector3> places = {city->startPoint->position};
  for (const CityLayout::Pose& p : city->resetPoints) places.push_back(p.position);
  for (const CityLayout::QuestZone& z : city->questZones) places.push_back(z.center);
  for (const Vector3& place : places) {
    SCOPED_TRACE(std::to_string(place.x) + ", " + std::to_string(place.z));
    engine::NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(OnGround(place), hit, 1.0f, kRoads)) << "not on a street";
    engine::NavMeshPath path;
    // The query's result is not enough: the status tells a full route from one that ends short.
    // Restricted to roads, it also rejects a way that cuts across other ground.
    ASSERT_TRUE(NavMesh::CalculatePath(OnGround(city->startPoint->position), OnGround(place), kRoads, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "no way there by the streets";
  }
  for (const CityLayout::Building& b : city->buildings) {
    engine::NavMeshHit hit;
    // A building's centre is a pair whose y is the world's z. With all areas allowed, no walkable
    // ground of any sort may lie within one unit of its middle.
    EXPECT_FALSE(NavMesh::SamplePosition({b.center.x, 0.15f, b.center.y}, hit, 1.0f, NavMesh::AllAreas))
        << "a building at " << b.center.x << ", " << b.center.y << " is not carved out";
  }
}

TEST_F(DefaultCityTest, TheStartIsWhereACarWithoutAMapStartsAndResetPointsAreLow) {
  ASSERT_TRUE(city->startPoint);
  // A map that fails to load leaves the car at the gameplay's city start: it must be a street too.
  EXPECT_EQ(city->startPoint->position, (Vector3{-50.0f, 0.3f, 411.0f}));
  EXPECT_FLOAT_EQ(city->startPoint->yaw, 180.0f);
  // At least three are wanted, and the loop below holds all of them under 1.5.
  ASSERT_GE(city->resetPoints.size(), 3u);
  EXPECT_LT(std::fabs(city->resetPoints.front().position.y - city->ground.center.y), 0.5f) << "the first is taken";
  for (const CityLayout::Pose& p : city->resetPoints) EXPECT_LT(p.position.y, 1.5f);
}

TEST_F(DefaultCityTest, ThePlayersCarDrivesOffTheStartDownItsStreet) {
  LoadGame();
  CityBuilder::Build(*city);
  auto* slot = engine::GameObject::Create("Player")->AddComponent<Player>();
  Step();
  // A yaw of 180 turns the car towards falling z, which is why the distance check below expects z
  // to shrink.
  slot->PrepareCar(city->startPoint->position, engine::Quaternion::Euler(0.0f, city->startPoint->yaw, 0.0f));
  PlayerControllerBase* car = slot->controller();
  ASSERT_TRUE(car);
  // Half a second to settle on its wheels before it may run, so a bounce from the placing does not
  // disturb the drive.
  Step(30);
  slot->Run(-1);
  vehicle::InputManager::inputs()->throttleInput = 1.0f;
  // Keeps the largest sideways offset of any frame, since a swerve that was corrected would not
  // show in the final position. Plain x serves because the street runs along z.
  float widest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    Step();
    widest = std::fmax(widest, std::fabs(car->transform()->position().x - city->startPoint->position.x));
  }
  const Vector3 at = car->transform()->position();
  // From the start at z 411 the car has to be below 371 after 300 frames, five seconds.
  EXPECT_LT(at.z, city->startPoint->position.z - 40.0f) << "drove south along the street";
  EXPECT_LT(widest, 2.0f) << "kept to the street";
  EXPECT_NEAR(at.y, 0.0f, 0.3f) << "on the ground";
  EXPECT_EQ(car->statistics.hp, car->statistics.maxHp()) << "hit nothing";
}

// ---- car modifiers ----
// Every pickup, zone and reset point stands on the ground of a street and clear of the buildings;
// the out-of-bounds teleport lies below the whole ground, wider than it, so any car that leaves the
// city falls into it.
TEST_F(DefaultCityTest, TheCarModifiersStandOnTheStreetsAndTheTeleportCatchesTheWholeCity) {
  CityBuilder::Build(*city);
  ASSERT_FALSE(city->carModifiers.empty());
  int teleports = 0;
  for (const CityLayout::CarModifier& m : city->carModifiers) {
    SCOPED_TRACE(m.kind + " at " + std::to_string(m.pose.position.x) + ", " + std::to_string(m.pose.position.z));
    // The footprint's half extents in world axes, turned by its yaw.
    const float yaw = m.pose.yaw * engine::Mathf::Deg2Rad;
    // Gives the half sizes of the upright box around the turned footprint. A size of 4 by 10 at
    // yaw 90 yields 5 along x and 2 along z; at yaw 45 both are about 4.95.
    const float hx = 0.5f * (std::fabs(std::cos(yaw)) * m.size.x + std::fabs(std::sin(yaw)) * m.size.z);
    const float hz = 0.5f * (std::fabs(std::sin(yaw)) * m.size.x + std::fabs(std::cos(yaw)) * m.size.z);
    const Vector3 at = m.pose.position;
    if (m.kind == "TeleportZone") {
      ++teleports;
      EXPECT_LT(at.y + m.size.y, city->ground.center.y - 5.0f) << "below the ground";
      // Adding the offset between the centres makes the wider side of the gap count. For a ground
      // 1000 wide and a zone 10 off centre, hx must exceed 500 + 10 + 20 = 530.
      EXPECT_GT(hx, city->ground.size.x * 0.5f + std::fabs(at.x - city->ground.center.x) + 20.0f);
      EXPECT_GT(hz, city->ground.size.y * 0.5f + std::fabs(at.z - city->ground.center.z) + 20.0f);
      // The teleport lies under the city by design, so the street and building checks do not apply
      // to it.
      continue;
    }
    EXPECT_LT(std::fabs(at.y - city->ground.center.y), 0.5f) << "on the ground";
    engine::NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(OnGround(at), hit, 1.0f, kRoads)) << "not on a street";
    // Two boxes overlap when they do so on both axes, so a gap on either one is enough. The
    // building's y is again the world's z.
    for (const CityLayout::Building& b : city->buildings)
      EXPECT_FALSE(std::fabs(at.x - b.center.x) < hx + b.size.x * 0.5f && std::fabs(at.z - b.center.y) < hz + b.size.z * 0.5f)
          << "inside the building at " << b.center.x << ", " << b.center.y;
  }
  EXPECT_EQ(teleports, 1);
  const engine::Transform* group = engine::GameObject::Find(CityBuilder::kRootName)->transform()->Find(CityModifiers::kGroupName);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->childCount(), static_cast<int>(city->carModifiers.size())) << "every kind has its class";
}
// ---- end car modifiers ----

// ---- a damaged layout ----

class DamagedCityTest : public EngineTest {
 protected:
  // Data assets are read once per path, so each text goes to a path of its own.
  std::optional<CityLayout> LoadText(const std::string& text, const std::string& path = "city") {
    // The root must point at the temporary folder before the load. The unnamed stream closes at
    // the end of its statement, so the text is on disk when Load reads it.
    engine::Resources::SetContentRoot(dataDir.path());
    std::ofstream(dataDir.path() / (path + ".json")) << text;
    return CityLayout::Load(path);
  }
  std::vector<std::string> errors() const { return log->messages(engine::LogType::Error); }
};

TEST_F(DamagedCityTest, AFaultyEntryIsLoggedAndLeftOutAndTheRestStands) {
  // Sound and faulty entries are mixed in one text. Of three roads one stays: the second has an
  // end with a single number, the third a width of 0. A list that is no array is dropped whole.
  const std::optional<CityLayout> city = LoadText(R"({
    "ground": {"center": [0, 0, 0], "size": [100, 100]},
    "roads": [{"from": [0, 0], "to": [0, 50], "width": 10}, {"from": [0, 0], "to": [50], "width": 10},
              {"from": [0, 0], "to": [50, 0], "width": 0}],
    "buildings": "none",
    "ramps": [{"position": [0, 0, 20], "length": 10, "width": 6, "height": 2}],
    "startPoint": {"position": [0, 0.3, 5], "yaw": 0},
    "questZones": [{"center": [0, 2, 30], "size": [10, 4, 10]}],
    "props": {"fences": [{"position": [0, 0, 40], "posts": 0, "postSize": [1, 1, 1], "spacing": 1, "wake": [4, 2, 4]}],
              "spawners": [{"position": [0, 4, 0], "mode": "Burst"}, {"position": [5, 4, 0], "mode": "KeepAlive"}]}
  })");
  ASSERT_TRUE(city);
  EXPECT_EQ(city->roads.size(), 1u);
  EXPECT_TRUE(city->buildings.empty());
  ASSERT_EQ(city->ramps.size(), 1u);
  EXPECT_FLOAT_EQ(city->ramps[0].pose.yaw, 0.0f) << "yaw may be left out";
  EXPECT_TRUE(city->questZones.empty()) << "a zone names its stage";
  EXPECT_TRUE(city->props.fences.empty());
  // Kept entries close up, while messages count in the source: spawners[0] in the log is the
  // rejected Burst entry, and spawners[0] here is the KeepAlive one that came second.
  ASSERT_EQ(city->props.spawners.size(), 1u);
  EXPECT_EQ(city->props.spawners[0].mode, ObjectSpawner::SpawnMode::KeepAlive);
  EXPECT_FLOAT_EQ(city->props.spawners[0].delayAliveSpawn, 1.0f) << "the delays may be left out";
  // The whole list is compared, so the order of reading and the wording are fixed too, and an
  // extra message for an optional value left out would fail.
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "City \"city\": roads[1].to: expected an array of 2 numbers; left out",
                          "City \"city\": roads[2].width: expected a length above 0; left out",
                          "City \"city\": buildings: expected an array; left out",
                          "City \"city\": questZones[0].stageID: expected a value; left out",
                          "City \"city\": fences[0].posts: expected at least one post; left out",
                          "City \"city\": spawners[0].mode: expected \"Loop\" or \"KeepAlive\"; left out",
                      }));
}

TEST_F(DamagedCityTest, NoGroundOrNoAssetIsNoCity) {
  struct Case {
    const char* path;
    const char* text;
    const char* error;
  };
  // The third case has a ground, but its centre lacks a number. That alone leaves no city, and the
  // last message is the one about the centre, not "no ground".
  for (const Case& c : {Case{"a", R"({"roads": []})", "City \"a\": no ground"},
                        Case{"b", "not json", "City \"b\": no such data asset, or not a JSON object"},
                        Case{"c", R"({"ground": {"center": [0, 0], "size": [1, 1]}})",
                             "City \"c\": ground.center: expected an array of 3 numbers; left out"}}) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so an error left from the one before cannot satisfy the check.
    log->Clear();
    EXPECT_FALSE(LoadText(c.text, c.path));
    const std::vector<std::string> logged = errors();
    ASSERT_FALSE(logged.empty());
    // Only the last message is compared, as a text that is not JSON may log others before it.
    EXPECT_EQ(logged.back(), c.error);
  }
}

TEST_F(DamagedCityTest, AMissingStartIsLoggedAndTheCityStands) {
  const std::optional<CityLayout> city = LoadText(R"({"ground": {"center": [0, 0, 0], "size": [10, 10]}})");
  // A ground alone makes a city. The exact list below also shows that absent roads, buildings and
  // props are accepted silently, while an absent start is reported.
  ASSERT_TRUE(city);
  EXPECT_FALSE(city->startPoint);
  EXPECT_EQ(errors(), std::vector<std::string>{"City \"city\": no startPoint"});
}

}  // namespace
}  // namespace tarmac::test
