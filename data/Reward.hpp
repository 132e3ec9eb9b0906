#pragma once
// What passing a mission target pays: an amount of one currency.
#include "data/CurrencyType.hpp"
#include "data/RewardData.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class Reward : public RewardData {
 public:
  engine::Ref<engine::Sprite> thumbnail;
  CurrencyType type = CurrencyType::Soft;
  float value = 1000.0f;

  static void DesignMembers(auto& self, auto& v) {
    v("thumbnail", self.thumbnail);
    v("type", self.type);
    v("value", self.value);
    RewardData::DesignMembers(self, v);
  }
};
