#include "content/DefaultCatalogues.hpp"

#include "data/CatalogueJson.hpp"

std::optional<StageDatas> DefaultCatalogues::Stages() { return CatalogueJson::Load<StageDatas>(kStageDatas); }

std::optional<VehicleDatas> DefaultCatalogues::Vehicles() { return CatalogueJson::Load<VehicleDatas>(kVehicleDatas); }

std::optional<ItemDatas<ItemBase>> DefaultCatalogues::Wheels() {
  return CatalogueJson::Load<ItemDatas<ItemBase>>(kWheelDatas);
}

std::optional<ItemDatas<ItemBase>> DefaultCatalogues::Paints() {
  return CatalogueJson::Load<ItemDatas<ItemBase>>(kPaintDatas);
}
