/*
 * Names the lacking currency in the toast through CurrencyManager, and opens the shop for soft
 * currency even when the caller has turned the toast off.
 */
#include "ui/garage/NotEnoughCurrency.hpp"

#include "data/CurrencyManager.hpp"
#include "data/CurrencyType.hpp"
#include "ui/framework/PopupIAP.hpp"
#include "ui/hud/UIToast.hpp"

namespace not_enough_currency {

void Tell(CurrencyType currency, bool toast) {
  const bool hard = currency == CurrencyType::Hard;
  if (toast)
    UIToast::ShowNotice("Not enought " + (hard ? CurrencyManager::HardName() : CurrencyManager::SoftName()),
                        kToastSeconds);
  if (!hard) PopupIAP::Show();
}

}  // namespace not_enough_currency
