/*
 * Keeps a label and a button in step with one statistic. Enabling reads the current value if there
 * is a car, then listens for changes until disabled.
 */
#include "ui/widgets/UITeleportCount.hpp"

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"

void UITeleportCount::OnEnable() {
  if (PlayerControllerBase* car = Player::playerController())
    OnValueUpdate(static_cast<float>(car->statistics.teleportCount()));
  Player::RegisterValueUpdateListener(PlayerStatisticsId::TELEPORTCOUNT, this, [this](float v) { OnValueUpdate(v); },
                                      this);
}

void UITeleportCount::OnDisable() { Player::RemoveValueUpdateListener(PlayerStatisticsId::TELEPORTCOUNT, this); }

void UITeleportCount::OnValueUpdate(float v) {
  // The label shows one less than the statistic: 3 reads "x2" with the button on, while 1 reads
  // "x0" with it off.
  if (engine::ui::TextBase* label = textValue.get()) label->set_text("x" + engine::text::ToString(v - 1.0f));
  if (engine::ui::Button* teleport = button.get()) teleport->set_interactable(v > 1.0f);
}
