/*
 * Changes the profile's balances, flags and counters and passes accepted changes on to analytics.
 * Both currencies share SetBalance, which finds its fields, property names and event through a
 * Balance table, while counters that must be positive go through SetCounter. Fields are written
 * before an event is raised, so a listener reading the profile sees the new value. The events are
 * static and carry only values, so they do not tell a listener which profile changed.
 */
#include "data/UserDataBase.hpp"

#include <array>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/math/Saturate.hpp"
#include "engine/text/TextCase.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "services/AnalyticsValue.hpp"
#include "services/FirebaseManager.hpp"

// The event is held as its accessor function, not as a reference, so that it is looked up at the
// moment of a change.
const UserDataBase::Balance UserDataBase::kSoft{&UserDataBase::_totalSoftCurrency, &UserDataBase::_totalSoftEarn,
                                                &UserDataBase::_totalSoftSpend,    AnalyticsEvents::SOFT_CURRENCY,
                                                AnalyticsEvents::SOFT_CURRENCY_EARN,              AnalyticsEvents::SOFT_CURRENCY_SPEND,
                                                &UserDataBase::OnSoftCurrencyChanged};
const UserDataBase::Balance UserDataBase::kHard{&UserDataBase::_totalHardCurrency, &UserDataBase::_totalHardEarn,
                                                &UserDataBase::_totalHardSpend,    AnalyticsEvents::HARD_CURRENCY,
                                                AnalyticsEvents::HARD_CURRENCY_EARN,              AnalyticsEvents::HARD_CURRENCY_SPEND,
                                                &UserDataBase::OnHardCurrencyChanged};

namespace {

constexpr std::array<const char*, 3> kAbGroups{"A", "B", "C"};

struct Statics {
  UserDataBase::FlagEvent onVIPChanged;
  UserDataBase::FlagEvent onRemovedAdsChanged;
  UserDataBase::CurrencyEvent onSoftCurrencyChanged;
  UserDataBase::CurrencyEvent onHardCurrencyChanged;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Profiles are also built and read by tools that run no game; no one listens to those.
template <class... Args>
void Raise(engine::Event<Args...>& (*event)(), Args... args) {
  // The accessor is called only after the check, because it reaches the per-runtime Statics.
  if (engine::Runtime::HasCurrent()) event().Invoke(args...);
}

// Stores and reports a counter when `value` is above 0 and differs from the stored one.
template <class T>
bool SetCounter(T& field, T value, const char* title) {
  // Setting a counter back to 0 therefore has no effect, while a lower positive value is still
  // accepted.
  if (value <= 0 || value == field) return false;
  field = value;
  UserDataBase::SetUserProperty(title, value);
  return true;
}

}  // namespace

UserDataBase::FlagEvent& UserDataBase::OnVIPChanged() { return statics().onVIPChanged; }
UserDataBase::FlagEvent& UserDataBase::OnRemovedAdsChanged() { return statics().onRemovedAdsChanged; }
UserDataBase::CurrencyEvent& UserDataBase::OnSoftCurrencyChanged() { return statics().onSoftCurrencyChanged; }
UserDataBase::CurrencyEvent& UserDataBase::OnHardCurrencyChanged() { return statics().onHardCurrencyChanged; }

void UserDataBase::SetUserProperty(const std::string& title, const AnalyticsValue& value) {
  try {
    // The conversion to lower case lies inside the try as well, so callers carry on after any
    // failure derived from std::exception.
    FirebaseManager::SetUser(engine::text::ToLowerInvariant(title), value);
  } catch (const std::exception& e) {
    engine::Debug::LogError("SetUserProperty " + title + ": " + e.what());
  }
}

void UserDataBase::set_isNew(bool value) {
  if (value == _isNew) return;
  _isNew = value;
  SetUserProperty(AnalyticsEvents::IS_NEW, value);
}

void UserDataBase::set_isRemovedAds(bool value) {
  if (value == _isRemovedAds) return;
  _isRemovedAds = value;
  SetUserProperty(AnalyticsEvents::IS_REMOVED_ADS, value);
  Raise(&OnRemovedAdsChanged, value);
}

void UserDataBase::set_isVIP(bool value) {
  if (value == _isVip) return;
  _isVip = value;
  SetUserProperty(AnalyticsEvents::IS_VIP, value);
  Raise(&OnVIPChanged, value);
}

void UserDataBase::set_totalSoftCurrency(std::int32_t value) { SetBalance(kSoft, value); }
void UserDataBase::set_totalHardCurrency(std::int32_t value) { SetBalance(kHard, value); }

// A drop from 100 to 70 adds 30 to the spend total and raises the event with (30, 70); a rise from
// 100 to 150 adds 50 to the earn total and raises it with (50, 150).
void UserDataBase::SetBalance(const Balance& balance, std::int32_t value) {
  const std::int32_t old = this->*balance.current;
  if (value == old) return;
  // Widened before subtracting: from -2,000,000,000 to 2,000,000,000 the difference of
  // 4,000,000,000 does not fit in 32 bits.
  const std::int64_t delta = std::int64_t{value} - old;
  if (delta < 0) {
    std::int32_t& spend = this->*balance.spend;
    // delta is negative here, so subtracting it raises the total.
    spend = engine::SaturateInt32(spend - delta);
    SetUserProperty(balance.spendName, spend);
  } else {
    std::int32_t& earn = this->*balance.earn;
    earn = engine::SaturateInt32(earn + delta);
    SetUserProperty(balance.earnName, earn);
  }
  this->*balance.current = value;
  SetUserProperty(balance.name, value);
  // Only the size of the change is capped; the new balance is passed exactly.
  Raise(balance.changed, engine::SaturateInt32(delta < 0 ? -delta : delta), value);
}

void UserDataBase::set_versionInstall(std::int32_t value) {
  // Unlike the counters, the version setters accept 0 and negative numbers.
  if (value == _versionInstall) return;
  _versionInstall = value;
  SetUserProperty(AnalyticsEvents::VERSION_INSTALL, value);
}

void UserDataBase::set_versionCurrent(std::int32_t value) {
  if (value == _versionCurrent) return;
  _versionCurrent = value;
  SetUserProperty(AnalyticsEvents::VERSION_CURRENT, value);
}

void UserDataBase::set_session(std::int32_t value) { SetCounter(_session, value, AnalyticsEvents::SESSION); }
void UserDataBase::set_totalPlay(std::int64_t value) { SetCounter(_totalPlay, value, AnalyticsEvents::TOTAL_PLAY); }
void UserDataBase::set_totalTimePlay(std::int64_t value) { SetCounter(_totalTimePlay, value, AnalyticsEvents::TOTAL_TIME_PLAY); }
void UserDataBase::set_adBanner(std::int64_t value) { SetCounter(_adBanner, value, AnalyticsEvents::AD_BANNER); }

void UserDataBase::set_adInterstitial(std::int64_t value) {
  // adTotal has no field of its own, so the sum is reported again only when one of its two parts
  // was stored.
  if (SetCounter(_adInterstitial, value, AnalyticsEvents::AD_INTERSTITIAL)) SetUserProperty(AnalyticsEvents::AD_TOTAL, adTotal());
}

void UserDataBase::set_adRewarded(std::int64_t value) {
  if (SetCounter(_adRewarded, value, AnalyticsEvents::AD_REWARDED)) SetUserProperty(AnalyticsEvents::AD_TOTAL, adTotal());
}

std::int64_t UserDataBase::adTotal() const { return engine::SaturatingAdd(_adInterstitial, _adRewarded); }

const std::string& UserDataBase::abTesting() {
  if (_abTesting.empty()) {
    // The index must fall within 0 to 2, as the array's operator[] promises no bounds check.
    _abTesting = kAbGroups[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kAbGroups.size())))];
    SetUserProperty(AnalyticsEvents::AB_TESTING, _abTesting);
  }
  return _abTesting;
}

void UserDataBase::set_abTesting(const std::string& value) {
  // A group written before the first read prevents the random draw; any non-empty text is taken,
  // not just the groups listed in kAbGroups.
  if (value.empty() || !_abTesting.empty()) return;
  SetUserProperty(AnalyticsEvents::AB_TESTING, value);
  _abTesting = value;
}
