#pragma once
// A control panel of the touch controls, provided by the game: the package starts the panel of the
// current scheme with its MobileButtons (the panel puts its widgets into the buttons' slots) and
// stops the others.
#include "engine/core/MonoBehaviour.hpp"

namespace vehicle {

class MobileButtons;

class MobilePanel : public engine::MonoBehaviour {
 public:
  virtual void Init(MobileButtons* buttons) = 0;
  virtual void Disable() = 0;
};

}  // namespace vehicle
