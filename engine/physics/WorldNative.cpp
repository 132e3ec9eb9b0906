/*
 * Keeps the Bullet world in line with the components and runs the fixed step. Components register
 * and queue themselves; Flush then settles bodies, attaches colliders to the nearest body above
 * them or as static objects, and rebuilds or moves what changed. Step runs a polling flush, feeds
 * gathered forces to Bullet in PreStep, simulates, writes poses back in PostStep and dispatches
 * callbacks last. Solid colliders of a body become children of its compound, while triggers and
 * static colliders own a collision object each. Serials fix the processing order, and the dirty
 * lists with their queued flags hold each entry once.
 */
#include "engine/physics/WorldNative.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

namespace {

constexpr float kDefaultFriction = 0.6f;

// Solid colliders of a compound pair only meet when their layers collide.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  // Shapes without the collider tag carry no ColliderNative to read, so their pairs are let
  // through.
  if (!a || !b || a->getUserIndex() != kColliderShapeTag || b->getUserIndex() != kColliderShapeTag) return true;
  const auto* ca = static_cast<const ColliderNative*>(a->getUserPointer());
  const auto* cb = static_cast<const ColliderNative*>(b->getUserPointer());
  return ca->world->LayersCollide(ca->layer, cb->layer);
}

// Friction and bounciness of two surfaces combine as their average.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Bullet's compound-pair and material hooks are process-wide and the same for every world, so the
// first world sets them and later ones (another runtime, another thread) never write them again.
void InstallBulletHooks() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
  });
}

// What the pair rules need to know about one collision object.
struct Side {
  // False for objects without an engine tag; PairFilter leaves those to Bullet's own group and
  // mask test.
  bool ours = false;
  const Rigidbody* body = nullptr;
  bool dynamic = false;
  bool trigger = false;
  bool detect = true;
  // Bit mask with one bit per layer. A compound body can hold several bits, a single collider has
  // exactly one.
  std::uint32_t layers = 0;
};

// A collider on a body takes movement and detection from that body; without a body it counts as
// static and detecting. Only separate collider objects can be triggers, so a body object reports
// false.
Side SideOf(const btCollisionObject* o) {
  Side s;
  if (o->getUserIndex() == kBodyObjectTag) {
    const auto* b = static_cast<const BodyNative*>(o->getUserPointer());
    s = {true, b->owner, !b->owner->isKinematic(), false, b->owner->detectCollisions(), b->layers};
  } else if (o->getUserIndex() == kColliderObjectTag) {
    const auto* c = static_cast<const ColliderNative*>(o->getUserPointer());
    const Rigidbody* body = c->body;
    s = {true, body, body && !body->isKinematic(), c->owner->isTrigger(), !body || body->detectCollisions(),
         1u << c->layer};
  }
  return s;
}

// Bullet damps by (1 - d)^step; the engine's drag keeps 1 - drag * step of the velocity each step.
float BulletDamping(float drag, float dt) {
  // Solves (1 - d)^dt = 1 - drag * dt for d. With drag 1 and a step of 0.02 s, 0.98 has to remain,
  // so d = 1 - 0.98^50, about 0.636. A drag * dt of 1 or more stops the body within one step.
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  const float keep = 1.0f - std::min(1.0f, drag * dt);
  if (keep <= 0.0f) return 1.0f;
  return 1.0f - std::pow(keep, 1.0f / dt);
}

bool IsZero(const btVector3& v) { return v.x() == 0 && v.y() == 0 && v.z() == 0; }

}  // namespace

// Decides which overlapping pairs Bullet keeps. The answer is cached with the pair, so a later
// change of layer, trigger state or detection takes effect only once the proxy is refreshed or the
// object is added again.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Side a = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Side b = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a.ours || !b.ours)
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) && (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
  if (!a.detect || !b.detect) return false;
  if (!a.body && !b.body) return false;  // something has to move
  // Parts of one body, such as its compound and its own triggers, never meet each other.
  if (a.body && a.body == b.body) return false;
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;  // nothing would respond
  // Visits the set bits of one side, lowest first; rest & (rest - 1) clears the bit just handled,
  // so 0b101 tests layers 0 and 2. One colliding layer is enough here, and ChildShapesMeet then
  // rejects the single child shapes whose layers do not collide.
  for (std::uint32_t rest = a.layers; rest; rest &= rest - 1)
    if (world->layerCollides[std::countr_zero(rest)] & b.layers) return true;
  return false;
}

// ---- WorldNative: registration ----

btDefaultCollisionConstructionInfo WorldNative::ConfigurationInfo() {
  btDefaultCollisionConstructionInfo info;
  // Room reserved up front for contact manifolds and collision algorithms; Bullet falls back on
  // the heap beyond it, so these are not limits.
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

WorldNative::WorldNative(PhysicsWorld& o) : owner(o) {
  filter.world = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(gravity);
  // Bullet then refreshes the bounds of active objects only, so code that moves a static or
  // sleeping object has to call updateSingleAabb itself.
  world.setForceUpdateAllAabbs(false);
  // Overlaps are pushed apart by position correction alone, so that a resolved contact never gains
  // a separating speed it did not have (bodies that meet without bounce stay together).
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  InstallBulletHooks();
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  // All bits set: at the start every layer collides with every other and with itself.
  std::fill(std::begin(layerCollides), std::end(layerCollides), ~0u);
  bodies.reserve(256);
  colliders.reserve(1024);
  dirtyColliders.reserve(256);
  dirtyBodies.reserve(64);
  movable.reserve(256);
  written.reserve(256);
  Runtime::Current().WatchWrites();
}

WorldNative::~WorldNative() = default;

// The list index must stay equal to the body's place in the list, because RemoveBody clears that
// slot directly.
void WorldNative::AddBody(Rigidbody* rb) {
  BodyNative& b = rb->native();
  b.world = this;
  b.listIndex = bodies.size();
  bodies.push_back(rb);
  QueueBody(rb);
}

void WorldNative::RemoveBody(Rigidbody* rb) {
  BodyNative& b = rb->native();
  if (!b.retired) RetireBody(rb);
  // The slot is emptied, not erased, so that indices of other bodies stay valid until Compact
  // runs. The dirty list must drop the pointer as well, or the next flush would use a destroyed
  // body.
  bodies[b.listIndex] = nullptr;
  holes = true;
  std::erase(dirtyBodies, rb);
}

void WorldNative::RetireBody(Rigidbody* rb) {
  BodyNative& b = rb->native();
  b.retired = true;
  b.active = false;
  b.RemoveFromWorld();
  // Works on a copy, since Detach erases from the very lists being walked. Each collider is queued
  // again so that the next flush finds it another body or makes it static.
  std::vector<Collider*> attached = b.children;
  attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
  for (Collider* c : attached) {
    Detach(c, true);
    QueueCollider(c);
  }
  if (b.object) {
    auto it = bodyByObject.find(b.object);
    if (it != bodyByObject.end() && it->second == rb) {
      bodyByObject.erase(it);
      // Another body on the same object takes over.
      for (Rigidbody* other : bodies)
        if (other && other != rb && !other->native().retired && other->native().object == b.object) {
          bodyByObject[b.object] = other;
          break;
        }
    }
  }
  // Colliders remember the revision they resolved their body at; raising it makes them search
  // again.
  ++bodyRevision;
  structureDirty = true;
}

void WorldNative::AddCollider(Collider* c) {
  ColliderNative& n = c->native();
  n.world = this;
  // Serials rise with registration and are not reused, which gives sorting a stable order
  // independent of addresses.
  n.serial = nextSerial++;
  n.listIndex = colliders.size();
  colliders.push_back(c);
}

void WorldNative::RemoveCollider(Collider* c) {
  ColliderNative& n = c->native();
  Detach(c, true);
  if (n.queued) std::erase(dirtyColliders, c);
  colliders[n.listIndex] = nullptr;
  holes = true;
}

void WorldNative::QueueCollider(Collider* c) {
  // Set even when the collider is already queued, because Flush clears this flag before it works
  // through the lists.
  structureDirty = true;
  ColliderNative& n = c->native();
  if (n.queued) return;
  n.queued = true;
  dirtyColliders.push_back(c);
}

void WorldNative::QueueBody(Rigidbody* rb) {
  structureDirty = true;
  BodyNative& b = rb->native();
  if (b.queued) return;
  b.queued = true;
  dirtyBodies.push_back(rb);
}

// Closes the holes left by removals, keeps the order and renumbers the items: [A, null, C] becomes
// [A, C], with C at index 1.
void WorldNative::Compact() {
  auto compact = [](auto& list) {
    size_t out = 0;
    for (auto* item : list)
      if (item) {
        item->native().listIndex = out;
        list[out++] = item;
      }
    list.resize(out);
  };
  compact(bodies);
  compact(colliders);
  holes = false;
}

// ---- WorldNative: attaching colliders ----

Rigidbody* WorldNative::ResolveBody(const GameObject* go) const {
  // The search starts at the object itself and goes up to the root, so the nearest body wins.
  // Retired bodies are passed over.
  for (const GameObject* g = go; g; g = g->parent()) {
    auto it = bodyByObject.find(g);
    if (it != bodyByObject.end() && !it->second->native().retired) return it->second;
  }
  return nullptr;
}

// Wakes bodies whose bounds touch the object's, widened by the contact offset. Without it a
// sleeping body would stay in the air when the floor under it goes away, or ignore a solid that
// appears against it.
void WorldNative::WakeAround(const btCollisionObject* object) {
  struct Waker : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o != self && o->getUserIndex() == kBodyObjectTag) o->activate(true);
      return true;
    }
  } waker;
  waker.self = object;
  btVector3 lo, hi;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
  const btVector3 pad(kContactOffset, kContactOffset, kContactOffset);
  broadphase.aabbTest(lo - pad, hi + pad, waker);
}

void WorldNative::Detach(Collider* c, bool forget) {
  ColliderNative& n = c->native();
  // The contact reporter's records are dropped only on request; a collider rebuilt in place on the
  // same body keeps them.
  if (forget) reporter.Forget(n.serial);
  switch (n.mode) {
    case ColliderMode::None:
      return;
    case ColliderMode::Static:
    case ColliderMode::BodyTrigger:
      // Has to run before the removal, while the object still has its shape and pose.
      if (n.mode == ColliderMode::Static && !c->isTrigger()) WakeAround(n.object.get());
      world.removeCollisionObject(n.object.get());
      n.object.reset();
      if (n.mode == ColliderMode::BodyTrigger) std::erase(n.body->native().triggers, c);
      break;
    case ColliderMode::BodyChild: {
      BodyNative& b = n.body->native();
      // The body leaves the world before its compound changes; the rebuild flag and the queue
      // entry hand it to the settling pass.
      b.RemoveFromWorld();
      b.compound->removeChildShape(n.shape.get());
      std::erase(b.children, c);
      b.rebuild = true;
      QueueBody(n.body);
      break;
    }
  }
  n.mode = ColliderMode::None;
  n.body = nullptr;
  n.childIndex = -1;
  structureDirty = true;
}

void WorldNative::Attach(Collider* c, ColliderMode mode, Rigidbody* rb) {
  ColliderNative& n = c->native();
  n.mode = mode;
  n.body = rb;
  if (mode == ColliderMode::BodyChild) {
    BodyNative& b = rb->native();
    // Inserted by serial, so the child order follows registration and not the order in which
    // colliders happened to be attached.
    auto at = std::upper_bound(b.children.begin(), b.children.end(), n.serial,
                               [](std::uint64_t s, Collider* other) { return s < other->native().serial; });
    b.children.insert(at, c);
    b.rebuild = true;
    QueueBody(rb);
    return;
  }
  // Without a usable shape the collider goes back to being unattached, and no collision object is
  // created.
  if (!n.EnsureShape(n.lossyScale, false)) {
    n.mode = ColliderMode::None;
    n.body = nullptr;
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(n.shape.get());
  object->setUserPointer(&n);
  object->setUserIndex(kColliderObjectTag);
  object->setFriction(kDefaultFriction);
  // Restitution is averaged with the other surface, so one of 0.8 meets this object with 0.4.
  object->setRestitution(0.0f);
  int flags = mode == ColliderMode::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Triggers stay awake so that they notice sleeping bodies; static solids sleep.
  object->forceActivationState(c->isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  btTransform pose = MakeTransform(n.shapePosition, n.shapeRotation);
  if (mode == ColliderMode::BodyTrigger) {
    BodyNative& b = rb->native();
    // The shape's pose is relative to the body here, so the body's pose goes in front. For a
    // static collider it is already in world space.
    pose = b.ActorTransform() * pose;
    auto at = std::upper_bound(b.triggers.begin(), b.triggers.end(), n.serial,
                               [](std::uint64_t s, Collider* other) { return s < other->native().serial; });
    b.triggers.insert(at, c);
  }
  object->setWorldTransform(pose);
  object->setInterpolationWorldTransform(pose);
  n.object = std::move(object);
  world.addCollisionObject(n.object.get());
  if (mode == ColliderMode::Static && !c->isTrigger()) WakeAround(n.object.get());
}

// Brings one collider in line with its object. The fingerprint of the transforms between collider
// and body shows whether anything moved. With `poll` it goes on to check the layer and scale even
// when the fingerprint is unchanged; without it, an unchanged collider returns early.
void WorldNative::UpdateCollider(Collider* c, bool poll) {
  ColliderNative& n = c->native();
  n.queued = false;
  if (!n.wanted || !c->IsAlive() || !c->isActiveAndEnabled()) {
    if (n.simulated()) Detach(c, true);
    return;
  }
  const GameObject* go = c->gameObject();
  // The search for a body is repeated only when the cached answer may be stale: not simulated yet,
  // new geometry, or a body that came or went.
  bool resolve = !n.simulated() || n.geometryDirty || n.bodyRevision != bodyRevision;
  Rigidbody* rb = resolve ? ResolveBody(go) : n.body;
  std::uint64_t hash = n.Fingerprint(rb ? rb->native().object : nullptr);
  // A different fingerprint can also mean a new parent, so the body is resolved again and the hash
  // is taken relative to the body found.
  if (!resolve && hash != n.chainHash) {
    resolve = true;
    rb = ResolveBody(go);
    hash = n.Fingerprint(rb ? rb->native().object : nullptr);
  }
  if (!poll && !resolve && hash == n.chainHash) return;
  const bool moved = hash != n.chainHash || resolve;
  n.bodyRevision = bodyRevision;
  n.chainHash = hash;

  if (moved) n.Locate(rb ? rb->native().object : nullptr, rb ? rb->native().lossyScale : Vector3::one());

  const ColliderMode mode = rb ? (c->isTrigger() ? ColliderMode::BodyTrigger : ColliderMode::BodyChild) : ColliderMode::Static;
  // Keeps the layer within 0 to 31, so that it is a valid index and shift; 35 would become 3.
  const int layer = go->layer() & 31;
  const bool layerChanged = layer != n.layer;
  n.layer = layer;
  // A change of attachment, geometry or scale needs a new shape or object. A plain move or layer
  // change is handled below at less cost.
  if (mode != n.mode || rb != n.body || n.geometryDirty || !Exactly(n.lossyScale, n.builtScale)) {
    const bool sameAttachment = mode == n.mode && rb == n.body;
    Detach(c, !sameAttachment);
    Attach(c, mode, rb);
    return;
  }
  if (moved) {
    switch (mode) {
      case ColliderMode::Static: {
        const btTransform pose = MakeTransform(n.shapePosition, n.shapeRotation);
        // Wakes bodies at the old place and again at the new one: those that lose their support
        // and those that are now touched.
        if (!c->isTrigger()) WakeAround(n.object.get());
        n.object->setWorldTransform(pose);
        n.object->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(n.object.get());
        if (!c->isTrigger()) WakeAround(n.object.get());
        break;
      }
      case ColliderMode::BodyChild:
        // A shifted child changes the derived centre of mass and inertia, so it goes through the
        // mass update.
        rb->native().massDirty = true;
        QueueBody(rb);
        break;
      case ColliderMode::BodyTrigger:
        rb->native().triggerPosesDirty = true;
        QueueBody(rb);
        break;
      case ColliderMode::None:
        break;
    }
  }
  if (layerChanged) {
    if (mode == ColliderMode::BodyChild) {
      rb->native().rebuild = true;
      QueueBody(rb);
    } else {
      // A new proxy makes the pair filter run again with the new layer.
      world.refreshBroadphaseProxy(n.object.get());
    }
  }
}

// ---- WorldNative: flush ----

void WorldNative::FlushBody(Rigidbody* rb, bool poll) {
  BodyNative& b = rb->native();
  if (b.retired) return;
  if (!rb->IsAlive()) {
    RetireBody(rb);
    return;
  }
  if (!b.object) {
    b.object = rb->gameObject();
    // Only the first body on an object enters the map and receives colliders; a further one waits
    // until RetireBody hands the place over.
    if (!bodyByObject.count(b.object)) bodyByObject[b.object] = rb;
    ++bodyRevision;
  }
  const Transform* t = b.object->transform();
  const bool active = b.object->activeInHierarchy();
  if (active != b.active) {
    b.active = active;
    if (!active) {
      b.RemoveFromWorld();
      return;
    }
    // The pose and scale may have changed while the body was inactive, so they are read afresh
    // before the rebuild.
    b.actorPosition = t->position();
    b.actorRotation = t->rotation();
    b.lossyScale = t->lossyScale();
    b.rebuild = true;
    QueueBody(rb);
  } else if (active && poll) {
    const Vector3 scale = t->lossyScale();
    if (!Exactly(scale, b.lossyScale)) {
      b.lossyScale = scale;
      // Clearing the stored fingerprint makes UpdateCollider see a move and locate the shape again
      // under the new scale.
      for (Collider* c : b.children) c->native().chainHash = 0;
      for (Collider* c : b.triggers) c->native().chainHash = 0;
    }
  }
}

// With `poll` it visits every body and looks for moved Transforms; without it, it handles the
// queued items only and returns at once when nothing is queued. Bodies settle last, so that
// collider changes of one flush are gathered into a single rebuild per body.
void WorldNative::Flush(bool poll) {
  if (!poll && !structureDirty) return;
  structureDirty = false;
  if (holes) Compact();

  // Bodies first, so that colliders find them.
  if (poll) {
    for (Rigidbody* rb : bodies)
      if (rb) FlushBody(rb, true);
  } else {
    // Walked by index because handling one body can queue others, and the growing list would
    // invalidate iterators.
    for (size_t i = 0; i < dirtyBodies.size(); ++i) FlushBody(dirtyBodies[i], false);
  }

  if (poll) {
    PollColliders();
    for (Collider* c : dirtyColliders) c->native().queued = false;
  } else {
    std::sort(dirtyColliders.begin(), dirtyColliders.end(),
              [](Collider* a, Collider* b) { return a->native().serial < b->native().serial; });
    for (size_t i = 0; i < dirtyColliders.size(); ++i) UpdateCollider(dirtyColliders[i], false);
  }
  dirtyColliders.clear();

  // Finishes one body: takes over a moved Transform, then rebuilds it or, when only the mass data
  // is stale, updates that alone, and finally places its triggers.
  auto settle = [this, poll](Rigidbody* rb) {
    BodyNative& b = rb->native();
    b.queued = false;
    if (!poll) FlushBody(rb, false);  // queued by a collider after the bodies' pass
    if (!b.active || b.retired) return;
    if (poll) {
      const Transform* t = b.object->transform();
      const Vector3 p = t->position();
      const Quaternion q = t->rotation();
      if (!Exactly(p, b.actorPosition) || !Exactly(q, b.actorRotation)) {
        // A pending rebuild or mass update works from the stored pose, so noting the new one is
        // enough here. Otherwise the body is teleported at once.
        if (b.rebuild || b.massDirty) {
          b.actorPosition = p;
          b.actorRotation = q;
        } else {
          b.Teleport(p, q);
        }
      }
    }
    if (b.rebuild)
      b.Rebuild();
    else if (b.massDirty)
      b.ApplyMassProperties();
    if (b.triggerPosesDirty) b.PlaceTriggers();
  };
  if (poll) {
    for (Rigidbody* rb : bodies)
      if (rb) settle(rb);
    for (Rigidbody* rb : dirtyBodies) rb->native().queued = false;
  } else {
    for (size_t i = 0; i < dirtyBodies.size(); ++i) settle(dirtyBodies[i]);
  }
  dirtyBodies.clear();

  // Existing pairs keep their old verdict until their proxies are refreshed, so each object in the
  // world is filtered again.
  if (refilterAll) {
    refilterAll = false;
    for (Collider* c : colliders)
      if (c && c->native().object) world.refreshBroadphaseProxy(c->native().object.get());
    for (Rigidbody* rb : bodies)
      if (rb && rb->native().inWorld) world.refreshBroadphaseProxy(rb->native().body.get());
  }
  // Anything queued while settling (a rebuilt body re-adding its triggers) waits for the next flush.
  structureDirty = !dirtyColliders.empty() || !dirtyBodies.empty();
}

void WorldNative::PollColliders() {
  Runtime::Current().TakeWritten(written);
  if (polledRevision != bodyRevision) {
    // A body came or went: any collider may belong to another body now.
    polledRevision = bodyRevision;
    for (Collider* c : colliders)
      if (c) UpdateCollider(c, true);
    return;
  }
  // Changed colliders first, in registration order as a full poll would take them.
  std::sort(dirtyColliders.begin(), dirtyColliders.end(),
            [](Collider* a, Collider* b) { return a->native().serial < b->native().serial; });
  for (size_t i = 0; i < dirtyColliders.size(); ++i) UpdateCollider(dirtyColliders[i], true);
  // Colliders on bodies move with them; the rest only when an object at or above them was written.
  // Listed first, as updating one may move it between its body's lists.
  movable.clear();
  for (Rigidbody* rb : bodies)
    if (rb) {
      const BodyNative& b = rb->native();
      movable.insert(movable.end(), b.children.begin(), b.children.end());
      movable.insert(movable.end(), b.triggers.begin(), b.triggers.end());
    }
  for (Collider* c : movable) UpdateCollider(c, true);
  for (const Ref<GameObject>& ref : written)
    if (const GameObject* go = ref.get()) PollStaticBelow(go);
  written.clear();
}

void WorldNative::PollStaticBelow(const GameObject* go) {
  // Covers the whole subtree, because writing a parent moves everything below it. Colliders on
  // bodies are skipped, as the movable list has handled them, and so are those of another world.
  for (const auto& component : go->components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->native().world == this && !c->native().body)
      UpdateCollider(c, true);
  for (const auto& child : go->children()) PollStaticBelow(child.get());
}

// ---- WorldNative: step ----

void WorldNative::PreStep(float dt) {
  for (Rigidbody* rb : bodies) {
    if (!rb) continue;
    BodyNative& b = rb->native();
    if (!b.inWorld) {
      // Forces and move targets given to a body outside the world are dropped, so they do not
      // build up and strike when it returns.
      b.ClearPending();
      continue;
    }
    btRigidBody& body = *b.body;
    if (b.hasMovePosition || b.hasMoveRotation) {
      // The part without a target keeps its current value, so MovePosition alone leaves the
      // rotation as it is.
      const Vector3 p = b.hasMovePosition ? b.movePosition : b.actorPosition;
      const Quaternion q = b.hasMoveRotation ? b.moveRotation.normalized() : b.actorRotation;
      if (rb->isKinematic()) {
        // Only the target moves: Bullet derives the sweep's velocity from the last pose.
        b.actorPosition = p;
        b.actorRotation = q;
        body.setWorldTransform(b.ActorTransform() * b.ComFrame());
      } else {
        b.Teleport(p, q);
      }
      b.moved = true;
    }
    if (!rb->isKinematic()) {
      const bool pushed = !IsZero(b.force) || !IsZero(b.torque) || !IsZero(b.linearImpulse) ||
                          !IsZero(b.angularImpulse) || !IsZero(b.deltaV) || !IsZero(b.deltaW);
      if (pushed) {
        // Waking comes first, because Bullet does not integrate forces on a sleeping body.
        body.activate(true);
        body.applyCentralForce(b.force);
        body.applyTorque(b.torque);
        body.applyCentralImpulse(b.linearImpulse);
        body.applyTorqueImpulse(b.angularImpulse);
        // Bullet's force and impulse calls apply the axis factors themselves, but setting a
        // velocity does not. They are multiplied in here so that a frozen axis gains nothing.
        body.setLinearVelocity(body.getLinearVelocity() + b.deltaV * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() + b.deltaW * body.getAngularFactor());
      }
      if (rb->constraints() != RigidbodyConstraints::None) {
        // Also removes motion along frozen axes that came from setting the velocity directly.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
      }
      // The damping needs a power function, so it is recomputed only when a drag or the step
      // length changes.
      if (b.dampedDrag != rb->drag() || b.dampedAngularDrag != rb->angularDrag() || b.dampedStep != dt) {
        b.dampedDrag = rb->drag();
        b.dampedAngularDrag = rb->angularDrag();
        b.dampedStep = dt;
        body.setDamping(BulletDamping(b.dampedDrag, dt), BulletDamping(b.dampedAngularDrag, dt));
      }
    }
    // Taken after impulses and velocity changes but before the solver runs. Gathered forces are
    // not in it yet, as Bullet integrates them during the step.
    b.preStepVelocity = FromBt(body.getLinearVelocity());
    b.ClearPending();
  }
}

void WorldNative::PostStep() {
  for (Rigidbody* rb : bodies) {
    if (!rb) continue;
    BodyNative& b = rb->native();
    if (!b.inWorld) continue;
    // A kinematic body is written only after a move; any other body also while it is awake. A
    // sleeping body leaves its Transform alone.
    const bool write = rb->isKinematic() ? b.moved : (b.moved || b.body->isActive());
    b.moved = false;
    if (!write) continue;
    // Leads from the centre of mass back to the object: with the centre at (0, 1, 0), no rotation
    // and Bullet's origin at (0, 5, 0), the object is at (0, 4, 0).
    const btTransform actor = b.body->getWorldTransform() * b.ComFrame().inverse();
    Transform* t = b.object->transform();
    t->SetPositionAndRotation(FromBt(actor.getOrigin()), FromBt(actor.getRotation()));
    // Read back instead of reusing the written values. Passing through the parent's space can
    // change the last bits, and Flush compares exactly, so it would otherwise take the difference
    // for a move by the user and teleport the body.
    b.actorPosition = t->position();
    b.actorRotation = t->rotation();
    if (!b.triggers.empty()) b.PlaceTriggers();
    // Queries between steps see the new pose; what did not move keeps its bounds.
    world.updateSingleAabb(b.body.get());
  }
}

void WorldNative::Step(float dt) {
  // A step of no length leaves gathered forces and changes waiting for the next real one.
  if (dt <= 0.0f) return;
  Flush(true);
  PreStep(dt);
  // Hooks with id 0 are erased only here, outside the loops that walk the list. The loops test the
  // id again, so a hook whose id becomes 0 during the step is not called any more.
  std::erase_if(hooks, [](const StepHook& h) { return h.id == 0; });
  // The guarded calls capture little enough to stay clear of the heap.
  for (StepHook& h : hooks)
    if (h.id && h.before) Runtime::Guard([&h, dt] { h.before(dt); });
  // With 0 as the substep limit Bullet takes exactly one step of dt and keeps no time over.
  world.stepSimulation(dt, 0, dt);
  for (StepHook& h : hooks)
    if (h.id && h.after) Runtime::Guard([&h, dt] { h.after(dt); });
  // Contacts are gathered before the poses are written, and callbacks run last, so that user code
  // sees Transforms that match the finished step.
  reporter.Gather(dispatcher);
  PostStep();
  reporter.Dispatch();
}

}  // namespace engine
