/*
 * Switches a prop between dormant and physical by toggling its solid collider and its body
 * together. Setup has to run first, because ActiveRigid works on the parts it stores. The trigger
 * events call ActiveRigid, while hits reach Impact from this object's own collision or from the
 * relay on the prop. Once isImpacted is set, leaving the volume no longer puts the prop to sleep.
 */
#include "gameplay/level/TriggerActiveRigid.hpp"

#include <exception>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/PropHit.hpp"
#include "gameplay/level/TriggerActiveRigidDeActive.hpp"

void TriggerActiveRigid::Setup() {
  activeCollider = GetComponent<engine::Collider>();
  if (engine::Collider* own = activeCollider.get()) {
    own->set_isTrigger(true);
    own->set_enabled(true);
  }
  if (!target)
    if (engine::Transform* parent = transform()->parent()) target = parent->gameObject();
  engine::GameObject* prop = target.get();
  if (!prop) return;
  // The solid collider sits on the prop, not on this object, so a relay there passes its hits on.
  // A relay already linked to a trigger keeps its link.
  auto* relay = prop->GetComponent<TriggerActiveRigidDeActive>();
  if (!relay) relay = prop->AddComponent<TriggerActiveRigidDeActive>();
  if (!relay->triggerActiveRigid) relay->triggerActiveRigid = this;
  if (auto* existing = prop->GetComponent<engine::Rigidbody>()) {
    // The body's own mass is taken over because ActiveRigid writes `mass` to the body on every
    // call.
    mass = existing->mass();
    existing->set_isKinematic(true);
    existing->set_detectCollisions(false);
    body = existing;
    engine::Debug::LogWarning("Please remove Rigidbody in " + prop->name() + " to improve Performance");
  }
  interactiveCollider = prop->GetComponent<engine::Collider>();
  if (engine::Collider* solid = interactiveCollider.get()) {
    if (auto* mesh = dynamic_cast<engine::MeshCollider*>(solid)) mesh->set_convex(true);
    solid->set_isTrigger(false);
    solid->set_enabled(false);
  }
  for (const engine::Ref<engine::GameObject>& shown : interactiveGameOjects)
    if (engine::GameObject* go = shown.get()) go->SetActive(false);
}

void TriggerActiveRigid::ActiveRigid(bool active) {
  if (engine::Collider* solid = interactiveCollider.get()) solid->set_enabled(active);
  // Created on the first call, whether it wakes or sleeps the prop, and reused afterwards. Without
  // a target no body is made and the rest is skipped.
  if (!body)
    if (engine::GameObject* prop = target.get()) body = prop->AddComponent<engine::Rigidbody>();
  engine::Rigidbody* rigid = body.get();
  if (!rigid) return;
  // With the flag set, the kinematic state is left for Impact to clear.
  if (!onCollisionEnterDeActiveKinematic) rigid->set_isKinematic(!active);
  rigid->set_detectCollisions(active);
  rigid->set_mass(mass);
}

void TriggerActiveRigid::Impact() {
  // Stands before the isImpacted test, so every hit frees the body, while the steps below it run
  // once.
  if (onCollisionEnterDeActiveKinematic)
    if (engine::Rigidbody* rigid = body.get()) rigid->set_isKinematic(false);
  if (isImpacted) return;
  isImpacted = true;
  for (const engine::Ref<engine::GameObject>& shown : interactiveGameOjects) {
    // Caught per object: if one throws while being activated, the error is logged, the others
    // still appear and the destroy below is still reached.
    try {
      if (engine::GameObject* go = shown.get()) go->SetActive(true);
    } catch (const std::exception& e) {
      engine::Debug::LogError(gameObject()->name() + " ---- " + e.what());
    }
  }
  // Removes the trigger's object, not its parent, so a prop taken from the parent in Setup stays
  // in the level.
  if (isImpactedDestroyThis) engine::Destroy(gameObject());
}

void TriggerActiveRigid::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag(kPlayerTag)) ActiveRigid(true);
}

void TriggerActiveRigid::OnTriggerExit(engine::Collider* other) {
  if (other && other->CompareTag(kPlayerTag) && !isImpacted) ActiveRigid(false);
}

void TriggerActiveRigid::OnCollisionEnter(const engine::Collision& collision) {
  if (IsPropHit(collision)) Impact();
}
