#include "data/UpgradeItem.hpp"

#include "engine/math/Mathf.hpp"

std::int32_t UpgradeItem::price() {
  // The growth is multiplied in 64 bits so that a large designer step cannot overflow.
  const auto growth = static_cast<float>(static_cast<std::int64_t>(priceStep) * _currentLevel);
  _price = engine::Mathf::FloorToInt(priceScale * growth + static_cast<float>(priceBase));
  return _price;
}

float UpgradeItem::valueStep() const {
  return maxLevel > 0 ? (valueMax - valueBase) / static_cast<float>(maxLevel) : 0.0f;
}
