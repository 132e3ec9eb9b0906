/*
 * Assigns a currency and price by list position in one pass, with running counts of the soft and
 * ad items so far.
 */
#include "data/CosmeticPrices.hpp"

#include <algorithm>

#include "engine/math/Saturate.hpp"

namespace cosmetic_prices {

std::vector<Price> Generate(std::size_t count, std::int32_t priceBase) {
  std::vector<Price> prices(count);
  std::int64_t softCount = 0;
  std::int32_t adCount = 0;
  // Compared in 32-bit float: 0.85f x 10 is slightly above 8.5.
  const float levelFrom = 0.85f * static_cast<float>(count);
  // With base 100 and 10 items, the soft prices at positions 1, 2, 4, 5, 7, 8 are 100, 200, 400,
  // 600, 800, 1000; position 9 is Level at 1200.
  const auto softPrice = [&] {
    return engine::SaturateInt32(std::int64_t{priceBase} * std::max<std::int64_t>(1, 2 * softCount));
  };
  for (std::size_t i = 0; i < count; ++i) {
    Price& p = prices[i];
    if (static_cast<float>(i) >= levelFrom) {
      p = {CurrencyType::Level, softPrice()};
    } else if (i != 0 && i % 3 != 0) {
      p = {CurrencyType::Soft, softPrice()};
      ++softCount;
    } else {
      p = {CurrencyType::Ad, adCount < 2 ? 1 : 2};
      ++adCount;
    }
  }
  return prices;
}

}  // namespace cosmetic_prices
