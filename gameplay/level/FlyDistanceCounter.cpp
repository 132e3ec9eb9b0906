/*
 * Measures a flight in LateUpdate against one record shared per runtime: StartCount claims it, and
 * only the counter holding the claim posts the maximum, pays currency and watches for the landing.
 * Landing and StopCount merely clear `counting`, so the last maximum stays readable, while
 * enabling or disabling a counter wipes the whole record.
 */
#include "gameplay/level/FlyDistanceCounter.hpp"

#include <algorithm>

#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "data/CurrencyManager.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "gameplay/GameplayController.hpp"
#include "vehicle/CarController.hpp"

namespace {

struct Statics {
  engine::Ref<FlyDistanceCounter> counting;  // the counter whose flight is measured
  float maxAirDistance = 0.0f;
};

Statics* Shared() { return engine::PerRuntime<Statics>::Find(); }

// Never makes the state: a counter may be disabled while its runtime is torn down.
void Reset() {
  if (Statics* s = engine::PerRuntime<Statics>::FindMade()) *s = Statics{};
}

// Body collisions count as well as wheels, so a car that comes down on its roof has landed too.
bool Touching(const vehicle::CarController& body) { return body.wheelsOnGround() > 0 || body.collisionCount() > 0; }

}  // namespace

float FlyDistanceCounter::maxAirDistance() { return engine::PerRuntime<Statics>::Peek().maxAirDistance; }

bool FlyDistanceCounter::isUpdate() { return static_cast<bool>(engine::PerRuntime<Statics>::Peek().counting); }

void FlyDistanceCounter::StopCount() {
  if (Statics* s = engine::PerRuntime<Statics>::FindMade()) s->counting = nullptr;
}

void FlyDistanceCounter::StartCount(PlayerControllerBase* driver) {
  if (!driver || driver != GameplayController::PlayerController()) return;
  Statics& s = engine::PerRuntime<Statics>::Get();
  s.counting = this;
  s.maxAirDistance = 0.0f;
  player = driver;
  lastDistanceReward = 0.0f;
  // At the take-off contact the wheels may still be on the ramp; until they have left it, ground
  // contact does not end the flight.
  airborne_ = false;
}

void FlyDistanceCounter::OnEnable() { Reset(); }

void FlyDistanceCounter::OnDisable() { Reset(); }

void FlyDistanceCounter::LateUpdate() {
  Statics* s = Shared();
  PlayerControllerBase* car = player.get();
  // A counter that lost its claim to another one stops here, even though it still remembers its
  // car.
  if (!s || s->counting.get() != this || !car || !car->carTranform) return;
  const float d = engine::Vector3::Distance(transform()->position(), car->carTranform->position());
  s->maxAirDistance = std::max(s->maxAirDistance, d);
  car->statistics.PostValue(PlayerStatisticsId::FLYDISTANCE, s->maxAirDistance, true);
  // With 10 m per unit, reaching 12 m pays 1 and moves the mark to 12, so the next payment is due
  // at 22 m. A car coming closer gives a negative gain and pays nothing.
  if (d - lastDistanceReward >= addmoneyDistance) {
    CurrencyManager::AddSoftEarned(engine::Mathf::FloorToInt((d - lastDistanceReward) / addmoneyDistance));
    lastDistanceReward = d;
  }
  // The flight ends where the car comes down.
  if (const vehicle::CarController* body = car->carController.get()) {
    // Checked last, so the distance in the landing frame still counts towards the maximum and the
    // payment.
    if (!Touching(*body))
      airborne_ = true;
    else if (airborne_)
      s->counting = nullptr;
  }
}
