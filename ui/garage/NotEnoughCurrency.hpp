#pragma once
// What the garage tells a player who lacks currency for a purchase: the toast "Not enought " and the
// currency's name for 3 s, and for soft currency the shop popup.
enum class CurrencyType;

namespace not_enough_currency {

inline constexpr float kToastSeconds = 3.0f;

// Hard currency: the toast only. Soft currency: the toast (unless `toast` is false) and the shop.
void Tell(CurrencyType currency, bool toast = true);

}  // namespace not_enough_currency
