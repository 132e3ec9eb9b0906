/*
 * Fills a vehicle card: the shared refill runs first, then the vehicle's picture, star sprite,
 * rank and two track maxima are written, each skipped when its widget is not set.
 */
#include "ui/garage/UISelectVehicle.hpp"

#include "data/UpgradeItem.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBase.hpp"

namespace {

// A missing track is written as zero, so the figure of a vehicle shown earlier does not stay.
void SetMaxValue(const engine::Ref<engine::ui::TextBase>& label, const UpgradeItem* track) {
  if (engine::ui::TextBase* l = label.get()) l->set_text(engine::text::ToString(track ? track->maxValue() : 0.0f, "#0.0"));
}

}  // namespace

void UISelectVehicle::Fill() {
  UISelectItemCard::Fill();
  VehicleBase* vehicle = data();
  if (!vehicle) return;
  if (engine::ui::Image* picture = thumbnail.get()) picture->set_sprite(vehicle->thumbnail());
  // `star` indexes `stars` directly: with four sprites, 0 to 3 pick one and any other value leaves
  // the sprite as it was.
  if (engine::ui::Image* starImage = star.get())
    if (vehicle->star >= 0 && static_cast<std::size_t>(vehicle->star) < stars.size()) starImage->set_sprite(stars[vehicle->star].get());
  if (engine::ui::TextBase* label = rank.get()) label->set_text(vehicle->rank());
  SetMaxValue(maxSpeed, vehicle->topSpeed());
  SetMaxValue(maxAcceleration, vehicle->acceleration());
}
