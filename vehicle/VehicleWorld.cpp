/*
 * Hooks itself into the physics step on construction and runs the cars and rigs from there. A
 * body's first wheel creates its rig, which this class owns, and the rig goes with its last wheel.
 * Cars are only pointed to, and one that leaves nulls its slot until the next step begins.
 */
#include "vehicle/VehicleWorld.hpp"

#include <algorithm>

#include "engine/physics/BulletAccess.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehicleRig.hpp"
#include "vehicle/WheelCollider.hpp"

namespace vehicle {

VehicleWorld::VehicleWorld() {
  rigs_.reserve(64);
  cars_.reserve(64);
  hookId_ = engine::bullet::AddStepHook([this](float dt) { BeforeStep(dt); }, [this](float dt) { AfterStep(dt); });
}

VehicleWorld::~VehicleWorld() {
  rigs_.clear();
  if (engine::Runtime::HasCurrent()) engine::bullet::RemoveStepHook(hookId_);
}

VehicleWorld& VehicleWorld::Current() { return engine::Runtime::Current().Service<VehicleWorld>(); }

void VehicleWorld::AddWheel(WheelCollider* wheel, engine::Rigidbody& body) {
  for (auto& rig : rigs_)
    if (rig->body() == &body) {
      rig->Add(wheel);
      return;
    }
  rigs_.push_back(std::make_unique<VehicleRig>(body));
  rigs_.back()->Add(wheel);
}

void VehicleWorld::RemoveWheel(WheelCollider* wheel, engine::Rigidbody* body) {
  // Without its body (destroyed meanwhile) the wheel is looked for everywhere.
  for (auto& rig : rigs_)
    if (!body || rig->body() == body) rig->Remove(wheel);
  // Erased after the loop, since erasing inside it would invalidate its iterators.
  std::erase_if(rigs_, [](const std::unique_ptr<VehicleRig>& rig) { return rig->empty(); });
}

void VehicleWorld::AddCar(CarController* car) {
  if (std::find(cars_.begin(), cars_.end(), car) == cars_.end()) cars_.push_back(car);
}

void VehicleWorld::RemoveCar(CarController* car) {
  for (CarController*& c : cars_)
    if (c == car) {
      // Erasing here would shift later cars during a pass: if car 1 of 0, 1, 2 left in its own
      // step, car 2 would move to slot 1 and be skipped.
      c = nullptr;
      holes_ = true;
    }
}

void VehicleWorld::Compact() {
  std::erase(cars_, nullptr);
  holes_ = false;
}

void VehicleWorld::BeforeStep(float dt) {
  if (holes_) Compact();
  // Indexed because a car added during the pass can reallocate cars_; it is then stepped in this
  // same pass.
  for (size_t i = 0; i < cars_.size(); ++i)
    if (CarController* car = cars_[i]) car->PhysicsStep(dt);
  for (auto& rig : rigs_) rig->BeforeStep(dt);
}

void VehicleWorld::AfterStep(float dt) {
  for (auto& rig : rigs_) rig->AfterStep(dt);
  for (size_t i = 0; i < cars_.size(); ++i)
    if (CarController* car = cars_[i]) car->AfterPhysicsStep(dt);
}

}  // namespace vehicle
