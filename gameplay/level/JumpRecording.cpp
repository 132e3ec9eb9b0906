/*
 * Runs a measurement as a coroutine in two phases: wait for the wheels to leave the ground within
 * the take-off time, then follow the flight until a wheel touches down. Callers await Record and
 * then compare `*distance` with their target; for a jump that fell short, ShowShort replaces the
 * live toast with the result.
 */
#include "gameplay/level/JumpRecording.hpp"

#include <fmt/format.h>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/ChallengeHud.hpp"
#include "vehicle/CarController.hpp"

namespace {

// A car without a controller counts as grounded, so its recording runs into the take-off limit.
bool Airborne(const PlayerControllerBase& car) {
  const vehicle::CarController* body = car.carController.get();
  return body && body->wheelsOnGround() == 0;
}

engine::Vector3 Where(const PlayerControllerBase& car) {
  const engine::Transform* at = car.carTranform ? car.carTranform.get() : car.transform();
  return at->position();
}

}  // namespace

engine::Routine JumpRecording::Record(engine::Ref<PlayerControllerBase> car, std::string toastID,
                                      engine::Ref<engine::Sprite> icon, float* distance) {
  if (!car) co_return;
  *distance = 0.0f;
  const engine::Vector3 start = Where(*car);
  // Capturing by reference works across the waits because the locals and parameters live in the
  // coroutine's frame.
  const auto measure = [&] {
    *distance = engine::Vector3::Distance(start, Where(*car));
    if (ChallengeHud* hud = Wiring<ChallengeHud>::Get())
      hud->UpdateToastValue(toastID, icon.get(), "JUMP DISTANCE", *distance, "M", "F0", 0.0f, "", 0.0f);
  };
  float remaining = kTakeOffSeconds;
  bool started = false;
  while (!started) {
    co_await engine::NextFrame{};
    // The car may be destroyed during any wait, so it is tested after each one before use.
    if (!car) co_return;
    remaining -= engine::Time::deltaTime();
    started = Airborne(*car);
    // Measured before the time limit is tested, so a car that never lifts off still ends with the
    // distance it drove.
    measure();
    if (!started && remaining < 0.0f) co_return;
  }
  while (true) {
    co_await engine::NextFrame{};
    if (!car) co_return;
    if (!Airborne(*car)) co_return;  // evaluated on the last distance
    measure();
  }
}

void JumpRecording::ShowShort(const std::string& toastID, engine::Sprite* icon, float distance, float target) {
  ChallengeHud* hud = Wiring<ChallengeHud>::Get();
  if (!hud) return;
  // The live toast uses the same id and has to end before the result is shown under it.
  hud->BreakToastUpdate(toastID);
  hud->ShowToast(toastID, icon, "JUMP-X", fmt::format("{:.1f}/{}M", distance, target), true);
}
