/*
 * Leads a set of BreakObj pieces through a break in one routine: swap the look for the pieces,
 * throw them, wait, put them back. The pieces' isBreaking flags act as the lock, raised by
 * AddExplosionForce and cleared by Reset. The settings are read while the routine runs, so values
 * stored by a later Break also reach the pieces not yet thrown.
 */
#include "gameplay/level/BreakManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/BreakObj.hpp"

void BreakManager::Awake() {
  // A list that is already filled is kept as it is.
  if (!breakObjs.empty()) return;
  for (BreakObj* piece : GetComponentsInChildren<BreakObj>()) breakObjs.emplace_back(piece);
}

void BreakManager::OnEnable() {
  // Stopped before the reset, or a half-done break would go on throwing pieces over the intact
  // look.
  StopAllCoroutines();
  Reset(false);
}

void BreakManager::Reset(bool active) {
  if (engine::GameObject* look = hideVitural.get()) look->SetActive(!active);
  for (const engine::Ref<BreakObj>& piece : breakObjs)
    if (BreakObj* p = piece.get()) p->Reset(active);
}

void BreakManager::Break() { StartCoroutine(Breaking()); }

void BreakManager::Break(float hide, float force, float radius, float mass, bool gravity) {
  autoHide = hide;
  explosionForce = force;
  explosionRadius = radius;
  rigidbodyMass = mass;
  useGravity = gravity;
  Break();
}

engine::Vector3 BreakManager::BlastCentre(float factor) const {
  // Example: an unrotated manager at (5, 2, 0) with extraPosForce (0, -1, 0) and factor 1.1 gives
  // (5, 0.9, 0).
  return transform()->position() + transform()->TransformDirection(extraPosForce) * factor;
}

engine::Routine BreakManager::Breaking() {
  if (breakObjs.empty()) co_return;
  // Checked before anything is shown or hidden, so a refused break changes nothing on screen. With
  // autoHide 0 the flags stay up and further breaks are refused until a reset.
  for (const engine::Ref<BreakObj>& piece : breakObjs)
    if (piece && piece->isBreaking) co_return;
  if (engine::GameObject* look = hideVitural.get()) look->SetActive(false);
  for (const engine::Ref<BreakObj>& piece : breakObjs) {
    BreakObj* p = piece.get();
    if (!p) continue;
    p->gameObject()->SetActive(true);
    const float factor = engine::Random::Stream("BreakManager").Range(1.0f, 1.1f);
    // Waiting for the piece's own routine, which ends at the end of the frame, is what spaces the
    // throws out.
    co_await p->AddExplosionForce(BlastCentre(factor), explosionForce, explosionRadius, rigidbodyMass, useGravity);
  }
  if (!(autoHide > 0.0f)) co_return;
  co_await engine::WaitForSeconds{autoHide};
  for (const engine::Ref<BreakObj>& piece : breakObjs) {
    // Pieces still to be put back keep their flag, so a new break is refused until the last thrown
    // one has been reset.
    if (BreakObj* p = piece.get()) p->Reset(false);
    co_await engine::WaitForEndOfFrame{};
  }
}

void BreakManager::AddComponentToChildren() {
  breakObjs.clear();
  for (const auto& child : gameObject()->children()) {
    engine::GameObject* go = child.get();
    BreakObj* piece = go->GetComponent<BreakObj>();
    if (!piece) piece = go->AddComponent<BreakObj>();
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    if (!body) body = go->AddComponent<engine::Rigidbody>();
    piece->rigid = body;
    piece->RecordDefaults();
    if (auto* mesh = go->GetComponent<engine::MeshCollider>()) mesh->set_convex(true);
    breakObjs.emplace_back(piece);
    go->SetActive(false);
  }
}
