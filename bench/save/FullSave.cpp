/*
 * Fills a GameData with plain loops over counters, with no randomness or clock, so the same
 * vehicle count gives the same save. Item writes the fields that stages, levels, vehicles, wheels
 * and paints share, and the loops then add what is particular to each kind. A count of zero or
 * less leaves only the vehicle list empty.
 */
#include "bench/save/FullSave.hpp"

#include <fmt/format.h>

namespace {

// The index is padded to two digits: wheel 7 becomes wheel_07, vehicle 100 becomes vehicle_100.
// Index 0 is the one selected entry of its list.
void Item(ItemData& item, const std::string& kind, int i) {
  item.id = fmt::format("{}_{:02}", kind, i);
  item.isUnlocked = true;
  item.isOwner = i % 2 == 0;
  item.isSelected = i == 0;
  item.isOwnerBy = CurrencyType::Soft;
  item.isOwnerPay = i % 3;
  item.count = 0;
}

}  // namespace

GameData FullSave(int vehicles) {
  GameData data;
  data.userData.name = "YOU";
  data.userData.totalWin = 140;
  data.userData.set_totalPlay(310);
  for (int s = 0; s < 6; ++s) {
    StageData& stage = data.stageDatas.emplace_back();
    Item(stage, "stage", s);
    for (int l = 0; l < 10; ++l) {
      StageLevelData& level = stage.saveLevels.emplace_back();
      Item(level, fmt::format("stage_{:02}_level", s), l);
      level.bestRecord = 42.5f + static_cast<float>(l);
      level.totalPlay = 3 + l;
      // Wins stay below plays: level 9 gets 12 plays and 5 wins.
      level.totalWin = 1 + l / 2;
    }
  }
  static const char* const kTracks[] = {"speed", "acceleration", "handling", "nitro"};
  static const char* const kSpecials[] = {"wheel", "paint", "glass"};
  for (int v = 0; v < vehicles; ++v) {
    VehicleData& vehicle = data.vehicleDatas.emplace_back();
    Item(vehicle, "vehicle", v);
    vehicle.star = 2 + v % 4;
    vehicle._rank = "B";
    for (const char* track : kTracks) {
      UpgradeItem& upgrade = vehicle._upgradeList.emplace_back();
      upgrade.name = track;
      upgrade.id = track;
      upgrade._currentLevel = v % 10;
      upgrade.valueBase = 190.0f + static_cast<float>(v);
    }
    for (const char* special : kSpecials) {
      SpecialItem& item = vehicle._specialList.emplace_back();
      // Wraps at 20 to stay within the wheel and paint ids made below: vehicle 23 gets wheel_03
      // and paint_03.
      item.id = fmt::format("{}_{:02}", special, v % 20);
      item.prefabName = fmt::format("{}_prefab_{:02}", special, v % 20);
    }
  }
  for (int i = 0; i < 20; ++i) {
    Item(data.wheelDatas.emplace_back(), "wheel", i);
    Item(data.paintDatas.emplace_back(), "paint", i);
  }
  for (int i = 0; i < 12; ++i) {
    MiniMission& mission = data.miniMissionDatas.emplace_back();
    mission.id = fmt::format("mini_{:02}", i);
    mission.name = fmt::format("Mini mission {}", i);
    mission.mode = static_cast<GameMode>(i % 13);
    mission.target = 100.0f * static_cast<float>(i + 1);
    mission.totalCompleted = i % 4;
    mission.rewards.push_back(MissionReward{MissionRewardType::LevelPoint, 5});
  }
  return data;
}
