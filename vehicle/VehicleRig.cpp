#include "vehicle/VehicleRig.hpp"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BulletAccess.hpp"
#include "engine/physics/PhysicsNative.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/TyreFriction.hpp"
#include "vehicle/WheelCollider.hpp"

namespace vehicle {

namespace bullet = engine::bullet;
namespace Mathf = engine::Mathf;
using engine::FromBt;
using engine::Quaternion;
using engine::ToBt;
using engine::Vector3;

namespace {

// Sideways slip is measured against at least this rolling speed, m/s, so that a car at walking pace
// does not read as sliding.
constexpr float kSlipFloorSpeed = 2.0f;
// A free wheel in the air keeps this share of its spin per second.
constexpr float kAirSpinKeep = 0.5f;

// Layers that colliders on `layer` collide with, as a ray mask.
int CollidingLayers(const engine::PhysicsWorld& physics, int layer) {
  int mask = 0;
  for (int other = 0; other < 32; ++other)
    if (physics.LayersCollide(layer, other)) mask |= 1 << other;
  return mask;
}

// Bullet's raycast vehicle with the package's tyre model.
struct GripLimitedVehicle final : btRaycastVehicle {
  using btRaycastVehicle::btRaycastVehicle;
  void updateFriction(btScalar dt) override { ApplyTyreFriction(*this, dt); }
};

}  // namespace

struct VehicleRig::Native {
  // Casts the suspension rays through the engine's queries: triggers and the car's own colliders are
  // skipped, and each wheel sees only the layers its object collides with. Bullet casts the wheels in
  // order, so the call count tells which wheel asks.
  struct Raycaster final : btVehicleRaycaster {
    Native* rig = nullptr;
    int next = 0;
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
      const size_t i = static_cast<size_t>(next++);
      if (i >= rig->hits.size()) return nullptr;
      rig->hits[i] = nullptr;
      const Vector3 origin = FromBt(from);
      const Vector3 ray = FromBt(to - from);
      const float length = ray.magnitude();
      engine::RaycastHit hit;
      if (!bullet::RaycastIgnoring(rig->body.get(), origin, ray, length, rig->masks[i], hit)) return nullptr;
      result.m_hitPointInWorld = ToBt(hit.point);
      result.m_hitNormalInWorld = ToBt(hit.normal);
      result.m_distFraction = length > 0.0f ? hit.distance / length : 0.0f;
      rig->hits[i] = hit.collider;
      return hit.collider;
    }
  };

  engine::Ref<engine::Rigidbody> body;
  btRigidBody* chassis = nullptr;
  Raycaster raycaster;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<GripLimitedVehicle> vehicle;
  std::vector<engine::Collider*> hits;  // per Bullet wheel, this step
  std::vector<int> masks;               // per Bullet wheel
  std::vector<Quaternion> axes;         // per Bullet wheel: its axes in the centre-of-mass frame
  bool live = false;  // the vehicle stepped this time
};

VehicleRig::VehicleRig(engine::Rigidbody& body) : native_(std::make_unique<Native>()) {
  Native& n = *native_;
  n.body = &body;
  n.raycaster.rig = &n;
  wheels_.reserve(4);
}

VehicleRig::~VehicleRig() = default;

engine::Rigidbody* VehicleRig::body() const { return native_->body.get(); }

void VehicleRig::Add(WheelCollider* wheel) {
  wheels_.push_back(wheel);
  dirty_ = true;
}

void VehicleRig::Remove(WheelCollider* wheel) {
  std::erase(wheels_, wheel);
  dirty_ = true;
}

void VehicleRig::Rebuild() {
  Native& n = *native_;
  // Emptied in place: the array keeps its storage for the wheels added back.
  while (n.vehicle->m_wheelInfo.size() > 0) n.vehicle->m_wheelInfo.pop_back();
  for (size_t i = 0; i < wheels_.size(); ++i) {
    const WheelCollider& w = *wheels_[i];
    n.vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                        Mathf::Max(w.suspensionDistance, 0.01f), Mathf::Max(w.radius, 0.01f), n.tuning, i < 2);
  }
  n.hits.assign(wheels_.size(), nullptr);
  n.masks.assign(wheels_.size(), ~0);
  n.axes.assign(wheels_.size(), Quaternion::identity());
  dirty_ = false;
}

void VehicleRig::BeforeStep(float dt) {
  Native& n = *native_;
  n.live = false;
  engine::Rigidbody* rb = n.body.get();
  if (!rb || !bullet::IsSimulated(*rb) || wheels_.empty() || rb->isKinematic()) return;
  if (!n.vehicle) {
    // The Bullet body lives as long as the component; the vehicle is made on first use.
    n.chassis = &bullet::NativeBody(*rb);
    n.vehicle = std::make_unique<GripLimitedVehicle>(n.tuning, n.chassis, &n.raycaster);
    n.vehicle->setCoordinateSystem(0, 1, 2);
    dirty_ = true;
  }
  if (dirty_) Rebuild();

  Vector3 comPosition;
  Quaternion comRotation;
  bullet::CenterOfMassFrame(*rb, comPosition, comRotation);
  const Quaternion fromCom = Quaternion::Inverse(comRotation);
  const engine::Transform* bodyTransform = rb->transform();
  const Vector3 bodyPosition = bodyTransform->position();
  const Quaternion fromBody = Quaternion::Inverse(bodyTransform->rotation());
  const float mass = Mathf::Max(rb->mass(), 0.001f);
  const engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
  bool driven = false;

  for (size_t i = 0; i < wheels_.size(); ++i) {
    const WheelCollider& w = *wheels_[i];
    btWheelInfo& info = n.vehicle->m_wheelInfo[static_cast<int>(i)];
    const engine::Transform* t = w.transform();
    const Quaternion axes = fromBody * t->rotation();
    const Vector3 local = fromBody * (t->position() - bodyPosition);
    info.m_chassisConnectionPointCS = ToBt(fromCom * (local - comPosition));
    n.axes[i] = fromCom * axes;
    info.m_wheelDirectionCS = ToBt(n.axes[i] * Vector3::down());
    info.m_wheelAxleCS = ToBt(n.axes[i] * Vector3::left());
    const float travel = Mathf::Max(w.suspensionDistance, 0.01f);
    info.m_suspensionRestLength1 = travel;
    info.m_maxSuspensionTravelCm = travel * 100.0f;
    info.m_wheelsRadius = Mathf::Max(w.radius, 0.01f);
    info.m_suspensionStiffness = Mathf::Max(w.spring, 0.0f) / mass;
    info.m_wheelsDampingCompression = Mathf::Max(w.damper, 0.0f) / mass;
    info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
    info.m_maxSuspensionForce = 1e9f;
    info.m_frictionSlip = Mathf::Max(w.grip, 0.0f);
    info.m_rollInfluence = Mathf::Clamp01(w.rollInfluence);
    info.m_steering = w.steerAngle * Mathf::Deg2Rad;
    // The tyre takes either a drive force or a brake, so the brake first eats into the drive.
    const float drive = w.motorTorque / info.m_wheelsRadius;
    const float brake = Mathf::Max(w.brakeTorque, 0.0f) / info.m_wheelsRadius;
    if (brake >= Mathf::Abs(drive)) {
      info.m_engineForce = 0.0f;
      info.m_brake = brake * dt;
    } else {
      info.m_engineForce = drive - Mathf::Sign(drive) * brake;
      info.m_brake = 0.0f;
    }
    driven = driven || info.m_engineForce != 0.0f;
    n.masks[i] = CollidingLayers(physics, w.gameObject()->layer());
  }
  if (driven) n.chassis->activate(true);
  n.live = n.chassis->isActive();
  if (!n.live) return;
  // The wheels act before Bullet integrates, so that at rest the springs and gravity cancel within
  // the step and the body reads no motion.
  n.raycaster.next = 0;
  n.vehicle->updateVehicle(dt);
}

void VehicleRig::AfterStep(float dt) {
  Native& n = *native_;
  if (!n.live) return;
  const btTransform& chassisPose = n.chassis->getCenterOfMassTransform();
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    const btWheelInfo& info = n.vehicle->m_wheelInfo[static_cast<int>(i)];
    const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
    w.grounded_ = ray.m_isInContact;
    w.suspensionLength_ = ray.m_suspensionLength;
    if (w.grounded_) {
      WheelHit& hit = w.hit_;
      const Vector3 normal = FromBt(ray.m_contactNormalWS);
      const Quaternion wheelAxes =
          FromBt(chassisPose.getRotation()) * n.axes[i] * Quaternion::AngleAxis(w.steerAngle, Vector3::up());
      const Vector3 forward = Vector3::ProjectOnPlane(wheelAxes * Vector3::forward(), normal).normalized();
      const Vector3 sideways = Vector3::Cross(normal, forward);
      const btVector3 velocity = n.chassis->getVelocityInLocalPoint(ray.m_contactPointWS - chassisPose.getOrigin());
      const float along = Vector3::Dot(FromBt(velocity), forward);
      const float across = Vector3::Dot(FromBt(velocity), sideways);
      hit.point = FromBt(ray.m_contactPointWS);
      hit.normal = normal;
      hit.forwardDir = forward;
      hit.sidewaysDir = sideways;
      hit.force = Mathf::Min(info.m_wheelsSuspensionForce, info.m_maxSuspensionForce);
      const float lost = 1.0f - Mathf::Clamp01(info.m_skidInfo);
      float sense = 0.0f;
      if (info.m_engineForce != 0.0f)
        sense = Mathf::Sign(info.m_engineForce);
      else if (info.m_brake > 0.0f && Mathf::Abs(along) > 0.01f)
        sense = -Mathf::Sign(along);
      hit.forwardSlip = lost * sense;
      hit.sidewaysSlip = across / Mathf::Max(Mathf::Abs(along), kSlipFloorSpeed);
      hit.collider = n.hits[i];
      w.spinRate_ = along / info.m_wheelsRadius;
    } else {
      w.hit_.collider = nullptr;
      w.spinRate_ *= Mathf::Pow(kAirSpinKeep, dt);
    }
    w.spinAngle_ = Mathf::Repeat(w.spinAngle_ + w.spinRate_ * dt, 2.0f * Mathf::PI);
  }
}

}  // namespace vehicle
