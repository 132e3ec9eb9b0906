#pragma once
// The looks of a car's body: the driving and health state turned into designer events (lights with
// blinking indicators, booster, shield, the intact flag), damage smoke and rust that follow the
// health, health-threshold actions, and the explosion of a wrecked car. Events fire only when their
// value changes; smoke and rust redraw only when the health changed (or a wheel or paint change asked
// for it). In the garage showroom the lights stay on and the frame step is skipped.
#include <vector>

#include "cars/CarParts.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/Ref.hpp"
#include "vehicle/CarLights.hpp"

class PlayerControllerBase;

namespace engine {
class ParticleSystem;
struct ParticleEmissionModule;
class Rigidbody;
}  // namespace engine

namespace vehicle {
class CarController;
}

class CarDeco : public CarDecoBase {
 public:
  static constexpr const char* kExplosionSound = "efx_explosion_0";
  static constexpr float kExplosionFxSeconds = 6.8f;
  static constexpr float kExplosionRadius = 10.0f;
  static constexpr float kBrakeLightInput = 0.1f;

  // Damage smoke: none above `startPercent` of the health, rising to `maxRateOverLifeTime` per second
  // (and per metre) at none left.
  struct SmokeFX {
    static constexpr float kStartPercent = 0.3f;
    engine::Ref<engine::ParticleSystem> particleSystem;
    float startPercent = kStartPercent;  // must be above 0
    int maxRateOverLifeTime = 60;
    engine::ParticleEmissionModule* emission = nullptr;
    bool isInit = false;
  };

  // Fires `action` with the health fraction when the comparison with `conditionValue` is in the
  // `condition` mask: 1 below, 2 equal, 4 above; -1 always.
  struct OnHPPercentAction {
    float conditionValue = 0.0f;
    int condition = -1;
    engine::EventSlot<float> action;
  };
  enum class DamageActionCondition : int { Smaller = 1, Equals = 2, Bigger = 3 };

  engine::EventSlot<bool> BrakeLight, ReverseLight, HeadLight, IndicatorLightLeft, IndicatorLightRight, Booster, Shield;
  engine::Ref<PlayerControllerBase> playerController;  // found on the same object when empty
  engine::EventSlot<bool> OnCarDamaged;
  // Rust 0..1 for the car's paint and wheel appliers (the car's builder binds them; forced writes).
  engine::EventSlot<float> Rust;

  vehicle::IndicatorState lastIndicatorLightState = vehicle::IndicatorState::Off;
  vehicle::IndicatorState indicatorLightState = vehicle::IndicatorState::Off;
  float indicatorLightDelayTime = 0.2f;  // s off in a blink
  float indicatorLightDelayTimeLeft = 0.0f;
  float indicatorLightOnTime = 0.2f;  // s on in a blink
  float indicatorLightOnTimeLeft = 0.0f;
  float currentHp = -1.0f;  // health smoke and rust last showed; -1 redraws
  engine::Ref<engine::Rigidbody> body;  // takes the explosion force; the car's body when empty
  std::vector<SmokeFX> smokes;
  std::vector<OnHPPercentAction> TakeDamageActions;

  bool isCarDamage() const { return _isCarDamage; }
  void set_isCarDamage(bool v) { Change(_isCarDamage, v, OnCarDamaged); }
  bool headLightOn() const { return _headLightOn; }
  void set_headLightOn(bool v) { Change(_headLightOn, v, HeadLight); }
  bool brakeLightOn() const { return _brakeLightOn; }
  void set_brakeLightOn(bool v) { Change(_brakeLightOn, v, BrakeLight); }
  bool reverseLightOn() const { return _reverseLightOn; }
  void set_reverseLightOn(bool v) { Change(_reverseLightOn, v, ReverseLight); }
  bool booster() const { return _booster; }
  void set_booster(bool v) { Change(_booster, v, Booster); }
  bool shield() const { return _shield; }
  void set_shield(bool v) { Change(_shield, v, Shield); }
  bool indicatorLightLeftOn() const { return _indicatorLightLeftOn; }
  void set_indicatorLightLeftOn(bool v) { Change(_indicatorLightLeftOn, v, IndicatorLightLeft); }
  bool indicatorLightRightOn() const { return _indicatorLightRightOn; }
  void set_indicatorLightRightOn(bool v) { Change(_indicatorLightRightOn, v, IndicatorLightRight); }

  vehicle::CarController* carController() const;

  void Explosion(float force, int vibrationLevel) override;
  void OnHPPercentChanged(float damageValue);
  void ResetWheelRender() {}
  void TestOnDamageTaken(int damage);
  void ResetIndicatorLightTime();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static void Change(bool& field, bool value, const engine::EventSlot<bool>& changed) {
    if (field == value) return;
    changed.Invoke(value);
    field = value;
  }
  void StepIndicators(float dt);
  void RefreshSmokeAndRust();
  void CosmeticChanged();

  bool _isCarDamage = false, _headLightOn = false, _brakeLightOn = false, _reverseLightOn = false, _booster = false,
       _shield = false, _indicatorLightLeftOn = false, _indicatorLightRightOn = false;
};
