// The default missions' maps: every mission level has a template whose root is a QuestMap, fit for
// its mode, lying on the city's ground and clear of its buildings; and the map format logs what does
// not read and builds the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/DefaultCatalogues.hpp"
#include "content/DefaultContent.hpp"
#include "content/city/CityLayout.hpp"
#include "content/maps/MissionMap.hpp"
#include "content/scenes/CityScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/QuestMap.hpp"
#include "gameplay/level/ColliderInsideChecker.hpp"
#include "gameplay/level/GameCompleteZone.hpp"
#include "gameplay/level/GameOverZone.hpp"
#include "gameplay/level/JumpResultTrigger.hpp"
#include "gameplay/level/QuestTargetPointCollect.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

// Both tables are loaded in the constructor, where an ASSERT cannot end the test, so they stay
// optional. A test asserts them before use, as ExpectInTheOpen dereferences the city unchecked.
class MissionMapsTest : public EngineTest {
 protected:
  MissionMapsTest() {
    RegisterDefaultContent();
    stages = DefaultCatalogues::Stages();
    city = CityLayout::Load(CityScene::kLayout);
  }

  // Null stands for three cases: no template, nothing built, or a root without a QuestMap. The
  // component is looked up on the root alone, so a QuestMap on a child does not count. Each call
  // that finds a template builds another instance.
  static QuestMap* MapOf(const std::string& levelId) {
    const engine::Prefab* map = engine::Resources::Load<engine::Prefab>(levelId);
    engine::GameObject* built = map ? map->Instantiate() : nullptr;
    return built ? built->GetComponent<QuestMap>() : nullptr;
  }

  // On the city's ground and outside every building's footprint.
  void ExpectInTheOpen(Vector3 at, const std::string& what) const {
    // The ground's size has two components, so its y is the depth along z, while its centre is a
    // point in space with a z of its own.
    const Vector3 c = city->ground.center;
    EXPECT_LE(std::abs(at.x - c.x), city->ground.size.x * 0.5f) << what << " is off the ground";
    EXPECT_LE(std::abs(at.z - c.z), city->ground.size.y * 0.5f) << what << " is off the ground";
    for (const CityLayout::Building& b : city->buildings) {
      // A building's centre is given on the plan, its y being world z, but its size has three
      // components. With centre (10, 20) and size (8, 5, 6) the footprint runs from x 6 to 14 and
      // z 17 to 23. The comparison is strict, so a point exactly on a wall counts as outside.
      const bool inside = std::abs(at.x - b.center.x) < b.size.x * 0.5f && std::abs(at.z - b.center.y) < b.size.z * 0.5f;
      EXPECT_FALSE(inside) << what << " stands inside a building";
    }
  }

  std::optional<StageDatas> stages;
  std::optional<CityLayout> city;
};

template <class T>
std::vector<T*> All(const QuestMap& map) {
  return map.GetComponentsInChildren<T>(true);
}

// What a mission of each solo mode needs beyond its start and route to end in a result.
void ExpectModeObjects(const QuestMap& map, GameMode mode) {
  // Trial and Pvp reach the default on purpose: what they need is checked by
  // ExpectChainedCheckpoints. A failed ASSERT in here leaves only this helper, and the caller goes
  // on with the same map.
  switch (mode) {
    case GameMode::Megaramp: {
      const std::vector<GameCompleteZone*> pads = All<GameCompleteZone>(map);
      ASSERT_FALSE(pads.empty()) << "a landing pad";
      for (const GameCompleteZone* pad : pads) {
        EXPECT_TRUE(pad->useContactExit) << "bouncing off the pad cancels";
        EXPECT_EQ(pad->contactTarget, ContactObject::ContactTarget::Player);
      }
      EXPECT_FALSE(All<GameOverZone>(map).empty()) << "a fall is a failure";
      break;
    }
    case GameMode::Parking:
      for (const ColliderInsideChecker* bay : All<ColliderInsideChecker>(map)) {
        const float yaw = bay->transform()->eulerAngles().y;
        // The remainder is the signed distance to the nearest multiple of 90, so a yaw just short
        // of a full turn passes: 359.995 gives -0.005, where fmod would give 89.995. A yaw of 45
        // gives 45 and fails.
        EXPECT_NEAR(std::remainder(yaw, 90.0f), 0.0f, 0.01f) << "bays are tested as world-aligned boxes";
      }
      // Needed beside the loop, which passes without a single check when the map has no bay.
      EXPECT_EQ(All<ColliderInsideChecker>(map).size(), 1u) << "one bay";
      break;
    case GameMode::JumpCrash: {
      const std::vector<QuestTargetPointCollect*> points = All<QuestTargetPointCollect>(map);
      EXPECT_EQ(points.size(), 3u) << "one point per mission";
      for (const QuestTargetPointCollect* point : points) EXPECT_EQ(point->questType, GameMode::JumpCrash);
      // Asserted, not expected, because the next line takes the front of this list.
      ASSERT_EQ(All<JumpResultTrigger>(map).size(), 1u) << "the landing";
      EXPECT_NE(All<JumpResultTrigger>(map).front()->GetComponent<ContactObject>(), nullptr) << "the landing's contact";
      break;
    }
    default:
      break;
  }
}

// The gates count in list order: index = place, every gate knows the count, each leads to the next
// and the last to none (or, closing a loop, to the first). A route runs through them.
void ExpectChainedCheckpoints(const QuestMap& map, bool loop) {
  const CheckpointList* list = map.checkpointList.get();
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->checkpoints.empty());
  const int total = static_cast<int>(list->checkpoints.size());
  for (int i = 0; i < total; ++i) {
    const Checkpoint* gate = list->checkpoints[i].get();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->index, i);
    EXPECT_EQ(gate->total, total);
    // With three gates, 0 leads to 1 and 1 to 2; gate 2 leads to none in a trial and back to 0 in
    // a loop.
    const Checkpoint* expected = i + 1 < total ? list->checkpoints[i + 1].get() : (loop ? list->checkpoints[0].get() : nullptr);
    EXPECT_EQ(gate->next.get(), expected) << "gate " << i;
    const engine::Collider* volume = gate->GetComponent<engine::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    const ContactObject* contact = gate->GetComponent<ContactObject>();
    ASSERT_NE(contact, nullptr) << "the gate's contact collects it";
    // Exactly one handler: with none the contact would go unanswered, with two it would be
    // answered twice.
    EXPECT_EQ(contact->onContact.Count(), 1u);
    // Computer cars count their laps in a race only through gates that take every car.
    EXPECT_EQ(contact->contactTarget, loop ? ContactObject::ContactTarget::All : ContactObject::ContactTarget::Player);
  }
  // Holds for a loop too, where the last gate does have a next one, so the end of the list cannot
  // be told from `next` alone.
  EXPECT_TRUE(list->checkpoints.back()->isEnd());
  EXPECT_TRUE(map.highlightPoint) << "the marker on the next gate";
  ASSERT_TRUE(map.WayPoint) << "laps count only along a route";
  EXPECT_TRUE(map.WayPoint->hasRoute());
}

TEST_F(MissionMapsTest, EveryMissionLevelHasAQuestMapFitForItsModeOnTheCitysGround) {
  ASSERT_TRUE(stages && city);
  // Starts at 1 because the first stage is free roam, which has no mission map.
  for (std::size_t s = 1; s < stages->list.size(); ++s)
    for (const StageLevel& level : stages->list[s].levels) {
      SCOPED_TRACE(level.id);
      // Only a Pvp level may lack its template; for the other modes a missing one fails the
      // assertion below.
      if (level.mode == GameMode::Pvp && !engine::Resources::Load<engine::Prefab>(level.id)) continue;
      QuestMap* map = MapOf(level.id);
      ASSERT_NE(map, nullptr) << "no template, or its root is no QuestMap";
      EXPECT_EQ(map->gameObject()->name(), level.id);
      if (level.mode != GameMode::Pvp) {
        EXPECT_EQ(map->startPositions.size(), 1u) << "every further start point spawns an opponent";
      }
      for (const auto& start : map->startPositions) ExpectInTheOpen(start->position(), "a start point");
      // A Pvp route is a circuit, so its last gate has to lead back to the first; a trial ends at
      // its last gate.
      if (level.mode == GameMode::Trial || level.mode == GameMode::Pvp)
        ExpectChainedCheckpoints(*map, level.mode == GameMode::Pvp);
      ExpectModeObjects(*map, level.mode);
      // Takes in gates and triggers as well as solid parts. What is tested is the position of each
      // part's transform, not its extent.
      for (const engine::Collider* part : All<engine::Collider>(*map)) ExpectInTheOpen(part->transform()->position(), part->name());
      // The route is optional here; for Trial and Pvp ExpectChainedCheckpoints has already
      // required one.
      if (const WayPointContainer* route = map->WayPoint.get())
        for (const auto& point : route->points) ExpectInTheOpen(point->position(), "a route point");
    }
  // The loader logs an error for an entry it leaves out and still builds the map, so a faulty
  // entry that the checks above do not notice shows up here.
  EXPECT_TRUE(log->messages(engine::LogType::Error).empty());
}

TEST_F(MissionMapsTest, QuestMapInitShowsTheFirstGateAndPutsTheMarkerOnIt) {
  QuestMap* map = MapOf("trial_01");
  ASSERT_NE(map, nullptr);
  map->Init();
  const CheckpointList& list = *map->checkpointList;
  // Right after Init this already holds the first gate, though none has been passed.
  EXPECT_EQ(map->lastCheckPoint(), list.checkpoints.front().get());
  EXPECT_EQ(map->highlightPoint->position(), list.checkpoints.front()->transform()->position());
  ASSERT_FALSE(list.checkpoints.front()->meshs.empty());
  // The first gate shows and the last stays hidden, which needs a map of two gates or more: with
  // one, both lines would look at the same mesh.
  EXPECT_TRUE(list.checkpoints.front()->meshs.front()->enabled());
  EXPECT_FALSE(list.checkpoints.back()->meshs.front()->enabled());
}

// ---- a damaged map ----

class DamagedMissionMapTest : public EngineTest {
 protected:
  // Writes the text as the level's asset under a temporary content root, then builds from it. The
  // stream is a temporary, closed at the end of its statement, so the file is complete before
  // Build reads it. The root stays changed for the rest of the test.
  engine::GameObject* BuildText(const std::string& level, const std::string& text) {
    engine::Resources::SetContentRoot(dataDir.path());
    std::filesystem::create_directories(dataDir.path() / "maps");
    std::ofstream(dataDir.path() / "maps" / (level + ".json")) << text;
    return MissionMap::Build(level, nullptr);
  }
  std::vector<std::string> errors() const { return log->messages(engine::LogType::Error); }
};

TEST_F(DamagedMissionMapTest, AFaultyEntryIsLoggedAndLeftOutAndTheRestStands) {
  // Four faults among sound entries: a start point without a position, a route of one point, an
  // unknown kind, and a box with a height of 0. One start point, both gates and the ramp remain.
  engine::GameObject* built = BuildText("m", R"({
    "startPositions": [{"position": [0, 0.3, 0]}, {"yaw": 90}],
    "route": {"points": [[0, 0, 0]]},
    "checkpoints": {"gates": [{"position": [0, 0, 10]}, {"position": [0, 0, 20]}]},
    "objects": [{"kind": "ramp", "position": [0, 0, 30], "length": 10, "width": 6, "height": 2},
                {"kind": "spaceship", "position": [0, 0, 0]},
                {"kind": "box", "position": [5, 0, 5], "size": [1, 0, 1]}]
  })");
  ASSERT_NE(built, nullptr);
  const QuestMap* map = built->GetComponent<QuestMap>();
  EXPECT_EQ(map->startPositions.size(), 1u);
  // A route that is too short is dropped whole, not kept with its single point.
  EXPECT_FALSE(map->WayPoint);
  ASSERT_TRUE(map->checkpointList);
  EXPECT_EQ(map->checkpointList->checkpoints.size(), 2u);
  // Comparing the whole list also proves that the sound entries log nothing. Indices count from 0
  // in the source's own lists: the box is still objects[2] although objects[1] was left out.
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "Mission map \"maps/m\": startPositions[1].position: expected a value; left out",
                          "Mission map \"maps/m\": route.points: expected 2 points or more; left out",
                          "Mission map \"maps/m\": objects[1].kind: expected a known kind of object; left out",
                          "Mission map \"maps/m\": objects[2].size: expected 3 lengths above 0; left out",
                      }));
}

TEST_F(DamagedMissionMapTest, AMissingOrBrokenAssetIsNoMap) {
  EXPECT_EQ(BuildText("n", "not json"), nullptr);
  EXPECT_EQ(errors().back(), "Mission map \"maps/n\": no such data asset, or not a JSON object");
  // The content root is still the temporary directory from the call above, which holds no such
  // file.
  EXPECT_EQ(MissionMap::Build("absent", nullptr), nullptr);
}

}  // namespace
}  // namespace tarmac::test
