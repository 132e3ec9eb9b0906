/*
 * Shows a car's health as a bar, a number and wheel icons; UpdateHP redraws them when the health
 * differs from lastHP, and OnDisable stops the running flashes.
 */
#include "cars/CarHPBar.hpp"

#include <algorithm>
#include <string>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "vehicle/CarController.hpp"

// The image is set as the sequence's target, which is what lets Tweens::Kill find it later.
void CarHPBar::Flash(engine::ui::Image* image, engine::Color target) {
  engine::Sequence& flash = engine::Tweens::NewSequence().SetTarget(image);
  flash.Append(engine::ui::DOColor(image, engine::Color::red(), kFlashSeconds));
  flash.Append(engine::ui::DOColor(image, target, kSettleSeconds));
}

void CarHPBar::UpdateHP(PlayerControllerBase* player) {
  if (!player) return;
  vehicle::CarController* car = player->carController.get();
  const int hp = player->statistics.hp;
  // Without a car lastHP is not stored, so a later call with the same health still draws.
  if (!car || lastHP == hp) return;
  if (engine::ui::Image* bar = filler.get()) Flash(bar, color.Evaluate(player->statistics.hpPercent()));
  if (engine::ui::Text* text = hpText.get()) text->set_text(std::to_string(hp));
  const std::size_t count = std::min(car->wheels.size(), wheels.size());
  for (std::size_t i = 0; i < count; ++i) {
    engine::ui::Image* icon = wheels[i].get();
    if (!icon) continue;
    engine::Transform* wheel = car->wheels[i].wheelTransform();
    const bool attached = wheel && wheel->localScale() == engine::Vector3::one();
    // Ends a flash still running on this icon, so two sequences do not set its colour at once.
    engine::Tweens::Kill(icon);
    Flash(icon, attached ? wheelNormalColor : wheelDamageColor);
  }
  lastHP = hp;
}

void CarHPBar::OnDisable() {
  if (engine::ui::Image* bar = filler.get()) engine::Tweens::Kill(bar);
  for (const engine::Ref<engine::ui::Image>& icon : wheels)
    if (icon) engine::Tweens::Kill(icon.get());
}
