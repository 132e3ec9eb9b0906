/*
 * Loads each catalogue from its own JSON asset and hands an empty result on to the caller, who
 * must test it before use.
 */
#include "content/DefaultCatalogues.hpp"

#include "data/CatalogueJson.hpp"

std::optional<StageDatas> DefaultCatalogues::Stages() { return CatalogueJson::Load<StageDatas>(kStageDatas); }

std::optional<VehicleDatas> DefaultCatalogues::Vehicles() { return CatalogueJson::Load<VehicleDatas>(kVehicleDatas); }

std::optional<WheelDatas> DefaultCatalogues::Wheels() { return CatalogueJson::Load<WheelDatas>(kWheelDatas); }

std::optional<PaintDatas> DefaultCatalogues::Paints() { return CatalogueJson::Load<PaintDatas>(kPaintDatas); }

std::optional<MiniMissionDatas> DefaultCatalogues::MiniMissions() {
  std::optional<MiniMissionDatas> missions = CatalogueJson::Load<MiniMissionDatas>(kMiniMissionDatas);
  // Runs only on a catalogue that loaded; an empty one is returned as it is.
  if (missions) missions->OnValidate();
  return missions;
}
