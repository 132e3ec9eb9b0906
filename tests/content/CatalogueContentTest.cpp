// The default catalogues hold what the game relies on: the free-roam city first, one stage per
// mission mode, numbered levels with targets, vehicles with every track, and ids that are safe as
// settings-store keys.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/DefaultCatalogues.hpp"
#include "content/city/CityLayout.hpp"
#include "content/scenes/CityScene.hpp"
#include "data/EnumNames.hpp"
#include "data/GameConfig.hpp"
#include "data/RewardDatas.hpp"
#include "framework/SettingsKeys.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// The constructor loads the four main catalogues into optionals, and the tests walk them entry by
// entry, naming the faulty id when a check fails. A failed load leaves its optional empty, so
// tests assert the ones they need before they use them. The city layout and the mini missions are
// loaded by the tests that look at them. Where a designer tool would rewrite the data, it runs on
// a copy that is then compared with the original.
class CatalogueContentTest : public EngineTest {
 protected:
  CatalogueContentTest() {
    // Loading happens in the constructor, where ASSERT macros cannot be used, so success is judged
    // in the tests.
    stages = DefaultCatalogues::Stages();
    vehicles = DefaultCatalogues::Vehicles();
    wheels = DefaultCatalogues::Wheels();
    paints = DefaultCatalogues::Paints();
  }

  std::optional<StageDatas> stages;
  std::optional<VehicleDatas> vehicles;
  std::optional<WheelDatas> wheels;
  std::optional<PaintDatas> paints;
};

TEST_F(CatalogueContentTest, EveryCatalogueLoadsWithoutAFault) {
  EXPECT_TRUE(stages && vehicles && wheels && paints);
  // The base fixture's log is in place before this constructor loads anything, so messages from
  // the loads are in it. Comparing with an empty list, not a count, makes a failure print them.
  EXPECT_EQ(log->messages(engine::LogType::Error), std::vector<std::string>{});
  EXPECT_EQ(log->messages(engine::LogType::Warning), std::vector<std::string>{});
}

TEST_F(CatalogueContentTest, StagesStartWithTheCityAndOfferEveryMissionMode) {
  ASSERT_TRUE(stages);
  ASSERT_FALSE(stages->list.empty());
  ASSERT_FALSE(stages->list.front().levels.empty());
  // The two assertions above keep front() off an empty list.
  const StageLevel& city = stages->list.front().levels.front();
  EXPECT_EQ(city.mode, GameMode::Free);
  EXPECT_TRUE(city.isUnlocked);

  std::map<GameMode, int> stagesOfMode;
  for (const Stage& stage : stages->list) {
    ASSERT_FALSE(stage.levels.empty()) << stage.id;
    // The first level sets the mode for its stage, and the rest are held to it.
    const GameMode mode = stage.levels.front().mode;
    ++stagesOfMode[mode];
    for (const StageLevel& level : stage.levels) {
      EXPECT_EQ(level.mode, mode) << level.id << ": one mode per stage";
      // Free roam may go without missions; in the other modes a level without one could not be
      // completed by a target.
      if (mode != GameMode::Free) {
        EXPECT_FALSE(level.missions.empty()) << level.id << " has no mission";
      }
      for (std::size_t m = 0; m < level.missions.size(); ++m) {
        // A mission's index has to equal its place in the list, counted from 0 in each level.
        EXPECT_EQ(level.missions[m].index, static_cast<std::int32_t>(m)) << level.id;
        EXPECT_FALSE(level.missions[m].rewards.empty()) << level.id;
      }
    }
  }
  // A mode without a stage gets a fresh 0 from the map and fails like a mode with two.
  for (GameMode mode : {GameMode::Free, GameMode::Trial, GameMode::Megaramp, GameMode::Parking, GameMode::JumpCrash,
                        GameMode::Pvp})
    EXPECT_EQ(stagesOfMode[mode], 1) << ToString(mode);
}

TEST_F(CatalogueContentTest, LevelIndexesRunUniqueAndAscendingOverTheCatalogue) {
  ASSERT_TRUE(stages);
  // The count runs on from stage to stage and does not restart: if the first stage holds one
  // level, index 0, the second stage begins at level index 1.
  std::int32_t expected = 0;
  for (std::size_t s = 0; s < stages->list.size(); ++s) {
    EXPECT_EQ(stages->list[s].index, static_cast<std::int32_t>(s));
    for (const StageLevel& level : stages->list[s].levels) EXPECT_EQ(level.index, expected++) << level.id;
  }
  // The designer tools leave the default catalogue's descriptions and mission ids as they are (stage
  // ids they would number; ours name the stages).
  StageDatas renamed = *stages;
  // Both tools rewrite entries in place, so they work on the copy and the loaded catalogue stays
  // as the reference.
  renamed.UpdateIndex();
  renamed.UpdateIdByName();
  for (std::size_t s = 0; s < stages->list.size(); ++s) {
    for (std::size_t l = 0; l < stages->list[s].levels.size(); ++l) {
      EXPECT_EQ(renamed.list[s].levels[l].description, stages->list[s].levels[l].description);
      for (std::size_t m = 0; m < stages->list[s].levels[l].missions.size(); ++m)
        EXPECT_EQ(renamed.list[s].levels[l].missions[m].id, stages->list[s].levels[l].missions[m].id);
    }
  }
}

TEST_F(CatalogueContentTest, RacesCountPlacesAndOtherTargetsAscend) {
  ASSERT_TRUE(stages);
  for (const Stage& stage : stages->list)
    for (const StageLevel& level : stage.levels)
      for (std::size_t m = 1; m < level.missions.size(); ++m) {
        // Starting at the second mission gives each one a predecessor; a level with a single
        // mission has nothing to compare.
        const std::int32_t before = level.missions[m - 1].target, now = level.missions[m].target;
        // A race target is a finishing place, so harder means lower, as in 3, 2, 1. Elsewhere it
        // grows, as in 10, 20, 30. Equal neighbours fail either way.
        if (level.mode == GameMode::Pvp) {
          EXPECT_LT(now, before) << level.id;
        } else {
          EXPECT_GT(now, before) << level.id;
        }
      }
}

TEST_F(CatalogueContentTest, VehiclesCarryEveryTrackAndTheFirstCarIsThere) {
  ASSERT_TRUE(vehicles && wheels && paints);
  EXPECT_GE(vehicles->list.size(), 5u);
  VehicleBase* first = nullptr;
  // A default GameConfig names the first car, and that id has to be found among the vehicles.
  EXPECT_TRUE(vehicles->TryGetById(GameConfig{}.FTUE_Character(), first));
  for (std::size_t i = 0; i < vehicles->list.size(); ++i) {
    VehicleBase& v = vehicles->list[i];
    EXPECT_EQ(v.index, static_cast<std::int32_t>(i)) << v.id;
    for (UpgradeItem* track : {v.topSpeed(), v.acceleration(), v.handling(), v.nitro()}) {
      // Stops at a missing track, since the checks below read through the pointer.
      ASSERT_NE(track, nullptr) << v.id;
      EXPECT_GT(track->maxLevel, 0) << v.id << " " << track->id;
      // Equal values would sell upgrades that change nothing.
      EXPECT_GT(track->valueMax, track->valueBase) << v.id << " " << track->id;
      EXPECT_GT(track->price(), 0) << v.id << " " << track->id;
    }
    bool neighbour = false;
    // The address comparison keeps a vehicle from being its own neighbour. With stars 1, 2 and 5
    // the last one fails, as its nearest is three away; an equal star count passes.
    for (const VehicleBase& other : vehicles->list)
      neighbour = neighbour || (&other != &v && std::abs(other.star - v.star) <= 1);
    EXPECT_TRUE(neighbour) << v.id << " has no vehicle within one star";
    ASSERT_NE(v.wheel(), nullptr) << v.id;
    ASSERT_NE(v.paint(), nullptr) << v.id;
    // The vehicle's stored prefabName is looked up as an item name, so renaming a wheel or paint
    // means changing the vehicles that refer to it too.
    EXPECT_NE(wheels->FindByName(v.wheel()->prefabName), nullptr) << v.id;
    EXPECT_NE(paints->FindByName(v.paint()->prefabName), nullptr) << v.id;
  }
  EXPECT_NE(vehicles->current(), nullptr);
}

// Vehicles keep their wheel and paint by name, so names are unique; prices are the generation tool's.
TEST_F(CatalogueContentTest, WheelsAndPaintsOfferSixOrMoreUniquelyNamedItemsAtTheGeneratedPrices) {
  ASSERT_TRUE(wheels && paints);
  // The catalogue is taken by value, because ForceData below overwrites its prices and the
  // fixture's own data must stay as loaded.
  const auto check = [](auto catalogue, std::int32_t priceBase) {
    EXPECT_GE(catalogue.list.size(), 6u);
    EXPECT_EQ(catalogue.priceBase, priceBase);
    std::set<std::string> names;
    for (const auto& item : catalogue.list) EXPECT_TRUE(names.insert(item.name).second) << item.name << " twice";
    // Kept before ForceData runs; otherwise the generated prices would be compared with
    // themselves.
    const auto designed = catalogue.list;
    catalogue.ForceData();
    for (std::size_t i = 0; i < designed.size(); ++i) {
      EXPECT_EQ(designed[i].currencyType, catalogue.list[i].currencyType) << designed[i].id;
      EXPECT_EQ(designed[i].price, catalogue.list[i].price) << designed[i].id;
    }
  };
  check(*wheels, 250);
  check(*paints, 100);
}

TEST_F(CatalogueContentTest, IdsAreUniqueAndSafeAsSettingsKeys) {
  ASSERT_TRUE(stages && vehicles && wheels && paints);
  // Ids of all kinds go into one pool because they share one settings store: a wheel and a stage
  // with the same id would clash just as two wheels would.
  std::vector<std::string> ids;
  for (const Stage& stage : stages->list) {
    ids.push_back(stage.id);
    for (const StageLevel& level : stage.levels) ids.push_back(level.id);
  }
  for (const VehicleBase& v : vehicles->list) ids.push_back(v.id);
  for (const ItemBase& w : wheels->list) ids.push_back(w.id);
  for (const ItemBase& p : paints->list) ids.push_back(p.id);
  // The city's leveled challenges keep their level under their own id.
  const std::optional<CityLayout> city = CityLayout::Load(CityScene::kLayout);
  ASSERT_TRUE(city);
  for (const auto* zones : {&city->jumpRamps, &city->speedCameras})
    for (const CityLayout::Challenge& zone : *zones) ids.push_back(zone.id);

  std::set<std::string> seen;
  for (const std::string& id : ids) {
    EXPECT_FALSE(id.empty());
    // insert reports false for an id already present, so the second use is the one named.
    EXPECT_TRUE(seen.insert(id).second) << id << " is used twice";
    // An item id is itself a settings key (its trial end), so it must not be or look like another.
    EXPECT_TRUE(SettingsKeys::IsClearDesignerId(id)) << id << " is a fixed settings key or starts like a composed one";
  }
}

TEST_F(CatalogueContentTest, EveryWorldChallengeLevelPaysFromTheRewardTableAndEveryMiniMissionHasAnId) {
  const std::optional<CityLayout> city = CityLayout::Load(CityScene::kLayout);
  ASSERT_TRUE(city);
  // The exact counts also keep the loop below from passing with no zones to visit.
  EXPECT_EQ(city->jumpRamps.size(), 1u);
  EXPECT_EQ(city->speedCameras.size(), 1u);
  for (const auto* zones : {&city->jumpRamps, &city->speedCameras})
    for (const CityLayout::Challenge& zone : *zones)
      for (const CityLayout::ChallengeLevel& level : zone.levels)
        EXPECT_GT(RewardDatas::GetReward(level.rewardID).value, 0) << zone.id << ": " << level.rewardID;

  std::optional<MiniMissionDatas> missions = DefaultCatalogues::MiniMissions();
  ASSERT_TRUE(missions);
  // Both world challenges ask for a current mission by mode, so each of the two needs an entry.
  for (GameMode mode : {GameMode::JumpDistance, GameMode::SpeedCapture}) EXPECT_TRUE(missions->GetCurrentMission(mode));
  std::set<std::string> seen;
  for (const MiniMission& mission : missions->list) {
    EXPECT_FALSE(mission.id.empty()) << mission.name;
    EXPECT_TRUE(seen.insert(mission.id).second) << mission.id << " is used twice";
    EXPECT_EQ(mission.rewards.size(), 1u) << mission.id;
  }
  // Checked last, so errors logged by the layout, the reward lookups and the missions all count.
  EXPECT_EQ(log->messages(engine::LogType::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarmac::test
