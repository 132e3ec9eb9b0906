#pragma once
// The default game's catalogue templates: the JSON data assets under Datas/ and their loaders. The
// data hub copies what these return. Wheels and paints are plain item catalogues for now.
#include <optional>

#include "data/ItemBase.hpp"
#include "data/ItemDatas.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"

class DefaultCatalogues {
 public:
  static constexpr const char* kStageDatas = "Datas/StageDatas";
  static constexpr const char* kVehicleDatas = "Datas/VehicleDatas";
  static constexpr const char* kWheelDatas = "Datas/WheelDatas";
  static constexpr const char* kPaintDatas = "Datas/PaintDatas";

  // None (logged) when the asset is missing or damaged.
  static std::optional<StageDatas> Stages();
  static std::optional<VehicleDatas> Vehicles();
  static std::optional<ItemDatas<ItemBase>> Wheels();
  static std::optional<ItemDatas<ItemBase>> Paints();
};
