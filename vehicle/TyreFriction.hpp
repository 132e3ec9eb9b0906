#pragma once
// Package-internal: the tyre forces of a raycast vehicle for one step, in place of Bullet's own
// friction pass. Each grounded wheel asks for a sideways impulse that stops its contact sliding
// across, and a rolling impulse: the drive force, or the brake holding the contact still (up to the
// brake's strength). Together they may not exceed what the tyre's load and grip give (a friction
// circle of radius grip × load × step). A wheel asked for more slides: both impulses shrink to the
// circle, which itself shrinks to the sliding share of the grip, and `m_skidInfo` tells how much of
// the demand the tyre could carry (1 = all of it), which the slip readings and the aids use.
//
// Bullet's vehicle sets the wheels' suspension, contacts and transforms before this runs; the
// wheel's `m_frictionSlip` is its grip, `m_engineForce` its drive force (N) and `m_brake` the most
// brake impulse it may take this step (N·s).
class btRaycastVehicle;

namespace vehicle {

// A sliding tyre keeps this share of its peak grip (rubber grips less once it slides).
inline constexpr float kSlidingGrip = 0.8f;

void ApplyTyreFriction(btRaycastVehicle& vehicle, float dt);

}  // namespace vehicle
