#pragma once
// A bumper or booster pad: pushes the car that touches it, along `customDirectionForce` or, when
// that is zero, away from the object. Without `useTrigger` it pushes only once it holds a recorded
// collision, so the car's first hit records and the following ones push. With `useForceTime` the push
// is spread over `pushTime` seconds of physics steps (a routine per contact, several may run side by
// side); otherwise it is one force in `forceMode`.
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Vector.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "gameplay/level/ContactObject.hpp"

class AddForceToContact : public ContactObject {
 public:
  float force = 2000.0f;
  float pushTime = 0.4f;  // s
  engine::ForceMode forceMode = engine::ForceMode::Force;
  bool useForceTime = false;
  bool useTrigger = false;
  engine::Vector3 customDirectionForce = engine::Vector3::zero();

  void DoContact(PlayerControllerBase* driver) override;
  void AddForce(PlayerControllerBase* driver);

 private:
  engine::Routine Push(engine::Ref<PlayerControllerBase> car, engine::Vector3 push);
};
