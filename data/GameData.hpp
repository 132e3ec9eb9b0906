#pragma once
// The save root: the configuration, the profile and the catalogues' save lists. A new root holds a
// default configuration, a default profile named "YOU" and five empty lists.
#include <vector>

#include "data/GameConfig.hpp"
#include "data/ItemData.hpp"
#include "data/MiniMission.hpp"
#include "data/StageData.hpp"
#include "data/UserData.hpp"
#include "data/VehicleData.hpp"

class GameData {
 public:
  GameData() { userData.name = "YOU"; }

  // A new root with the same seven members. Members are held by value, so the copy's configuration
  // and profile are objects of their own: changing them never changes the root it was copied from.
  GameData Clone() const { return *this; }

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
