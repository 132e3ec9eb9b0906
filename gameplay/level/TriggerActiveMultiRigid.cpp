/*
 * Wakes and sleeps a set of pieces together and counts their first hits to decide when sleeping
 * ends. Setup fills the targets, the first ActiveRigid builds bodies and items through AddRigids,
 * and the items report back to ItemImpacted by callback.
 */
#include "gameplay/level/TriggerActiveMultiRigid.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/TriggerActiveMultiItem.hpp"

void TriggerActiveMultiRigid::Setup() {
  if (!targets.empty()) return;
  for (const auto& child : gameObject()->children()) targets.emplace_back(child->transform());
}

void TriggerActiveMultiRigid::AddRigids() {
  rigidbodies.assign(targets.size(), engine::Ref<TriggerActiveMultiItem>());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    engine::Transform* piece = targets[i].get();
    if (!piece) continue;
    engine::GameObject* go = piece->gameObject();
    auto* item = go->GetComponent<TriggerActiveMultiItem>();
    if (!item) item = go->AddComponent<TriggerActiveMultiItem>();
    item->isImpacted = false;
    auto* body = go->GetComponent<engine::Rigidbody>();
    if (!body) body = go->AddComponent<engine::Rigidbody>();
    // Gravity waits for the piece's own hit, so waking the group does not by itself make the
    // pieces fall.
    body->set_useGravity(false);
    item->rig = body;
    rigidbodies[i] = item;
  }
}

void TriggerActiveMultiRigid::ActiveRigid(bool active) {
  if (rigidbodies.empty()) AddRigids();
  for (const engine::Ref<TriggerActiveMultiItem>& slot : rigidbodies) {
    TriggerActiveMultiItem* item = slot.get();
    if (!item) continue;
    item->set_isKinematic(!active);
    item->set_detectCollisions(active);
    item->set_mass(mass);
    // Assigning replaces the earlier callback, so repeated wake-ups do not make one hit count
    // twice. The Ref makes a hit after the group's destruction do nothing.
    item->OnCollisionEnterAction = [group = engine::Ref<TriggerActiveMultiRigid>(this)](const engine::Collision& c) {
      if (group) group->ItemImpacted(c);
    };
  }
}

void TriggerActiveMultiRigid::ItemImpacted(const engine::Collision& /*collision*/) {
  ++itemImpactCount;
  // Each item reports once, so the count equals the number of pieces hit: with four slots the
  // fourth report sets the flag.
  if (itemImpactCount >= static_cast<int>(rigidbodies.size())) isImpacted = true;
}

void TriggerActiveMultiRigid::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag(kPlayerTag)) ActiveRigid(true);
}

void TriggerActiveMultiRigid::OnTriggerExit(engine::Collider* other) {
  // A partly hit group sleeps again but keeps its count: after three hits of four, one more on the
  // next visit is enough.
  if (other && other->CompareTag(kPlayerTag) && !isImpacted) ActiveRigid(false);
}
