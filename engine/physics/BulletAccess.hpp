#pragma once
// Engine-internal access to the Bullet objects behind the physics components, for the vehicle
// package. Include it from .cpp files only, next to Bullet's own headers.
//
// The btRigidBody of a Rigidbody lives as long as the component. Its transform is the centre-of-mass
// frame (CenterOfMassFrame relative to the object's Transform), not the Transform itself. Its user
// pointer and user index belong to the engine; leave them alone. Actions (a btRaycastVehicle) added
// to the world run inside the Bullet step; the hooks below run right before and right after it.
#include <functional>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/physics/RaycastHit.hpp"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {
class Rigidbody;
}

namespace engine::bullet {

// The dynamics world of the current runtime's physics.
btDiscreteDynamicsWorld& DynamicsWorld();
// The body, brought up to date with its colliders and mass settings.
btRigidBody& NativeBody(Rigidbody& body);
// True while the body takes part in the simulation (its object is active).
bool IsSimulated(const Rigidbody& body);
// Pose of the Bullet body's frame in the object's Transform frame (position without scale).
void CenterOfMassFrame(const Rigidbody& body, Vector3& position, Quaternion& rotation);

// Calls `beforeStep` and `afterStep` with the step length in every physics step, around Bullet's
// step: after the step's forces and teleports are applied, and before the Transforms are written
// and the contact callbacks run. Returns an id for RemoveStepHook.
int AddStepHook(std::function<void(float)> beforeStep, std::function<void(float)> afterStep);
void RemoveStepHook(int id);

// The nearest solid collider along the ray that does not belong to `ignore`; triggers are skipped.
bool RaycastIgnoring(const Rigidbody* ignore, Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                     RaycastHit& hit);

}  // namespace engine::bullet
