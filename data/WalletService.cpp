/*
 * Applies credits and debits to the profile's soft or hard balance and reports them to analytics.
 * Apply picks the balance, checks and limits the sum in 64 bits, logs the event and then stores
 * the result. Balance and SetBalance each ask for the profile again, so an installed source has to
 * return the same profile throughout one Apply.
 */
#include "data/WalletService.hpp"

#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/UserData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/math/Saturate.hpp"
#include "services/FirebaseManager.hpp"

namespace {

struct Statics {
  WalletService::ProfileSource source;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

std::string Describe(std::int32_t value, const std::string& currencyName, const std::string& itemName) {
  // Widened before negating, since the lowest 32-bit value has no positive 32-bit counterpart.
  return std::string(value > 0 ? "credit of " : "debit of ") + std::to_string(value > 0 ? std::int64_t{value} : -std::int64_t{value}) +
         " " + currencyName + " for \"" + itemName + "\"";
}

}  // namespace

void WalletService::SetProfileSource(ProfileSource source) { statics().source = std::move(source); }

UserData* WalletService::Profile() {
  const ProfileSource& source = statics().source;
  // An empty function counts as no source, which is how the hub comes back into use.
  return source ? source() : DataManager::UserData();
}

CurrencyType WalletService::BalanceOf(CurrencyType currency) {
  return currency == CurrencyType::Hard ? CurrencyType::Hard : CurrencyType::Soft;
}

std::int32_t WalletService::Balance(CurrencyType currency) {
  const UserData* profile = Profile();
  if (!profile) return 0;
  return BalanceOf(currency) == CurrencyType::Hard ? profile->totalHardCurrency() : profile->totalSoftCurrency();
}

void WalletService::SetBalance(CurrencyType currency, std::int32_t value) {
  UserData* profile = Profile();
  if (!profile) return;
  if (BalanceOf(currency) == CurrencyType::Hard)
    profile->set_totalHardCurrency(value);
  else
    profile->set_totalSoftCurrency(value);
}

std::optional<WalletService::Change> WalletService::Apply(std::int32_t value, const std::string& itemName,
                                                          CurrencyType currency, const std::string& currencyName) {
  UserData* profile = Profile();
  if (!profile) {
    engine::Debug::LogWarning("Wallet: no profile loaded, " + Describe(value, currencyName, itemName) + " refused");
    return std::nullopt;
  }
  const CurrencyType balance = BalanceOf(currency);
  const std::int32_t old = Balance(balance);
  // With a balance of 50, a debit of 80 gives -30 and is refused, while a debit of 50 passes and
  // leaves 0.
  if (std::int64_t{old} + value < 0) {
    engine::Debug::LogWarning("Wallet: " + Describe(value, currencyName, itemName) + " refused, balance " +
                              std::to_string(old));
    return std::nullopt;
  }
  const std::int32_t next = engine::SaturateInt32(std::int64_t{old} + value);
  // Taken from the limited balance, not from the request: at 2147483600 a credit of 100 stops at
  // 2147483647, so the amount is 47.
  const std::int32_t amount = engine::SaturateInt32(std::int64_t{next} - old);

  if (value > 0)
    FirebaseManager::LogEarnVirtualCurrency(amount, currencyName, ToString(balance), itemName, profile->totalWin);
  else
    FirebaseManager::LogSpendVirtualCurrency(amount, currencyName, ToString(balance), itemName, profile->totalWin);
  SetBalance(balance, next);
  return Change{balance, old, next, amount};
}
