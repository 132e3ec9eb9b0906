/*
 * Keeps nitro off, full or soft and burns its energy, with Step ending it when the store runs dry.
 */
#include "vehicle/Nitro.hpp"

namespace vehicle {

void Nitro::set_active(bool on) {
  if (!on) {
    active_ = false;
    soft_ = false;
    energy_ = 0.0f;
    return;
  }
  if (energy_ <= 0.0f) return;
  active_ = true;
  soft_ = false;
}

void Nitro::SoftActivate() {
  if (energy_ > kSoftThreshold && !active_) {
    active_ = true;
    soft_ = true;
  }
}

void Nitro::Step(float boost, bool allowed, float dt) {
  const bool held = allowed && boost > 0.5f;
  // A press counts once, so in tap mode a boost still held after running dry does not restart
  // nitro when energy is added.
  const bool pressed = held && !boostWasHeld_;
  boostWasHeld_ = held;
  if (!active_) {
    if (held && (holdToActivate || pressed) && energy_ > 0.0f) {
      active_ = true;
      soft_ = false;
    }
  } else if (!soft_ && holdToActivate && !held) {
    // Letting go of the boost ends held nitro and keeps what is left.
    active_ = false;
  }
  if (!active_) return;
  // A 0.02 s step burns 0.2 energy in full mode, 0.1 in soft.
  energy_ -= kConsumption * (soft_ ? 0.5f : 1.0f) * dt;
  if (energy_ <= 0.0f) {
    energy_ = 0.0f;
    active_ = false;
    soft_ = false;
  }
}

}  // namespace vehicle
