#pragma once
// An on-screen control layout as the control style switcher sees it: whether it holds the
// throttle, and the event slots it raises, which the switcher hands it (shared, so the layout
// raises the switcher's own slots).
#include <memory>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/math/Vector.hpp"

class ICarUIController : public engine::MonoBehaviour {
 public:
  using DirectionSlot = std::shared_ptr<engine::EventSlot<engine::Vector2>>;
  using BoolSlot = std::shared_ptr<engine::EventSlot<bool>>;
  using PlainSlot = std::shared_ptr<engine::EventSlot<>>;

  virtual bool isAcceleration() const = 0;
  virtual void set_isAcceleration(bool on) = 0;
  virtual DirectionSlot OnDirectionUpdate() const = 0;
  virtual void set_OnDirectionUpdate(DirectionSlot slot) = 0;
  virtual BoolSlot OnBrakeEvent() const = 0;
  virtual void set_OnBrakeEvent(BoolSlot slot) = 0;
  virtual PlainSlot BoosterActive() const = 0;
  virtual void set_BoosterActive(PlainSlot slot) = 0;
};
