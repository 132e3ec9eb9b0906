/*
 * Works in stages joined by isRun: Start readies the car and launches the count-down, the
 * coroutine raises the flag, and Update holds the throttle until the target speed, then lowers the
 * flag so the time is logged once.
 */
#include "cars/SpeedTest.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/NumberFormat.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehiclePackage.hpp"

void SpeedTest::Start() {
  carController = GetComponent<vehicle::CarController>();
  vehicle::CarController* car = carController.get();
  if (!car) {
    engine::Debug::LogError("SpeedTest: no car controller on \"" + gameObject()->name() + "\"; nothing to measure");
    return;
  }
  timeCounter = 0.0f;
  car->externalController = true;
  car->StartEngine();
  vehicle::VehiclePackage::SetControl(car, true);
  vehicle::VehiclePackage::RegisterPlayerVehicle(car);
  StartCoroutine(CountDown());
}

engine::Routine SpeedTest::CountDown() {
  // Starting from 3 this logs 3, 2 and 1 and raises isRun after the third wait; 2.5 also takes
  // three waits, and zero or less starts at once.
  while (timeToStart > 0.0f) {
    engine::Debug::Log(engine::text::ToString(timeToStart));
    co_await engine::WaitForSeconds{1.0f};
    timeToStart -= 1.0f;
  }
  isRun = true;
}

void SpeedTest::Update() {
  vehicle::CarController* car = carController.get();
  if (!isRun || !car) return;
  if (car->speed() < targetSpeed) {
    car->set_throttleInput(1.0f);
    timeCounter += engine::Time::deltaTime();
    return;
  }
  car->set_throttleInput(0.0f);
  isRun = false;
  engine::Debug::Log(engine::text::ToString(timeCounter));
}
