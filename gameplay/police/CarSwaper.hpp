#pragma once
// A traffic-police car's form switcher and the base of its forms. The car is one object carrying
// both forms (CarTrafficSwap, driving the lanes as traffic, and CarPolice, the chase driver) on the
// one body; a switch hides the form shown and shows the other. A form kept on an object of its own
// moves under the form that replaces it, unless that would put it under itself or its own child.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "traffic/TrafficPoliceSwitch.hpp"

class CarSwaper;

class CarSwapable : public engine::MonoBehaviour {
 public:
  enum class CarType : int { TrafficCar = 0, PoliceCar = 1 };

  engine::Ref<CarSwaper> controller;
  CarType type = CarType::TrafficCar;

  engine::Transform* mtransform() const { return transform(); }
  virtual void DoShow() {}
  virtual void DoHide() = 0;
};

class CarSwaper : public Urbix::TrafficPoliceSwitch {
 public:
  using CarType = CarSwapable::CarType;

  std::vector<engine::Ref<CarSwapable>> carForms;  // every form on the object and below it
  engine::Ref<CarSwapable> current;
  CarType startType = CarType::TrafficCar;

  // Shows the first form of `type`; none when the car has no such form. `force` is not used.
  CarSwapable* DoSwap(CarType type, bool force);

  bool IsPoliceForm() const override;
  engine::GameObject* StartCar(int type) override;
  engine::Component* SwapToPolice() override;
  void SwapToTraffic() override;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Every form but the start form hidden.
  void HideOthers();
  // The hidden form's transform goes under the new form's, unless that makes a cycle.
  static void MoveUnder(CarSwapable& old, CarSwapable& shown);
};
