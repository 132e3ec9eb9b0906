#pragma once
// The dashboard's health bar: a filler coloured along a gradient by the health fraction, the health
// as a number, and one icon per wheel, red while the wheel is off. Each change of the health flashes
// the filler and the icons red before they settle; the bar redraws only when the health changed, and
// after being enabled.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Gradient.hpp"

class PlayerControllerBase;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CarHPBar : public engine::MonoBehaviour {
 public:
  static constexpr float kFlashSeconds = 0.125f;
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr int kForgotten = -99;

  engine::Ref<engine::ui::Image> filler;
  engine::Gradient color;
  engine::Ref<engine::ui::Text> hpText;
  std::vector<engine::Ref<engine::ui::Image>> wheels;  // in the car's wheel order
  int lastHP = -1;
  engine::Color wheelNormalColor = engine::Color::white();
  engine::Color wheelDamageColor = engine::Color::red();

  // Called by the dashboard late in every frame with the player's car.
  void UpdateHP(PlayerControllerBase* player);

  void OnEnable() override { lastHP = kForgotten; }
  void OnDisable() override;

 private:
  static void Flash(engine::ui::Image* image, engine::Color target);
};
