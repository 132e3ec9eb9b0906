/*
 * Turns the state of a car into light, smoke, rust and explosion effects. Update reads the car
 * controller and passes its state to the setters, and LateUpdate then brings smoke and rust in
 * line with the health. Start has to run before smoke can show, because it caches the emission
 * modules that the redraw writes to. Explosion is called from outside the frame steps and takes
 * off the wheels still on the car.
 */
#include "cars/CarDeco.hpp"

#include <string>

#include "cars/FxManager.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "data/PaintDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/GameStateManager.hpp"
#include "services/SoundManager.hpp"
#include "services/VibrationManager.hpp"
#include "vehicle/CarController.hpp"

namespace {
bool InShowroom() { return GameStateManager::CurrentState() == GameState::Main; }
}  // namespace

vehicle::CarController* CarDeco::carController() const {
  PlayerControllerBase* car = playerController.get();
  return car ? car->carController.get() : nullptr;
}

void CarDeco::Awake() {
  // The events are static and the handlers capture this, so OnDestroy removes them by the same
  // key.
  ItemDatas<WheelBase>::OnChanged().Add(this, [this](WheelBase*) { CosmeticChanged(); }, this);
  ItemDatas<PaintBase>::OnChanged().Add(this, [this](PaintBase*) { CosmeticChanged(); }, this);
}

void CarDeco::OnDestroy() {
  ItemDatas<WheelBase>::OnChanged().Remove(this);
  ItemDatas<PaintBase>::OnChanged().Remove(this);
}

void CarDeco::CosmeticChanged() {
  currentHp = -1.0f;
  RefreshSmokeAndRust();
}

void CarDeco::Start() {
  if (!playerController) playerController = GetComponent<PlayerControllerBase>();
  for (SmokeFX& smoke : smokes) {
    // Written as a negated test so that NaN is caught too; the smoke rate is divided by this
    // value.
    if (!(smoke.startPercent > 0.0f)) {
      engine::Debug::LogError("CarDeco: a smoke's startPercent must be above 0; using 0.3");
      smoke.startPercent = SmokeFX::kStartPercent;
    }
    if (engine::ParticleSystem* particles = smoke.particleSystem.get()) smoke.emission = &particles->emission();
    smoke.isInit = true;
  }
  const bool showroom = InShowroom();
  // Called directly because the setters stay silent when the value equals the field, and the
  // fields start as false.
  BrakeLight.Invoke(showroom);
  ReverseLight.Invoke(showroom);
  HeadLight.Invoke(showroom);
  IndicatorLightLeft.Invoke(false);
  IndicatorLightRight.Invoke(false);
  currentHp = -1.0f;
}

void CarDeco::Update() {
  if (InShowroom()) return;
  vehicle::CarController* car = carController();
  if (!car) return;
  set_brakeLightOn(car->brakeInput() >= kBrakeLightInput);
  set_reverseLightOn(car->direction() == -1);
  StepIndicators(engine::Time::deltaTime());
  set_booster(car->nitro.active());
  set_isCarDamage(car->damage.intact());
  set_shield(playerController->statistics.shield() > 0.0f);
}

// Needs a car, which Update has checked. With 0.1 s frames and the default 0.2 s times, the lamps
// are lit for two frames and dark for three, since the dark timer has to fall below zero.
void CarDeco::StepIndicators(float dt) {
  using vehicle::IndicatorState;
  const vehicle::CarLights& lights = carController()->lights;
  indicatorLightState = lights.indicators;
  set_headLightOn(lights.highBeamHeadLightsOn || lights.lowBeamHeadLightsOn);
  const bool right = indicatorLightState == IndicatorState::Right || indicatorLightState == IndicatorState::All;
  const bool left = indicatorLightState == IndicatorState::Left || indicatorLightState == IndicatorState::All;
  // A switch to Off is applied only here; the blink step below is skipped in that state.
  if (indicatorLightState != lastIndicatorLightState) {
    set_indicatorLightRightOn(right);
    set_indicatorLightLeftOn(left);
    ResetIndicatorLightTime();
  }
  if (indicatorLightState != IndicatorState::Off) {
    if (indicatorLightOnTimeLeft > 0.0f) {
      indicatorLightOnTimeLeft -= dt;
      set_indicatorLightRightOn(right);
      set_indicatorLightLeftOn(left);
    } else {
      set_indicatorLightRightOn(false);
      set_indicatorLightLeftOn(false);
      indicatorLightDelayTimeLeft -= dt;
      if (indicatorLightDelayTimeLeft < 0.0f) ResetIndicatorLightTime();
    }
  }
  lastIndicatorLightState = indicatorLightState;
}

void CarDeco::ResetIndicatorLightTime() {
  indicatorLightOnTimeLeft = indicatorLightOnTime;
  indicatorLightDelayTimeLeft = indicatorLightDelayTime;
}

void CarDeco::LateUpdate() { RefreshSmokeAndRust(); }

void CarDeco::RefreshSmokeAndRust() {
  PlayerControllerBase* car = playerController.get();
  if (!car) return;
  PlayerStatistics& stats = car->statistics;
  const int maxHp = stats.maxHp();
  // Returning on a maximum of 0 leaves currentHp alone, so the redraw still happens once there is
  // a maximum.
  if (static_cast<float>(stats.hp) == currentHp || maxHp <= 0) return;
  currentHp = static_cast<float>(stats.hp);
  const float p = stats.hpPercent();
  for (SmokeFX& smoke : smokes) {
    if (!smoke.emission) continue;
    // With startPercent 0.3 and a maximum of 60, the rate is 0 at 0.3 of the health, 30 at 0.15
    // and 60 at 0.
    const float rate =
        p <= smoke.startPercent ? (smoke.startPercent - p) * static_cast<float>(smoke.maxRateOverLifeTime) / smoke.startPercent
                                : 0.0f;
    smoke.emission->rateOverTime = rate;
    smoke.emission->rateOverDistance = rate;
  }
  Rust.Invoke(1.0f - p);
  if (stats.id == 1 && !car->isChased) VibrationManager::Vibrate(1);
}

void CarDeco::OnHPPercentChanged(float damageValue) {
  for (const OnHPPercentAction& entry : TakeDamageActions) {
    // The comparison gives one bit to test against the mask: for a conditionValue of 0.5, 0.3
    // gives 1, 0.5 gives 2 and 0.8 gives 4, so a mask of 6 fires from 0.5 upwards.
    const int code = damageValue < entry.conditionValue ? 1 : damageValue == entry.conditionValue ? 2 : 4;
    if (entry.condition == -1 || (entry.condition & code) != 0) entry.action.Invoke(damageValue);
  }
}

void CarDeco::TestOnDamageTaken(int damage) { engine::Debug::Log("Damage Taken: " + std::to_string(damage)); }

void CarDeco::Explosion(float force, int vibrationLevel) {
  vehicle::CarController* car = carController();
  engine::Transform* at = car ? car->transform() : transform();
  const engine::Vector3 position = at->position();
  FxManager::PlayExplosionFx(position + engine::Vector3{0.0f, 1.0f, 0.0f}, at, kExplosionFxSeconds);
  SoundManager::Play(kExplosionSound + std::to_string(engine::Random::Range(1, 4)));
  VibrationManager::Vibrate(vibrationLevel);
  if (car)
    for (int i = 0; i < static_cast<int>(car->wheels.size()); ++i) {
      engine::Transform* wheel = car->wheels[static_cast<std::size_t>(i)].wheelTransform();
      // A scale other than one marks a wheel that is already off, the same sign CarHPBar reads, so
      // it is not detached again.
      if (wheel && wheel->localScale() == engine::Vector3::one()) car->damage.DetachWheel(i);
    }
  if (!body && car) body = car->rigid();
  if (engine::Rigidbody* rigid = body.get()) {
    const float r = engine::Random::Range(-0.25f, 0.25f);
    // The blast centre sits 0.5 below the car's position and up to 0.25 to either side along x, so
    // the push comes from underneath and varies a little between blasts.
    rigid->AddExplosionForce(force, {position.x - r, position.y - 0.5f, position.z}, kExplosionRadius);
  }
}
