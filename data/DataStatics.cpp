#include "data/DataStatics.hpp"

#include "data/CurrencyManager.hpp"
#include "data/ItemBase.hpp"
#include "data/ItemDatas.hpp"
#include "data/StageDatas.hpp"
#include "data/UserDataBase.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WalletService.hpp"

void ResetDataStatics() {
  UserDataBase::ResetStatics();
  WalletService::ResetStatics();
  CurrencyManager::ResetStatics();
  ItemDatas<ItemData>::ResetStatics();
  ItemDatas<ItemBase>::ResetStatics();
  ItemDatas<Stage>::ResetStatics();
  ItemDatas<VehicleBase>::ResetStatics();
  VehicleBase::ResetStatics();
}
