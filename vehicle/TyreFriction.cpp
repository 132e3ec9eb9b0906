#include "vehicle/TyreFriction.hpp"

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace vehicle {

namespace {

constexpr int kMaxWheels = 16;

// Impulse along `dir` at `at` (relative to the centre of mass) that brings the contact point to
// rest along `dir` on its own.
btScalar ImpulseToStop(const btRigidBody& body, const btVector3& at, const btVector3& dir) {
  const btVector3 arm = at.cross(dir);
  const btScalar denominator = body.getInvMass() + arm.dot(body.getInvInertiaTensorWorld() * arm);
  if (denominator <= SIMD_EPSILON) return 0;
  return -body.getVelocityInLocalPoint(at).dot(dir) / denominator;
}

struct WheelImpulse {
  btVector3 forward, axle, at;
  btScalar along = 0, across = 0;
};

// The ground under a raycast wheel counts as a fixed body; its one instance is Bullet's.
struct FixedGround : btActionInterface {
  static btRigidBody& Body() { return getFixedBody(); }
};

}  // namespace

void ApplyTyreFriction(btRaycastVehicle& vehicle, float dt) {
  btRigidBody& chassis = *vehicle.getRigidBody();
  const int count = std::min(vehicle.getNumWheels(), kMaxWheels);
  std::array<WheelImpulse, kMaxWheels> wheels;
  int grounded = 0;
  for (int i = 0; i < count; ++i)
    if (vehicle.getWheelInfo(i).m_raycastInfo.m_isInContact) ++grounded;
  const btVector3 centre = chassis.getCenterOfMassPosition();

  for (int i = 0; i < count; ++i) {
    btWheelInfo& info = vehicle.m_wheelInfo[i];
    WheelImpulse& w = wheels[i];
    info.m_skidInfo = 1;
    if (!info.m_raycastInfo.m_isInContact) continue;
    const btVector3& normal = info.m_raycastInfo.m_contactNormalWS;
    const btVector3& contact = info.m_raycastInfo.m_contactPointWS;
    // The wheel frame's right column points along the axle's other end (the wheels' axle is -X).
    const btVector3 axle = -vehicle.getWheelTransformWS(i).getBasis().getColumn(vehicle.getRightAxis());
    w.axle = (axle - normal * axle.dot(normal)).safeNormalize();
    w.forward = normal.cross(w.axle).safeNormalize();
    w.at = contact - centre;

    btScalar side = 0;
    resolveSingleBilateral(chassis, contact, FixedGround::Body(), contact, 0, w.axle, side, dt);
    w.across = side;
    if (info.m_engineForce != 0) {
      w.along = info.m_engineForce * dt;
    } else {
      // Every grounded wheel brakes the same body, so each stops its share of the motion.
      const btScalar hold = ImpulseToStop(chassis, w.at, w.forward) / static_cast<btScalar>(grounded);
      w.along = std::clamp(hold, -info.m_brake, info.m_brake);
    }

    const btScalar limit = btMax(info.m_wheelsSuspensionForce, btScalar(0)) * info.m_frictionSlip * dt;
    const btScalar demand = std::sqrt(w.along * w.along + w.across * w.across);
    if (demand > limit) {
      const btScalar carried = demand > 0 ? limit / demand : 0;
      info.m_skidInfo = carried;
      const btScalar scale = carried * kSlidingGrip;
      w.along *= scale;
      w.across *= scale;
    }
  }

  const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(vehicle.getUpAxis());
  for (int i = 0; i < count; ++i) {
    const btWheelInfo& info = vehicle.getWheelInfo(i);
    if (!info.m_raycastInfo.m_isInContact) continue;
    const WheelImpulse& w = wheels[i];
    if (w.along != 0) chassis.applyImpulse(w.forward * w.along, w.at);
    if (w.across != 0) {
      // The sideways force acts lower than the contact as the roll influence says, so that a
      // small influence keeps the car from rolling over in a hard turn.
      const btVector3 lowered = w.at - up * (w.at.dot(up) * (1 - info.m_rollInfluence));
      chassis.applyImpulse(w.axle * w.across, lowered);
    }
  }
}

}  // namespace vehicle
