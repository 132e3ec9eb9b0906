/*
 * Reports on each lap update whether the last lap has been reached, and gives a transform one half
 * turn the first time it has. The lap count is read on enabling and then follows the mode data
 * event.
 */
#include "gameplay/ObjectEnableByLap.hpp"

#include "cars/Player.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/Transform.hpp"

namespace {
constexpr int kLap = static_cast<int>(PlayerStatisticsId::LAP);
}

void ObjectEnableByLap::OnEnable() {
  Player::RegisterValueUpdateListener(kLap, this, [this](float lap) { OnLap(lap); }, this);
  if (GameplayController::ModeData* data = GameplayController::modeData()) maxLap = static_cast<float>(data->lap);
  GameplayController::OnModeDataChanged().Add(this, &ObjectEnableByLap::OnModeDataChanged);
  isFlip = false;
}

void ObjectEnableByLap::OnDisable() {
  Player::RemoveValueUpdateListener(kLap, this);
  GameplayController::OnModeDataChanged().Remove(this, &ObjectEnableByLap::OnModeDataChanged);
}

void ObjectEnableByLap::OnModeDataChanged(const GameplayController::ModeData& data) {
  maxLap = static_cast<float>(data.lap);
}

void ObjectEnableByLap::OnLap(float lap) {
  // With maxLap 3, a lap value of 1 gives false and 2 gives true.
  const bool reached = lap >= maxLap - 1.0f;
  IsEnable.Invoke(reached);
  if (!reached || isFlip) return;
  if (engine::Transform* flip = flipTransform.get()) {
    flip->Rotate({0.0f, 180.0f, 0.0f});
    // Set only after a real turn, so a missing transform is tried again at the next update.
    isFlip = true;
  }
}
