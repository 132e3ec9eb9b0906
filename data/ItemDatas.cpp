/*
 * Holds the catalogue helpers that do not depend on the item type: the shuffle behind the random
 * picks and the making of ids from names.
 */
#include "data/ItemDatas.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Random.hpp"
#include "engine/text/TextCase.hpp"

namespace item_datas {

std::vector<std::size_t> RandomOrder(std::size_t count) {
  struct Keyed {
    std::array<std::uint32_t, 4> key;
    std::size_t position;
  };
  std::vector<Keyed> keyed(count);
  for (std::size_t i = 0; i < count; ++i) {
    keyed[i].position = i;
    for (std::uint32_t& part : keyed[i].key) part = engine::Random::NextUInt();
  }
  // Keys compare part by part, the first part deciding first; should two be equal, the stable sort
  // keeps their list order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = keyed[i].position;
  return order;
}

std::string IdFromName(std::string_view name, bool keepHyphens) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  // " Red-Car 2 " becomes "red_car_2", or "red-car_2" with keepHyphens; a tab inside the name
  // stays.
  std::string id = engine::text::ToLowerInvariant(name);
  std::replace(id.begin(), id.end(), ' ', '_');
  if (!keepHyphens) std::replace(id.begin(), id.end(), '-', '_');
  return id;
}

}  // namespace item_datas
