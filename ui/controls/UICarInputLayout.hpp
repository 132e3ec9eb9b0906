#pragma once
// A control panel as a layout of the control style switcher: placed beside the panel, it reports
// the panel's widgets through the event slots the switcher hands it. Each frame while the layout is
// shown: the direction (x the steering -1..1, y the pedals: gas 1, brake -1) when it changed, the
// brake when it was pressed or let go, and whether the gas is held (`isAcceleration`, or always
// when set on). The booster slot is kept for a layout with a booster of its own; the panels have
// none (the boosters stand beside them).
#include <utility>

#include "cars/ICarUIController.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

class UIMobileController;

class UICarInputLayout : public ICarUIController {
 public:
  engine::Ref<UIMobileController> panel;  // the panel on the same object when unset

  bool isAcceleration() const override;
  // On: the layout accelerates whatever the gas pedal does.
  void set_isAcceleration(bool on) override { autoAcceleration_ = on; }
  DirectionSlot OnDirectionUpdate() const override { return direction_; }
  void set_OnDirectionUpdate(DirectionSlot slot) override { direction_ = std::move(slot); }
  BoolSlot OnBrakeEvent() const override { return brake_; }
  void set_OnBrakeEvent(BoolSlot slot) override { brake_ = std::move(slot); }
  PlainSlot BoosterActive() const override { return booster_; }
  void set_BoosterActive(PlainSlot slot) override { booster_ = std::move(slot); }

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  DirectionSlot direction_;
  BoolSlot brake_;
  PlainSlot booster_;
  bool autoAcceleration_ = false;
  engine::Vector2 lastDirection_;
  bool braking_ = false;
};
