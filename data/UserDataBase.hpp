#pragma once
// The framework's part of the player profile: balances with their earn and spend totals, play and
// ad counters, flags, the A/B group and the outside services' identifiers.
//
// Every setter stores on change only and then reports the new value to analytics as a user property
// (its name lower-cased, see SetUserProperty). Counters store and report only values above 0 that
// differ from the stored one. The balance setters keep the earn and spend totals and raise
// OnSoftCurrencyChanged / OnHardCurrencyChanged; the two ad flags raise their own events. Totals and
// changed amounts are computed in 64 bits and saturate at the 32-bit range, so they never wrap.
//
// Stored layout: within UserData's record the four members of SaveInheritedMembers come first (then
// PlayerDataBase's), and the members of SavePrivateMembers last, each under "UserDataBase+" and its
// name. Loading writes the fields through these tables and so reports nothing.
#include <cstdint>
#include <string>

#include "data/PlayerDataBase.hpp"
#include "engine/core/Event.hpp"
#include "services/AnalyticsValue.hpp"

class UserDataBase : public PlayerDataBase {
 public:
  using FlagEvent = engine::Event<bool>;
  // (changedValue: the size of the change, never negative; newValue: the new balance)
  using CurrencyEvent = engine::Event<std::int32_t, std::int32_t>;

  static FlagEvent& OnVIPChanged();
  static FlagEvent& OnRemovedAdsChanged();
  static CurrencyEvent& OnSoftCurrencyChanged();
  static CurrencyEvent& OnHardCurrencyChanged();

  bool isNew() const { return _isNew; }
  void set_isNew(bool value);
  bool isRemovedAds() const { return _isRemovedAds; }
  void set_isRemovedAds(bool value);
  bool isVIP() const { return _isVip; }
  void set_isVIP(bool value);

  // The balances accept any value; the wallet keeps them at 0 or more.
  std::int32_t totalSoftCurrency() const { return _totalSoftCurrency; }
  void set_totalSoftCurrency(std::int32_t value);
  std::int32_t totalSoftEarn() const { return _totalSoftEarn; }
  std::int32_t totalSoftSpend() const { return _totalSoftSpend; }
  std::int32_t totalHardCurrency() const { return _totalHardCurrency; }
  void set_totalHardCurrency(std::int32_t value);
  std::int32_t totalHardEarn() const { return _totalHardEarn; }
  std::int32_t totalHardSpend() const { return _totalHardSpend; }

  std::int32_t versionInstall() const { return _versionInstall; }
  void set_versionInstall(std::int32_t value);
  std::int32_t versionCurrent() const { return _versionCurrent; }
  void set_versionCurrent(std::int32_t value);

  std::int32_t session() const { return _session; }
  void set_session(std::int32_t value);
  std::int64_t totalPlay() const { return _totalPlay; }
  void set_totalPlay(std::int64_t value);
  // Whole seconds.
  std::int64_t totalTimePlay() const { return _totalTimePlay; }
  void set_totalTimePlay(std::int64_t value);
  std::int64_t adInterstitial() const { return _adInterstitial; }
  void set_adInterstitial(std::int64_t value);
  std::int64_t adRewarded() const { return _adRewarded; }
  void set_adRewarded(std::int64_t value);
  // adInterstitial + adRewarded.
  std::int64_t adTotal() const;
  std::int64_t adBanner() const { return _adBanner; }
  void set_adBanner(std::int64_t value);

  // The A/B group. Reading an empty group draws one of "A", "B", "C" (engine::Random), stores and
  // reports it; a stored group never changes, and writing is ignored once a group is set or for an
  // empty value.
  const std::string& abTesting();
  void set_abTesting(const std::string& value);

  // Read by the analytics gateway's identity call.
  std::string user_id;
  std::string advertising_id;
  std::string appsflyer_id;
  std::string ironSource_id;

  // Sends the user property `title`, lower-cased, with the value's display text ("True"/"False",
  // decimal numbers) through the analytics gateway. A failure is logged and swallowed.
  static void SetUserProperty(const std::string& title, const AnalyticsValue& value);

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

 private:
  struct Balance {
    std::int32_t UserDataBase::*current;
    std::int32_t UserDataBase::*earn;
    std::int32_t UserDataBase::*spend;
    const char* name;       // user properties: the balance,
    const char* earnName;   // the running total earned,
    const char* spendName;  // the running total spent
    CurrencyEvent& (*changed)();
  };
  static const Balance kSoft;
  static const Balance kHard;

  void SetBalance(const Balance& balance, std::int32_t value);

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
};
