#pragma once
// A car's nitro: an energy store that burns while nitro is active and gives the car extra push and a
// higher top speed meanwhile. Nitro starts from the boost input (held, or tapped when hold-to-activate
// is off) or from a soft activation, which is gentler on the car and on the energy. Running dry ends
// it. Energy may be topped up past the maximum; the maximum only sets what "full" means.
namespace vehicle {

class Nitro {
 public:
  // Energy burnt per second while active; soft activation burns half of it.
  static constexpr float kConsumption = 10.0f;
  // Energy needed for a soft activation.
  static constexpr float kSoftThreshold = 5.0f;

  float energy() const { return energy_; }
  void set_energy(float e) { energy_ = e > 0.0f ? e : 0.0f; }
  float maxEnergy() const { return maxEnergy_; }
  void set_maxEnergy(float e) { maxEnergy_ = e > 0.0f ? e : 0.0f; }
  // Adds with no upper limit.
  void AddEnergy(float amount) { set_energy(energy_ + amount); }

  bool active() const { return active_; }
  // Switching it on (with energy left) starts full nitro; switching it off also empties the energy
  // and ends soft mode.
  void set_active(bool on);
  bool soft() const { return soft_; }
  void set_soft(bool on) { soft_ = on; }
  // With energy above the threshold and nitro not active: active in soft mode.
  void SoftActivate();

  bool holdToActivate = true;  // nitro only while the boost input is held
  float topSpeedBonus = 0.0f;  // km/h added to the top speed while active

  // One physics step: `boost` the boost input, `allowed` whether the car may use nitro now.
  void Step(float boost, bool allowed, float dt);
  // Drive torque factor while active: 1.5 full, 1.25 soft, 1 off.
  float TorqueFactor() const { return active_ ? (soft_ ? 1.25f : 1.5f) : 1.0f; }

 private:
  float energy_ = 0.0f;
  float maxEnergy_ = 100.0f;
  bool active_ = false;
  bool soft_ = false;
  bool boostWasHeld_ = false;
};

}  // namespace vehicle
