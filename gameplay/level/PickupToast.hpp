#pragma once
// The play screen's toast of the currency pickups: a value toast kept under an id, shown or refreshed
// with the running total. The interface implements it and the composition root wires it
// (framework/Wiring.hpp). Unwired, nothing is shown and no toast counts as showing.
#include <string>

namespace engine {
class Sprite;
}

class PickupToast {
 public:
  virtual ~PickupToast() = default;
  // Opens the toast kept under `id`, or refreshes it and starts its life again: `prefix` then
  // `value` in `valueFormat`, without unit or sub-icon.
  virtual void UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                                const std::string& valueFormat) = 0;
  // The toast kept under `id` is on screen and has not hidden yet.
  virtual bool IsShowing(const std::string& id) const = 0;
};
