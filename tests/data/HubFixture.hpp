#pragma once
// A fresh world for data hub tests: the services fixture (with its analytics stand-in and a ready
// gateway), the game's layers wired as the first scene wires them (the save files live in the
// test's data folder), and small catalogue templates:
//   stages "city" (levels "city_1", "city_2") and "desert" (level "desert_1"),
//   vehicles "car_a" and "car_b", wheels "wheel_a"/"wheel_b", paints "paint_a"/"paint_b",
//   mini missions "jump" and "drift".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameWiring.hpp"
#include "data/DataManager.hpp"
#include "data/FileData.hpp"
#include "data/GameData.hpp"
#include "data/MiniMissionDatas.hpp"
#include "data/PaintDatas.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/device/Application.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {

class HubTest : public ServicesTest {
 public:
  static constexpr int kBuild = 8;

  // The save file as the hub names it.
  static std::string SaveName() { return engine::Application::identifier(); }
  static std::filesystem::path SavePath() { return FileData::PathOf(SaveName()); }
  static void WriteSave(const GameData& data) { FileData::Save(SaveName(), data); }
  static std::optional<GameData> ReadSave() { return FileData::Load<GameData>(SaveName()); }

 protected:
  HubTest() { WireGame(); }
  void SetUp() override { ReadyGateway(); }

  static GameStateManager* CreateMachine() {
    return engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  }

  // A hub with the test templates; it loads when it starts (the next frame) unless told not to.
  static DataManager* CreateHub(bool loadOnStart = true) {
    DataManager* hub = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    hub->loadOnStart = loadOnStart;
    hub->bundleVersion = kBuild;
    hub->stageDatas = Stages({{"city", {"city_1", "city_2"}}, {"desert", {"desert_1"}}});
    hub->vehicleDatas = std::make_shared<VehicleDatas>(Items<VehicleDatas>({"car_a", "car_b"}));
    hub->wheelDatas = std::make_shared<WheelDatas>(Items<WheelDatas>({"wheel_a", "wheel_b"}));
    hub->painDatas = std::make_shared<PaintDatas>(Items<PaintDatas>({"paint_a", "paint_b"}));
    hub->miniMissionDatas = std::make_shared<MiniMissionDatas>();
    for (const char* id : {"jump", "drift"}) hub->miniMissionDatas->list.emplace_back().id = id;
    return hub;
  }

  // The machine and a hub that has loaded.
  DataManager* LoadedHub() {
    CreateMachine();
    DataManager* hub = CreateHub();
    Step();
    EXPECT_TRUE(DataManager::IsLoaded());
    return hub;
  }

  struct StageSpec {
    std::string id;
    std::vector<std::string> levels;
  };
  static std::shared_ptr<StageDatas> Stages(const std::vector<StageSpec>& specs) {
    auto stages = std::make_shared<StageDatas>();
    int index = 0;
    for (const StageSpec& spec : specs) {
      Stage& stage = stages->list.emplace_back();
      stage.id = spec.id;
      stage.name = "STAGE " + spec.id;
      for (const std::string& id : spec.levels) {
        StageLevel& level = stage.levels.emplace_back();
        level.id = id;
        level.name = "LEVEL " + id;
        level.index = index++;
      }
    }
    return stages;
  }

  template <class C>
  static C Items(const std::vector<std::string>& ids) {
    C catalogue;
    for (const std::string& id : ids) {
      auto& item = catalogue.list.emplace_back();
      item.id = id;
      item.name = "Item " + id;
    }
    return catalogue;
  }

  // A stored profile of a player who has played on build `version`.
  static GameData PlayedSave(int version) {
    GameData data;
    data.userData.set_versionCurrent(version);
    data.userData.set_isNew(true);
    data.userData.set_isFirstTime(false);
    data.userData.set_totalPlay(12);
    data.userData.totalWin = 4;
    data.userData.totalComplete = 9;
    data.userData.set_totalSoftCurrency(345);
    data.userData.name = "Rider";
    VehicleData& car = data.vehicleDatas.emplace_back();
    car.id = "car_b";
    car.isOwner = true;
    car.isUnlocked = true;
    car.isSelected = true;
    return data;
  }
};

}  // namespace tarmac::test
