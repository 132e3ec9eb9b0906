#pragma once
// The price generation tool of the wheel and paint catalogues. Down the list, every third item
// (and the first) is bought with rewarded ads (1 ad for the first two such items, 2 for later ones),
// the others with soft currency at `priceBase` x 2 x (soft items so far), at least `priceBase`; the
// last 15 % of the list are level rewards at the price the next soft item would have had.
// It sets neither the unlock rule nor any ownership.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CurrencyType.hpp"
#include "data/EnumNames.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Prefab.hpp"

namespace cosmetic_prices {

struct Price {
  CurrencyType currencyType = CurrencyType::Soft;
  std::int32_t price = 1;
  friend bool operator==(const Price&, const Price&) = default;
};

// Currency and price of each of `count` items in list order.
std::vector<Price> Generate(std::size_t count, std::int32_t priceBase);

inline std::string NameOf(const engine::Object* resource) { return resource ? resource->name() : std::string(); }

// Writes the generated prices into `items` and logs one line per item: name, price, currency and
// the picture's name, followed by the template's name when `withTemplate`.
template <class T>
void Apply(std::vector<T>& items, std::int32_t priceBase, bool withTemplate) {
  const std::vector<Price> prices = Generate(items.size(), priceBase);
  for (std::size_t i = 0; i < items.size(); ++i) {
    T& item = items[i];
    item.currencyType = prices[i].currencyType;
    item.price = prices[i].price;
    std::string line = item.name + " price: " + std::to_string(item.price) + " - " + ToString(item.currencyType) +
                       " " + NameOf(item.thumbnail());
    if (withTemplate) line += " " + NameOf(item.prefab());
    engine::Debug::Log(line);
  }
}

}  // namespace cosmetic_prices
