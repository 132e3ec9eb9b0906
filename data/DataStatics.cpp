/*
 * Clears the data layer's static state one class at a time and finally resets the folder FileData
 * works in.
 */
#include "data/DataStatics.hpp"

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/DataManagerBase.hpp"
#include "data/FileData.hpp"
#include "data/ItemBase.hpp"
#include "data/ItemDatas.hpp"
#include "data/PaintBase.hpp"
#include "data/StageDatas.hpp"
#include "data/UserDataBase.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WalletService.hpp"
#include "data/WheelBase.hpp"

void ResetDataStatics() {
  UserDataBase::ResetStatics();
  WalletService::ResetStatics();
  CurrencyManager::ResetStatics();
  // Each instantiation of a class template has its own static members, so every item type needs a
  // separate call; a new one must be added here.
  ItemDatas<ItemData>::ResetStatics();
  ItemDatas<ItemBase>::ResetStatics();
  ItemDatas<Stage>::ResetStatics();
  ItemDatas<VehicleBase>::ResetStatics();
  ItemDatas<WheelBase>::ResetStatics();
  ItemDatas<PaintBase>::ResetStatics();
  VehicleBase::ResetStatics();
  DataManager::ResetStatics();
  DataManagerBase::ResetStatics();
  FileData::SetPersistentDataPath({});
}
