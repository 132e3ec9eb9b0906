#pragma once
// Switches level objects by the player's lap: each lap the player's car posts raises IsEnable with
// whether it reached the last lap but one, and the first time it does the optional flip transform
// turns half round (once per enabling).
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "gameplay/GameplayController.hpp"

namespace engine {
class Transform;
}

class ObjectEnableByLap : public engine::MonoBehaviour {
 public:
  float maxLap = 1.0f;
  engine::EventSlot<bool> IsEnable;
  engine::Ref<engine::Transform> flipTransform;
  bool isFlip = false;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLap(float lap);
  void OnModeDataChanged(const GameplayController::ModeData& data);
};
