/*
 * Works out one unit direction per contact, scales it by force, and hands it either straight to
 * the car's body or to a routine that feeds it in over several frames.
 */
#include "gameplay/level/AddForceToContact.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/CarBody.hpp"

void AddForceToContact::DoContact(PlayerControllerBase* driver) {
  if (collision.collider || useTrigger) AddForce(driver);
}

void AddForceToContact::AddForce(PlayerControllerBase* driver) {
  if (!driver) return;
  engine::Vector3 direction = customDirectionForce;
  // A squared length under 1e-10, so a vector shorter than 0.00001, counts as zero and gives way
  // to the line from this object to the car.
  if (direction.sqrMagnitude() < 1e-10f) direction = driver->transform()->position() - transform()->position();
  direction = direction.normalized();
  if (!useForceTime) {
    if (engine::Rigidbody* body = CarBody(driver)) body->AddForce(direction * force, forceMode);
    return;
  }
  StartCoroutine(Push(engine::Ref<PlayerControllerBase>(driver), direction * force));
}

// Counted in physics steps, so the push lasts pushTime / step frames whatever the frame rate.
engine::Routine AddForceToContact::Push(engine::Ref<PlayerControllerBase> car, engine::Vector3 push) {
  // Each pass hands over push * step, so the amounts add up to roughly push * pushTime: 2000 over
  // 0.4 s gives about 800, in some 20 passes with a step of 0.02.
  for (float remaining = pushTime; remaining > 0.0f;) {
    const float step = engine::Time::fixedDeltaTime();
    remaining -= step;
    if (engine::Rigidbody* body = CarBody(car.get())) body->AddForce(push * step, forceMode);
    co_await engine::NextFrame{};
  }
}
