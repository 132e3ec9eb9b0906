#pragma once
// The balance side of the wallet: every credit and debit of the live profile's two balances, with
// its reason reported to analytics as a virtual-currency earn or spend event. It works on the
// profile alone, so a credit is kept whether or not a wallet component is on screen; the wallet
// component (CurrencyManager) only animates what this service has done.
//
// Rules of Apply:
// - Hard works on the hard balance; every other currency type on the soft balance, reported as Soft.
// - A debit larger than the balance is refused: nothing changes, nothing is reported, and the caller
//   is told so. A balance therefore never goes below 0 through the wallet.
// - A credit that would pass the 32-bit range stops at its limit; the event reports the amount
//   actually credited.
// - Value 0 or less is reported as a spend, above 0 as an earn, with the amount as it changed the
//   balance (negative for a debit), the currency's display name, the reason and the profile's wins as
//   the level number.
//
// The live profile is the data hub's; a runtime may install a source of its own in the hub's place
// (the tests' stand-in profile). While there is no profile every operation is refused with a log
// line and balances read 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/CurrencyType.hpp"

class UserData;

class WalletService {
 public:
  using ProfileSource = std::function<UserData*()>;

  struct Change {
    CurrencyType currency;  // Soft or Hard: the balance that was worked on
    std::int32_t oldBalance;
    std::int32_t newBalance;
    std::int32_t amount;  // newBalance - oldBalance
  };

  // Replaces the hub as the running runtime's profile source; an empty source goes back to the hub.
  static void SetProfileSource(ProfileSource source);
  // The live profile, or none.
  static UserData* Profile();

  // Soft or Hard: the balance `currency` works on.
  static CurrencyType BalanceOf(CurrencyType currency);
  static std::int32_t Balance(CurrencyType currency);
  // Sets the balance through the profile's setter (no analytics event) when a profile exists.
  static void SetBalance(CurrencyType currency, std::int32_t value);

  // Credits (value > 0) or debits the balance as the rules above say; none when refused.
  // `currencyName` is the display name reported to analytics.
  static std::optional<Change> Apply(std::int32_t value, const std::string& itemName, CurrencyType currency,
                                     const std::string& currencyName);
};
