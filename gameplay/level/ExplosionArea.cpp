/*
 * Runs an explosion as one coroutine: wait, slow the game, search the sphere once, work through
 * the hits, then ramp the time scale back up. DoExplosion is the only way in, and a blast calls it
 * on the areas it meets, which is how chains spread. Each area in a chain runs its own coroutine
 * with its own slow-motion request.
 */
#include "gameplay/level/ExplosionArea.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "vehicle/CarController.hpp"

void ExplosionArea::DoExplosion() {
  if (isExplosion) return;
  // Set before anything else runs, so a listener calling back, or two areas within reach of each
  // other, cannot set the blast off again.
  isExplosion = true;
  OnExplosion.Invoke();
  StartCoroutine(Explode());
}

// Reuses a request that is still held, so repeated calls pull the scale back to a quarter without
// stacking requests.
void ExplosionArea::Slow() {
  if (slow_.held())
    slow_.Set(kSlowScale);
  else
    slow_ = engine::TimeScaleOwner::Slow("ExplosionArea " + gameObject()->name(), kSlowScale);
}

void ExplosionArea::Hit(engine::Collider& collider) {
  engine::Rigidbody* body = collider.attachedRigidbody();
  if (!body) return;
  const engine::Vector3 centre = transform()->position();
  body->AddExplosionForce(force, centre, radius);
  if (auto* car = body->GetComponent<vehicle::CarController>(); car && car->damage.useDamage)
    car->damage.DeformAt(collider.ClosestPoint(centre), force);
}

engine::Routine ExplosionArea::Explode() {
  co_await engine::WaitForSeconds{delayExplosion};
  Slow();
  const int count = engine::Physics::OverlapSphereNonAlloc(transform()->position() + offset, radius, found_, layer,
                                                           engine::QueryTriggerInteraction::Ignore);
  // Held weakly: a hit may destroy what the search found before its turn comes.
  std::array<engine::Ref<engine::Collider>, kMaxHits> hits;
  for (int i = 0; i < count; ++i) hits[static_cast<std::size_t>(i)] = found_[static_cast<std::size_t>(i)];
  // The raw pointers are dropped before the first wait, after which they could dangle.
  found_.fill(nullptr);
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = hits[static_cast<std::size_t>(i)].get();
    if (!collider) continue;
    const bool hasBody = collider->attachedRigidbody() != nullptr;
    if (hasBody) {
      Hit(*collider);
      Slow();
      co_await engine::WaitForEndOfFrame{};
      // Looked up again because the collider may have been destroyed during the frame just waited.
      collider = hits[static_cast<std::size_t>(i)].get();
      if (!collider) continue;
    }
    // A collider with both a body and an area of its own takes two frames, one for the push and
    // one for the chain.
    if (auto* next = collider->GetComponent<ExplosionArea>()) {
      next->DoExplosion();
      Slow();
      co_await engine::WaitForEndOfFrame{};
    }
  }
  // Also runs when nothing was hit, since the scale was lowered before the search.
  while (slow_.held() && slow_.scale() < 1.0f) {
    slow_.Set(slow_.scale() + engine::Time::deltaTime());
    co_await engine::WaitForEndOfFrame{};
  }
  slow_.Release();
}
