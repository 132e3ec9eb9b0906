// The default level set holds what playing it through needs: the first stage is free roam, bound to
// no quest zone, and its map is the city's level map; every other stage is offered by exactly one
// zone of the city, has a banner and plays only modes that produce a result; the catalogues have
// enough vehicles, wheels and paints for the first-vehicle choice and for race opponents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/DefaultCatalogues.hpp"
#include "content/DefaultContent.hpp"
#include "content/city/CityLayout.hpp"
#include "content/scenes/CityScene.hpp"
#include "data/EnumNames.hpp"
#include "data/GameConfig.hpp"
#include "data/MapDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/LevelMap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// The modes whose missions end in a result; any other would leave a mission running for ever.
constexpr GameMode kEvaluatedModes[] = {GameMode::Trial, GameMode::Megaramp, GameMode::Parking, GameMode::JumpCrash,
                                        GameMode::Pvp};
constexpr float kResetHeight = 1.5f;  // m: the reset points a teleport may choose lie below it

bool Solo(GameMode mode) { return mode != GameMode::Pvp; }

class DefaultSetTest : public EngineTest {
 protected:
  DefaultSetTest() {
    RegisterDefaultContent();
    stages = DefaultCatalogues::Stages();
    vehicles = DefaultCatalogues::Vehicles();
    wheels = DefaultCatalogues::Wheels();
    paints = DefaultCatalogues::Paints();
    city = CityLayout::Load(CityScene::kLayout);
  }

  // The map template of a level, built; none when the level has none.
  static LevelMap* MapOf(const std::string& levelId) {
    const engine::Prefab* map = engine::Resources::Load<engine::Prefab>(levelId);
    engine::GameObject* built = map ? map->Instantiate() : nullptr;
    return built ? built->GetComponent<LevelMap>() : nullptr;
  }

  int ZonesOf(const std::string& stageId) const {
    return static_cast<int>(std::count_if(city->questZones.begin(), city->questZones.end(),
                                          [&](const CityLayout::QuestZone& z) { return z.stageID == stageId; }));
  }

  std::optional<StageDatas> stages;
  std::optional<VehicleDatas> vehicles;
  std::optional<WheelDatas> wheels;
  std::optional<PaintDatas> paints;
  std::optional<CityLayout> city;
};

TEST_F(DefaultSetTest, TheFirstStageIsFreeRoamOnTheCitysLevelMapAndNoZoneOffersIt) {
  ASSERT_TRUE(stages && city);
  const Stage& free = stages->list.front();
  ASSERT_FALSE(free.levels.empty());
  const StageLevel& roam = free.levels.front();
  EXPECT_EQ(roam.mode, GameMode::Free);
  EXPECT_EQ(roam.id, CityScene::kFreeRoamLevel);
  EXPECT_EQ(ZonesOf(free.id), 0) << "a mission on the free-roam level would have no mission map";

  LevelMap* map = MapOf(roam.id);
  ASSERT_TRUE(map) << "the free-roam level's template has a LevelMap root";
  ASSERT_EQ(map->startPositions.size(), 1u);
  ASSERT_GE(map->resetPoints.size(), 3u);
  EXPECT_LT(std::fabs(map->resetPoints.front()->position().y - city->ground.center.y), 0.5f)
      << "the first reset point is taken whatever its height, so it is on the ground";
  for (const auto& point : map->resetPoints) EXPECT_LT(point->position().y, kResetHeight);
}

TEST_F(DefaultSetTest, EveryMissionStageHasOneZoneABannerAndAModeWithAResult) {
  ASSERT_TRUE(stages && city);
  for (std::size_t s = 1; s < stages->list.size(); ++s) {
    const Stage& stage = stages->list[s];
    SCOPED_TRACE(stage.id);
    EXPECT_EQ(ZonesOf(stage.id), 1) << "offered by exactly one quest zone";
    EXPECT_FALSE(stage.description.empty()) << "the preparation banner and the result title";
    for (const StageLevel& level : stage.levels) {
      EXPECT_NE(std::find(std::begin(kEvaluatedModes), std::end(kEvaluatedModes), level.mode), std::end(kEvaluatedModes))
          << level.id << ": " << ToString(level.mode) << " never ends in a result";
      EXPECT_FALSE(level.missions.empty()) << level.id;
      if (level.mode == GameMode::JumpCrash) {
        EXPECT_EQ(level.missions.size(), 3u) << level.id << ": ranks 0 to 2";
      }
      // Mission maps come with the missions; the ones there are must suit their mode.
      if (LevelMap* map = MapOf(level.id)) {
        const std::size_t starts = map->startPositions.size();
        if (Solo(level.mode))
          EXPECT_EQ(starts, 1u) << level.id << ": every further start point spawns an opponent";
        else
          EXPECT_TRUE(starts >= 2 && starts <= 6) << level.id << " has " << starts << " start points";
      }
    }
  }
  for (const CityLayout::QuestZone& zone : city->questZones) {
    const bool known = std::any_of(stages->list.begin(), stages->list.end(),
                                   [&](const Stage& stage) { return stage.id == zone.stageID; });
    EXPECT_TRUE(known) << "a zone offers the missing stage " << zone.stageID;
    EXPECT_FLOAT_EQ(zone.timeAccept, 5.0f) << zone.stageID;
  }
}

TEST_F(DefaultSetTest, TheFirstPlayNeedsNoChoiceAndStartsNoMissingLevel) {
  ASSERT_TRUE(stages);
  const GameConfig config;
  EXPECT_FALSE(config.FTUE_CharacterSelect()) << "a headless run needs no first-vehicle choice";
  if (!config.FTUE_Level().empty()) {
    bool found = false;
    for (std::size_t s = 1; s < stages->list.size(); ++s)
      for (const StageLevel& level : stages->list[s].levels) found = found || level.id == config.FTUE_Level();
    EXPECT_TRUE(found) << config.FTUE_Level() << " is no mission level";
  }
}

TEST_F(DefaultSetTest, TheCataloguesFillTheFirstVehicleChoiceAndAGridOfOpponents) {
  ASSERT_TRUE(vehicles && wheels && paints);
  EXPECT_GE(vehicles->list.size(), 3u) << "the first-vehicle choice offers three";
  VehicleBase* first = nullptr;
  EXPECT_TRUE(vehicles->TryGetById(GameConfig{}.FTUE_Character(), first));
  for (const VehicleBase& v : vehicles->list) {
    // A repair costs a share of a cash price; other prices are converted at the ad reward first.
    if (v.currencyType == CurrencyType::Soft) {
      EXPECT_GT(v.price, 100) << v.id;
    }
    EXPECT_NE(engine::Resources::Load<engine::Prefab>(v.resoucePath + "/" + v.id), nullptr) << v.id << " has no car";
  }
  // Opponents take wheels and paints other than the player's: five of each must remain.
  EXPECT_GE(wheels->list.size(), 6u);
  EXPECT_GE(paints->list.size(), 6u);
}

TEST_F(DefaultSetTest, TheMapListsNameTheFreeRoamMapAndEveryMissionLevel) {
  const std::vector<MapDatas::Map>* free = MapDatas::GetListMap(MapDatas::Mode::Free);
  const std::vector<MapDatas::Map>* career = MapDatas::GetListMap(MapDatas::Mode::Career);
  ASSERT_TRUE(free && career);
  ASSERT_EQ(free->size(), 1u);
  EXPECT_EQ(free->front().id, CityScene::kFreeRoamLevel);
  EXPECT_TRUE(free->front().prefab);
  std::vector<std::string> missions;
  for (const Stage& stage : stages->list)
    for (const StageLevel& level : stage.levels)
      if (level.mode != GameMode::Free) missions.push_back(level.id);
  std::vector<std::string> listed;
  for (const MapDatas::Map& map : *career) listed.push_back(map.id);
  EXPECT_EQ(listed, missions);
}

}  // namespace
}  // namespace tarmac::test
