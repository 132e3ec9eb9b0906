/*
 * Keeps one Bullet body in step with its Rigidbody and colliders. Rebuild refills the compound
 * from the solid colliders and sets the kinematic state, then ApplyMassProperties derives centre
 * of mass and inertia and shifts the child shapes to match. Bullet's body sits at the centre of
 * mass, so its pose is the actor pose times ComFrame, whereas triggers are separate objects placed
 * straight from the actor pose. The owner must be set before a rebuild, and the world before the
 * body is added to it.
 */
#include "engine/physics/BodyNative.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WorldNative.hpp"

namespace engine {

namespace {

constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
// The swept sphere of a fast body, as a share of its thinnest half size: inside the body, so it
// never catches what the body itself would not touch.
constexpr btScalar kSweptSphereShare = 0.9f;

// Volume and principal inertia (per unit mass) of a collider's solid, in its shape frame.
void SolidOf(const Collider& c, const ColliderNative& n, float& volume, Vector3& unitInertia) {
  const Collider::Geometry g = c.geometry();
  const Vector3 s = AbsComponents(n.builtScale);
  auto box = [&](Vector3 d) {
    volume = d.x * d.y * d.z;
    // Solid box formula per unit mass: a 2 x 1 x 4 box gives (1 + 16, 4 + 16, 4 + 1) / 12, about
    // (1.42, 1.67, 0.42).
    unitInertia = Vector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) / 12.0f;
  };
  switch (g.kind) {
    case Collider::Geometry::Kind::Box:
      box(Vector3::Scale(s, AbsComponents(g.size)));
      return;
    case Collider::Geometry::Kind::Sphere: {
      // A sphere can't stretch, so the largest scale component sets its radius.
      const float r = std::fabs(g.radius) * MaxComponent(s);
      volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
      unitInertia = Vector3::one() * (0.4f * r * r);
      return;
    }
    case Collider::Geometry::Kind::Capsule: {
      // Bounding box approximation of the inertia, exact volume.
      const auto* capsule = static_cast<const btCapsuleShape*>(n.shape.get());
      const float r = capsule->getRadius(), h = capsule->getHalfHeight() * 2.0f;
      // With radius 0.5 and a straight part of 1 along Y, the box is 1 x 2 x 1. Its volume of 2 is
      // then replaced by the capsule's own, about 1.31.
      Vector3 d(2.0f * r, 2.0f * r, 2.0f * r);
      (g.direction == 0 ? d.x : g.direction == 1 ? d.y : d.z) = h + 2.0f * r;
      box(d);
      volume = Mathf::PI * r * r * h + 4.0f / 3.0f * Mathf::PI * r * r * r;
      return;
    }
    case Collider::Geometry::Kind::Mesh:
      // A mesh counts with the volume and inertia of its scaled bounding box; without a mesh both
      // are zero.
      box(g.mesh ? Vector3::Scale(s, g.mesh->bounds().size()) : Vector3::zero());
      return;
  }
}

}  // namespace

BodyNative::BodyNative() {
  compound = std::make_unique<btCompoundShape>(true, 0);
  // Mass and inertia are placeholders until ApplyMassProperties runs.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(1, 1, 1));
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(this);
  body->setUserIndex(kBodyObjectTag);
  // Without this flag Bullet would overwrite the body's gravity with the world's on adding it,
  // undoing what ApplyFactorsAndGravity set for a body that doesn't use gravity.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void BodyNative::AddToWorld() {
  if (inWorld) return;
  world->world.addRigidBody(body.get());
  inWorld = true;
}

void BodyNative::RemoveFromWorld() {
  if (!inWorld) return;
  world->world.removeRigidBody(body.get());
  inWorld = false;
}

void BodyNative::Teleport(Vector3 position, Quaternion rotation) {
  actorPosition = position;
  actorRotation = rotation;
  // The caller gives the object's pose, while Bullet wants that of the centre of mass.
  const btTransform t = ActorTransform() * ComFrame();
  body->setWorldTransform(t);
  body->setInterpolationWorldTransform(t);
  // The world-space inertia depends on the rotation, so it has to follow the new pose.
  body->updateInertiaTensor();
  if (inWorld) {
    body->activate(true);
    world->world.updateSingleAabb(body.get());
  }
  triggerPosesDirty = true;
}

void BodyNative::Rebuild() {
  // Bullet picks the collision group of a body when it is added, from its static and kinematic
  // flags, so the flags change while the body is outside the world.
  RemoveFromWorld();
  while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
  const bool kinematic = owner->isKinematic_;
  layers = 0;
  for (Collider* c : children) {
    ColliderNative& n = c->native();
    // Stays -1 for a collider without a usable shape, and ApplyMassProperties then leaves it out.
    n.childIndex = -1;
    if (!n.EnsureShape(n.lossyScale, !kinematic)) continue;
    n.childIndex = compound->getNumChildShapes();
    // The identity pose is temporary: the real one depends on the centre of mass, which isn't
    // known until all the shapes are in.
    compound->addChildShape(btTransform::getIdentity(), n.shape.get());
    layers |= 1u << n.layer;
  }
  body->setCollisionShape(compound.get());
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  // A kinematic body must not fall asleep. DISABLE_DEACTIVATION sticks against setActivationState,
  // so leaving it again also takes forceActivationState.
  if (kinematic)
    body->forceActivationState(DISABLE_DEACTIVATION);
  else if (body->getActivationState() == DISABLE_DEACTIVATION)
    body->forceActivationState(ACTIVE_TAG);
  ApplyMassProperties();
  rebuild = false;
  if (active) {
    AddToWorld();
    body->activate(true);
  }
}

// Splits the mass among the colliders by volume, sums their inertia about the common centre and
// diagonalizes the sum into principal moments and axes. Values set on the Rigidbody replace the
// derived ones, each on its own.
void BodyNative::ApplyMassProperties() {
  const Rigidbody& rb = *owner;
  // Centre and inertia from the colliders: their mass follows their volume.
  Vector3 autoCentre;
  Vector3 autoInertia = Vector3::one();
  Quaternion autoRotation;
  struct Part {
    Vector3 centre;
    float volume;
    Vector3 unitInertia;
    Quaternion rotation;
  };
  // Only the first 64 colliders with a shape count towards centre and inertia; later ones are
  // still placed in the compound.
  Part parts[64];
  int count = 0;
  float totalVolume = 0.0f;
  for (Collider* c : children) {
    const ColliderNative& n = c->native();
    if (n.childIndex < 0 || count == 64) continue;
    Part& p = parts[count++];
    SolidOf(*c, n, p.volume, p.unitInertia);
    p.rotation = n.shapeRotation;
    p.centre = n.shapePosition + n.shapeRotation * n.massCentre;
    totalVolume += p.volume;
  }
  if (count > 0) {
    const float mass = rb.mass_;
    // Volumes 1 and 3 with a mass of 10 get 2.5 and 7.5. If the total volume is zero, the mass is
    // split evenly.
    auto share = [&](const Part& p) { return totalVolume > 0.0f ? mass * p.volume / totalVolume : mass / count; };
    for (int i = 0; i < count; ++i) autoCentre += parts[i].centre * share(parts[i]);
    autoCentre /= mass;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
      const float m = share(parts[i]);
      const btMatrix3x3 r(ToBt(parts[i].rotation));
      const btVector3 in = ToBt(parts[i].unitInertia * m);
      // Turns the part's principal inertia from its shape frame into the actor frame.
      tensor += r.scaled(in) * r.transpose();
      const btVector3 d = ToBt(parts[i].centre - autoCentre);
      const btScalar d2 = d.length2();
      // Parallel axis theorem: a part of mass 2 lying 3 along X from the centre adds 0 about X and
      // 18 about both Y and Z.
      tensor += btMatrix3x3(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),
                            -m * d.y() * d.x(), m * (d2 - d.y() * d.y()), -m * d.y() * d.z(),
                            -m * d.z() * d.x(), -m * d.z() * d.y(), m * (d2 - d.z() * d.z()));
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Leaves the principal moments on the tensor's diagonal and the matching rotation in axes.
    tensor.diagonalize(axes, btScalar(1e-6), 32);
    btQuaternion q;
    axes.getRotation(q);
    autoRotation = FromBt(q).normalized();
    autoInertia = {tensor[0][0], tensor[1][1], tensor[2][2]};
  }
  comPosition = rb.centerOfMassSet_ ? rb.centerOfMass_ : autoCentre;
  comRotation = rb.inertiaRotationSet_ ? rb.inertiaTensorRotation_.normalized() : autoRotation;
  inertia = rb.inertiaTensorSet_ ? rb.inertiaTensor_ : autoInertia;

  // Child poses are relative to the centre of mass: with it at (0, 0.5, 0) and unturned, a shape
  // at (0, 2, 0) goes to (0, 1.5, 0). The compound's bounds are recalculated once after the loop
  // instead of per child.
  const btTransform toCom = ComFrame().inverse();
  for (Collider* c : children) {
    const ColliderNative& n = c->native();
    if (n.childIndex >= 0)
      compound->updateChildTransform(n.childIndex, toCom * MakeTransform(n.shapePosition, n.shapeRotation), false);
  }
  compound->recalculateLocalAabb();
  // Reads the compound's bounds, so it comes after they are recalculated.
  EnableContinuousCollision();
  // Bullet treats mass 0 as immovable, so forces and contacts don't push a kinematic body.
  if (rb.isKinematic_)
    body->setMassProps(0.0f, btVector3(0, 0, 0));
  else
    body->setMassProps(rb.mass_, ToBt(inertia));
  // Has to follow setMassProps, because Bullet's setGravity turns the acceleration into a force
  // with the mass the body has at that moment.
  ApplyFactorsAndGravity();
  // A changed centre of mass moves the Bullet frame, so the pose is set anew to keep the object
  // where it was.
  const btTransform t = ActorTransform() * ComFrame();
  body->setWorldTransform(t);
  body->setInterpolationWorldTransform(t);
  body->updateInertiaTensor();
  if (inWorld) world->world.updateSingleAabb(body.get());
  triggerPosesDirty = true;
  massDirty = false;
}

void BodyNative::EnableContinuousCollision() {
  // A body that moves further in a step than half its thinnest size is swept as a sphere inside it
  // along the step, so that it stops at what it would cross (a thin road, a wall) instead of
  // tunnelling through. Slower bodies keep the cheaper discrete contacts.
  btVector3 lo, hi;
  compound->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * btScalar(0.5);
  const btScalar thinnest = compound->getNumChildShapes() > 0 ? half[half.minAxis()] : btScalar(0);
  const bool swept = !owner->isKinematic_ && thinnest > 0;
  // A thinnest half size of 0.25 gives a threshold of 0.25 and a sphere of radius 0.225. A
  // threshold of 0 turns sweeping off.
  body->setCcdMotionThreshold(swept ? thinnest : btScalar(0));
  body->setCcdSweptSphereRadius(swept ? thinnest * kSweptSphereShare : btScalar(0));
}

void BodyNative::ApplyFactorsAndGravity() {
  const RigidbodyConstraints c = owner->constraints_;
  // Bullet multiplies motion along each world axis by its factor, so 0 freezes the axis and 1
  // leaves it free.
  auto keep = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? btScalar(0) : btScalar(1); };
  body->setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX), keep(RigidbodyConstraints::FreezePositionY),
                                  keep(RigidbodyConstraints::FreezePositionZ)));
  body->setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                   keep(RigidbodyConstraints::FreezeRotationY),
                                   keep(RigidbodyConstraints::FreezeRotationZ)));
  body->setGravity(owner->useGravity_ && world ? world->gravity : btVector3(0, 0, 0));
}

void BodyNative::PlaceTriggers() {
  // Trigger poses skip ComFrame: these shapes aren't in the compound, so the centre of mass
  // doesn't affect them.
  const btTransform actor = ActorTransform();
  for (Collider* c : triggers) {
    ColliderNative& n = c->native();
    const btTransform pose = actor * MakeTransform(n.shapePosition, n.shapeRotation);
    n.object->setWorldTransform(pose);
    n.object->setInterpolationWorldTransform(pose);
    world->world.updateSingleAabb(n.object.get());
  }
  triggerPosesDirty = false;
}

void BodyNative::ClearPending() {
  force = torque = linearImpulse = angularImpulse = deltaV = deltaW = btVector3(0, 0, 0);
  // Only the flags are reset; the target pose of the last move keeps its old values.
  hasMovePosition = hasMoveRotation = false;
}

}  // namespace engine
