#include "data/DataStatics.hpp"

#include "data/ItemBase.hpp"
#include "data/ItemDatas.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"

void ResetDataStatics() {
  ItemDatas<ItemData>::ResetStatics();
  ItemDatas<ItemBase>::ResetStatics();
  ItemDatas<Stage>::ResetStatics();
  ItemDatas<VehicleBase>::ResetStatics();
  VehicleBase::ResetStatics();
}
