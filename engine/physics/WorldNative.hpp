#pragma once
// Engine-internal: the Bullet world of one PhysicsWorld, the registered components and the work of
// a step: flushing component changes into Bullet, applying forces, stepping, writing poses back and
// reporting contacts.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/BodyNative.hpp"
#include "engine/physics/ColliderNative.hpp"
#include "engine/physics/ContactReporter.hpp"

namespace engine {

class GameObject;
class PhysicsWorld;

struct PairFilter : btOverlapFilterCallback {
  WorldNative* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct StepHook {
  int id;
  std::function<void(float)> before;
  std::function<void(float)> after;
};

struct WorldNative {
  // Contact pools sized for a city's traffic rather than Bullet's 4096 (megabytes touched at every
  // world's creation); beyond them Bullet allocates from the heap.
  static btDefaultCollisionConstructionInfo ConfigurationInfo();

  explicit WorldNative(PhysicsWorld& owner);
  ~WorldNative();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration configuration{ConfigurationInfo()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  ContactReporter reporter;

  btVector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  std::string layerNames[32];
  std::uint32_t layerCollides[32];

  std::vector<Rigidbody*> bodies;     // registration order, null holes until compacted
  std::vector<Collider*> colliders;   // registration order, null holes until compacted
  std::vector<Collider*> dirtyColliders;
  std::vector<Rigidbody*> dirtyBodies;
  std::unordered_map<const GameObject*, Rigidbody*> bodyByObject;
  std::uint64_t nextSerial = 1;
  std::uint64_t bodyRevision = 1;
  std::uint64_t polledRevision = 0;  // bodyRevision at the last poll of every collider
  std::vector<Collider*> movable;         // scratch of the poll: colliders on bodies
  std::vector<Ref<GameObject>> written;   // scratch of the poll: objects written since the last one
  bool structureDirty = false;
  bool refilterAll = false;
  bool holes = false;
  std::vector<StepHook> hooks;
  int nextHookId = 1;

  bool LayersCollide(int a, int b) const { return (layerCollides[a & 31] >> (b & 31)) & 1u; }

  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void QueueCollider(Collider* collider);
  void QueueBody(Rigidbody* body);
  // Takes a collider out of the simulation now; `forget` drops its touching pairs without exits.
  void Detach(Collider* collider, bool forget);

  void Flush(bool poll);
  void Step(float dt);

 private:
  void FlushBody(Rigidbody* body, bool poll);
  void RetireBody(Rigidbody* body);
  void UpdateCollider(Collider* collider, bool poll);
  void Attach(Collider* collider, ColliderMode mode, Rigidbody* body);
  Rigidbody* ResolveBody(const GameObject* go) const;
  void WakeAround(const btCollisionObject* object);
  void Compact();
  // Checks for movement only what can have moved: colliders on bodies and below written objects.
  void PollColliders();
  void PollStaticBelow(const GameObject* go);
  void PreStep(float dt);
  void PostStep();
};

}  // namespace engine
