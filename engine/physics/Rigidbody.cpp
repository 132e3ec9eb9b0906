/*
 * Turns calls on the component into state of a Bullet body. Velocity, gravity and constraint
 * changes reach Bullet at once. Mass, kinematic and detection changes set a flag and queue the
 * body, so several changes cost one update at the next flush. Forces and move targets gather in
 * BodyNative until WorldNative::PreStep consumes them. Getters of derived mass data call
 * Sync(false) first, which settles what is queued.
 */
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/WorldNative.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

// The lower bound keeps the mass above zero, because Bullet treats a body of zero mass as static.
constexpr float kMinMass = 1e-7f;
constexpr float kMaxMass = 1e9f;

float Step() { return Runtime::Current().time().fixedDeltaTime; }

}  // namespace

// ---- Rigidbody ----

Rigidbody::Rigidbody() : world_(&PhysicsWorld::Current()), native_(std::make_unique<BodyNative>()) {
  // The owner and world links come first, since registration goes through native(). The GameObject
  // is not touched here; FlushBody looks it up on the body's first flush.
  native_->owner = this;
  native_->world = &world_->native();
  world_->native().AddBody(this);
  native_->ApplyFactorsAndGravity();
}

Rigidbody::~Rigidbody() { world_->native().RemoveBody(this); }

void Rigidbody::MassChanged() {
  native_->massDirty = true;
  world_->native().QueueBody(this);
}

// Forces on a kinematic or inactive body are dropped, not kept for later.
bool Rigidbody::CanAct() const { return !isKinematic_ && gameObject() && gameObject()->activeInHierarchy(); }

// A non-finite value becomes 1 and the rest is clamped, so 0 gives 1e-7 and NaN gives 1.
void Rigidbody::set_mass(float kg) {
  mass_ = Mathf::Clamp(std::isfinite(kg) ? kg : 1.0f, kMinMass, kMaxMass);
  MassChanged();
}

void Rigidbody::set_drag(float d) { drag_ = std::max(0.0f, d); }
void Rigidbody::set_angularDrag(float d) { angularDrag_ = std::max(0.0f, d); }

void Rigidbody::set_useGravity(bool on) {
  useGravity_ = on;
  native_->ApplyFactorsAndGravity();
  // A sleeping body would otherwise stay where it is, without falling.
  if (on) native_->body->activate(true);
}

void Rigidbody::set_isKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  native_->rebuild = true;
  world_->native().QueueBody(this);
}

void Rigidbody::set_detectCollisions(bool on) {
  if (detectCollisions_ == on) return;
  detectCollisions_ = on;
  native_->rebuild = true;
  // Trigger colliders have collision objects of their own, which a rebuild of the body's compound
  // does not cover, so their pairs are filtered again here.
  for (Collider* c : native_->triggers)
    if (c->native().object) world_->native().world.refreshBroadphaseProxy(c->native().object.get());
  world_->native().QueueBody(this);
}

void Rigidbody::set_constraints(RigidbodyConstraints c) {
  constraints_ = c;
  native_->ApplyFactorsAndGravity();
}

void Rigidbody::set_freezeRotation(bool on) {
  set_constraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                     : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::velocity() const { return FromBt(native_->body->getLinearVelocity()); }

void Rigidbody::set_velocity(Vector3 v) {
  native_->body->setLinearVelocity(ToBt(v));
  // Bullet does not move a sleeping body, so a new velocity has to wake it.
  native_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(native_->body->getAngularVelocity()); }

void Rigidbody::set_angularVelocity(Vector3 w) {
  native_->body->setAngularVelocity(ToBt(w));
  native_->body->activate(true);
}

Vector3 Rigidbody::centerOfMass() const {
  world_->Sync(false);
  // An inactive body is not settled by the sync and can still have dirty mass data; with no centre
  // set it reports zero.
  return native_->massDirty && !centerOfMassSet_ ? Vector3::zero() : native_->comPosition;
}

void Rigidbody::set_centerOfMass(Vector3 local) {
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  MassChanged();
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMassSet_ = false;
  MassChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

Vector3 Rigidbody::inertiaTensor() const {
  world_->Sync(false);
  return inertiaTensorSet_ ? inertiaTensor_ : native_->inertia;
}

void Rigidbody::set_inertiaTensor(Vector3 diagonal) {
  inertiaTensor_ = AbsComponents(diagonal);
  inertiaTensorSet_ = true;
  MassChanged();
}

Quaternion Rigidbody::inertiaTensorRotation() const {
  world_->Sync(false);
  return inertiaRotationSet_ ? inertiaTensorRotation_ : native_->comRotation;
}

void Rigidbody::set_inertiaTensorRotation(Quaternion q) {
  inertiaTensorRotation_ = q.normalized();
  inertiaRotationSet_ = true;
  MassChanged();
}

void Rigidbody::ResetInertiaTensor() {
  inertiaTensorSet_ = false;
  inertiaRotationSet_ = false;
  MassChanged();
}

Vector3 Rigidbody::position() const {
  if (!native_->active) return transform()->position();
  // Bullet keeps the pose of the centre of mass, so the inverse centre-of-mass frame leads back to
  // the object's pose.
  return FromBt((native_->body->getWorldTransform() * native_->ComFrame().inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!native_->active) return transform()->rotation();
  return FromBt((native_->body->getWorldTransform() * native_->ComFrame().inverse()).getRotation());
}

void Rigidbody::set_position(Vector3 p) {
  Transform* t = transform();
  t->set_position(p);
  // The position is read back from the Transform, so the body gets exactly the value that Flush
  // later compares against.
  if (native_->active) native_->Teleport(t->position(), native_->actorRotation);
}

void Rigidbody::set_rotation(Quaternion q) {
  Transform* t = transform();
  t->set_rotation(q);
  if (native_->active) native_->Teleport(native_->actorPosition, t->rotation());
}

// Only stores a target for PreStep; a second call before the step replaces the first.
void Rigidbody::MovePosition(Vector3 p) {
  native_->hasMovePosition = true;
  native_->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  native_->hasMoveRotation = true;
  native_->moveRotation = q;
}

// Each mode has its own sum because mass enters differently. For 10 along one axis, mass 2 and a
// step of 0.02 s, Force adds 0.1 m/s, Acceleration 0.2, Impulse 5 and VelocityChange 10.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (!CanAct()) return;
  BodyNative& b = *native_;
  const btVector3 v = ToBt(f);
  switch (mode) {
    case ForceMode::Force: b.force += v; break;
    case ForceMode::Acceleration: b.deltaV += v * Step(); break;
    case ForceMode::Impulse: b.linearImpulse += v; break;
    case ForceMode::VelocityChange: b.deltaV += v; break;
  }
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  if (!CanAct()) return;
  BodyNative& b = *native_;
  const btVector3 v = ToBt(t);
  switch (mode) {
    case ForceMode::Force: b.torque += v; break;
    case ForceMode::Acceleration: b.deltaW += v * Step(); break;
    case ForceMode::Impulse: b.angularImpulse += v; break;
    case ForceMode::VelocityChange: b.deltaW += v; break;
  }
}

// The rotation is taken at the call, so a turn made before the step does not turn the gathered
// force.
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }
void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode) {
  if (!CanAct()) return;
  AddForce(f, mode);
  // The lever arm runs from the centre of mass: (0, 0, 10) applied at an offset of (1, 0, 0) gives
  // the torque (0, -10, 0).
  AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!CanAct()) return;
  // Brings the list of solid colliders up to date before it is searched.
  world_->Sync(false);
  const Vector3 centre = worldCenterOfMass();
  Vector3 closest = centre;
  float best = Mathf::Infinity;
  for (Collider* c : native_->children) {
    const Vector3 p = c->ClosestPoint(position);
    const float d2 = (p - position).sqrMagnitude();
    if (d2 < best) {
      best = d2;
      closest = p;
    }
  }
  const float distance = (closest - position).magnitude();
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and distance 4 the factor is 0.6, so a force of 500 pushes with 300.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered origin; distance and falloff are measured from the true
  // position.
  const Vector3 origin = position - Vector3::up() * upwardsModifier;
  Vector3 direction = closest - origin;
  if (direction.sqrMagnitude() < 1e-12f) direction = centre - origin;
  // Last resort when the centre of mass coincides with the origin too, so that a zero vector is
  // never normalized.
  if (direction.sqrMagnitude() < 1e-12f) direction = Vector3::up();
  AddForceAtPosition(direction.normalized() * (explosionForce * falloff), closest, mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
  return GetPointVelocity(transform()->TransformPoint(localPoint));
}

bool Rigidbody::IsSleeping() const {
  return native_->inWorld && native_->body->getActivationState() == ISLAND_SLEEPING;
}

// Velocities are cleared so that the body does not resume its old motion on waking. Forces already
// gathered still wake it in the next PreStep.
void Rigidbody::Sleep() {
  if (isKinematic_) return;
  native_->body->setLinearVelocity(btVector3(0, 0, 0));
  native_->body->setAngularVelocity(btVector3(0, 0, 0));
  native_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { native_->body->activate(true); }

}  // namespace engine
