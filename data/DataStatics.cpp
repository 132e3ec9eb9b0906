#include "data/DataStatics.hpp"

#include "data/CurrencyManager.hpp"
#include "data/UserDataBase.hpp"
#include "data/WalletService.hpp"

void ResetDataStatics() {
  UserDataBase::ResetStatics();
  WalletService::ResetStatics();
  CurrencyManager::ResetStatics();
}
