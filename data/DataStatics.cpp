#include "data/DataStatics.hpp"

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/DataManagerBase.hpp"
#include "data/FileData.hpp"
#include "data/UserDataBase.hpp"
#include "data/WalletService.hpp"

void ResetDataStatics() {
  UserDataBase::ResetStatics();
  WalletService::ResetStatics();
  CurrencyManager::ResetStatics();
  DataManager::ResetStatics();
  DataManagerBase::ResetStatics();
  FileData::SetPersistentDataPath({});
}
