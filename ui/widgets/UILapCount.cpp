/*
 * Turns a count of completed laps into a one-based label and banner. Enabling draws lap 1 if mode
 * data exists, then subscribes to the statistic and to mode data changes; disabling removes both
 * under the same key, `this`.
 */
#include "ui/widgets/UILapCount.hpp"

#include <cmath>
#include <string>

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/ui/TextBase.hpp"
#include "gameplay/GameplayController.hpp"
#include "ui/hud/UIPerfectToast.hpp"

void UILapCount::OnEnable() {
  if (GameplayController::instance()) {
    if (GameplayController::ModeData* data = GameplayController::modeData()) {
      totalLap = data->lap;
      OnValueUpdate(0.0f);
    }
  }
  Player::RegisterValueUpdateListener(PlayerStatisticsId::LAP, this, [this](float v) { OnValueUpdate(v); }, this);
  GameplayController::OnModeDataChanged().Add(this, [this](const GameplayController::ModeData& data) {
    totalLap = data.lap;
    OnValueUpdate(0.0f);
  }, this);
}

void UILapCount::OnDisable() {
  Player::RemoveValueUpdateListener(PlayerStatisticsId::LAP, this);
  GameplayController::OnModeDataChanged().Remove(this);
}

void UILapCount::OnValueUpdate(float v) {
  const int lap = static_cast<int>(std::floor(v)) + 1;
  // Once the race is over the count passes the total: with 3 laps, v = 3 gives lap 4, so the label
  // stays at "3/3".
  if (lap > totalLap) return;
  if (engine::ui::TextBase* label = textValue.get())
    label->set_text(std::to_string(lap) + "/" + std::to_string(totalLap));
  if (GameplayController::pvpLap < 2) return;
  // Tested first so that lap 3 of 3 reads "FINAL LAP" and not "LAP 3".
  if (lap == totalLap) UIPerfectToast::Set("FINAL LAP", kBannerSeconds);
  else if (lap >= 2) UIPerfectToast::Set("LAP " + std::to_string(lap), kBannerSeconds);
}
