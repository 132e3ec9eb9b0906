#pragma once
// The default game's catalogue templates: the JSON data assets under Datas/ and their loaders. The
// data hub copies what these return.
#include <optional>

#include "data/MiniMissionDatas.hpp"
#include "data/PaintDatas.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"

class DefaultCatalogues {
 public:
  static constexpr const char* kStageDatas = "Datas/StageDatas";
  static constexpr const char* kVehicleDatas = "Datas/VehicleDatas";
  static constexpr const char* kWheelDatas = "Datas/WheelDatas";
  static constexpr const char* kPaintDatas = "Datas/PaintDatas";
  static constexpr const char* kMiniMissionDatas = "Datas/MiniMissionDatas";

  // None (logged) when the asset is missing or damaged.
  static std::optional<StageDatas> Stages();
  static std::optional<VehicleDatas> Vehicles();
  static std::optional<WheelDatas> Wheels();
  static std::optional<PaintDatas> Paints();
  // Ids follow the names.
  static std::optional<MiniMissionDatas> MiniMissions();
};
