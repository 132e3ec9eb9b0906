#pragma once
// The save root: the configuration, the profile and the catalogues' save lists. Plain stored data.
#include <vector>

#include "data/GameConfig.hpp"
#include "data/ItemData.hpp"
#include "data/MiniMission.hpp"
#include "data/StageData.hpp"
#include "data/UserData.hpp"
#include "data/VehicleData.hpp"

class GameData {
 public:
  GameConfig gameConfig;
  UserData userData;
  std::vector<StageData> stageDatas;
  std::vector<VehicleData> vehicleDatas;
  std::vector<ItemData> wheelDatas;
  std::vector<ItemData> paintDatas;
  std::vector<MiniMission> miniMissionDatas;

  static constexpr SaveClass kSaveClass{"GameData", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("gameConfig", self.gameConfig);
    v("userData", self.userData);
    v.List("stageDatas", self.stageDatas);
    v.List("vehicleDatas", self.vehicleDatas);
    v.List("wheelDatas", self.wheelDatas);
    v.List("paintDatas", self.paintDatas);
    v.List("miniMissionDatas", self.miniMissionDatas);
  }
};
