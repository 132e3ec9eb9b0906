#pragma once
// A vehicle card: the shared card with the vehicle's picture, star sprite, rank letter and the
// maximum top speed and acceleration of its upgrade tracks. The buy fields serve the offer popups.
#include <vector>

#include "data/VehicleBase.hpp"
#include "ui/garage/UISelectItemBase.hpp"

class UISelectVehicle : public UISelectItemBase<VehicleBase> {
 public:
  engine::Ref<engine::ui::TextBase> rank;
  engine::Ref<engine::ui::TextBase> maxSpeed;
  engine::Ref<engine::ui::TextBase> maxAcceleration;
  engine::Ref<engine::ui::Image> star;
  std::vector<engine::Ref<engine::Sprite>> stars;  // by star count
  engine::Ref<engine::ui::Button> buySoft;
  engine::Ref<engine::ui::TextBase> buySoftPrice;
  engine::Ref<engine::ui::Button> buyAds;
  engine::Ref<engine::ui::TextBase> buyAdsPrice;

  void Fill() override;
};
