#pragma once
// The form switcher of a traffic-police car as the traffic system sees it. The car is one object with
// two forms: the traffic form carries a TrafficCar and drives the lanes like any traffic car, the
// chase form is a computer race driver. The switcher sits on the car's root, above the traffic form,
// and the police layer implements it.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace Urbix {

class TrafficSystem;

class TrafficPoliceSwitch : public engine::MonoBehaviour {
 public:
  engine::Ref<TrafficSystem> trafficSystem;

  // The chase form is the one showing.
  virtual bool IsPoliceForm() const = 0;
  // Shows the form of `type` (-1: the start form, which is the traffic form) and returns its object.
  virtual engine::GameObject* StartCar(int type) = 0;
  // Switches to the chase form and returns it (none when the form is not a chase car).
  virtual engine::Component* SwapToPolice() = 0;
  // Switches back to the traffic form.
  virtual void SwapToTraffic() = 0;
};

}  // namespace Urbix
