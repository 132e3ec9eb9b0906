#pragma once
// The framework's part of the player profile: balances, counters, flags and service identifiers.
// Plain stored data. Within UserData's record its four public members come first (then
// PlayerDataBase's), and its private members last, each under "UserDataBase+" and its name.
#include <cstdint>
#include <string>

#include "data/PlayerDataBase.hpp"

class UserDataBase : public PlayerDataBase {
 public:
  bool _isNew = false;
  bool _isRemovedAds = false;
  bool _isVip = false;
  std::int32_t _totalSoftCurrency = 0;
  std::int32_t _totalSoftEarn = 0;
  std::int32_t _totalSoftSpend = 0;
  std::int32_t _totalHardCurrency = 0;
  std::int32_t _totalHardEarn = 0;
  std::int32_t _totalHardSpend = 0;
  std::int32_t _versionInstall = 0;
  std::int32_t _versionCurrent = 0;
  std::int32_t _session = 0;
  std::int64_t _totalPlay = 0;
  std::int64_t _totalTimePlay = 0;
  std::int64_t _adInterstitial = 0;
  std::int64_t _adRewarded = 0;
  std::int64_t _adBanner = 0;
  std::string _abTesting;
  std::string user_id;
  std::string advertising_id;
  std::string appsflyer_id;
  std::string ironSource_id;

  static void SaveInheritedMembers(auto& self, auto& v) {
    v("_isRemovedAds", self._isRemovedAds);
    v("_isVip", self._isVip);
    v("_totalSoftCurrency", self._totalSoftCurrency);
    v("_adBanner", self._adBanner);
    PlayerDataBase::SaveMembers(self, v);
  }
  static void SavePrivateMembers(auto& self, auto& v) {
    v("UserDataBase+_isNew", self._isNew);
    v("UserDataBase+_totalSoftEarn", self._totalSoftEarn);
    v("UserDataBase+_totalSoftSpend", self._totalSoftSpend);
    v("UserDataBase+_totalHardCurrency", self._totalHardCurrency);
    v("UserDataBase+_totalHardEarn", self._totalHardEarn);
    v("UserDataBase+_totalHardSpend", self._totalHardSpend);
    v("UserDataBase+_versionInstall", self._versionInstall);
    v("UserDataBase+_versionCurrent", self._versionCurrent);
    v("UserDataBase+_session", self._session);
    v("UserDataBase+_totalPlay", self._totalPlay);
    v("UserDataBase+_totalTimePlay", self._totalTimePlay);
    v("UserDataBase+_adInterstitial", self._adInterstitial);
    v("UserDataBase+_adRewarded", self._adRewarded);
    v("UserDataBase+_abTesting", self._abTesting);
    v("UserDataBase+<user_id>k__BackingField", self.user_id);
    v("UserDataBase+<advertising_id>k__BackingField", self.advertising_id);
    v("UserDataBase+<appsflyer_id>k__BackingField", self.appsflyer_id);
    v("UserDataBase+<ironSource_id>k__BackingField", self.ironSource_id);
  }
};
