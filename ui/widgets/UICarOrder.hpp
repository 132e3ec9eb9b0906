#pragma once
// The place of one car in a race ("1" for the leader), from that car's ORDER statistic; shown only
// in a race while the car runs. Without a car set it follows the player's car through the player
// slot, whichever car that is.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;
namespace engine::ui {
class TextBase;
}

class UICarOrder : public engine::MonoBehaviour {
 public:
  engine::Ref<PlayerControllerBase> controller;
  engine::Ref<engine::ui::TextBase> textValue;

  void OnEnable() override;
  void OnDisable() override;

  // `v` is the 0-based place.
  void OnValueUpdate(float v);

 private:
  PlayerControllerBase* Car() const;

  engine::Ref<PlayerControllerBase> followed_;  // the car listened to, which may go before this widget; none for the slot
};
