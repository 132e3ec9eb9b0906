#pragma once
// The damage of a car, as data: the vertices of its deformable meshes (in the car's local space, as
// built and as deformed), the wheels that came off, and the intact flag (true while the body is
// undeformed and whole). Impacts (collisions, or a blow at a point) are queued as they happen and
// dent the meshes at the next damage step, which runs every frame while deformation is allowed (the
// high quality tiers); the repair runs at every tier and sets the flag again once the meshes are
// back in shape and every wheel is on.
//
// A dent moves each vertex within `deformRadius` of the impact along the impact, by a depth that
// grows with the speed change the impact gives the car above `minimumImpactSpeed` and falls off
// linearly with distance; no vertex moves more than `maximumDamage` from where it was built.
//
// Owned by the car controller, which binds it to the car's transform, body and wheel list.
#include <array>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "vehicle/CarWheel.hpp"

namespace engine {
class Rigidbody;
}

namespace vehicle {

class DamageModule {
 public:
  using MeshData = std::vector<std::vector<engine::Vector3>>;
  static constexpr int kMaxQueuedImpacts = 8;

  bool useDamage = true;
  float deformRadius = 1.5f;        // m
  float maximumDamage = 0.5f;       // m
  float damageMultiplier = 1.0f;
  float minimumImpactSpeed = 2.0f;  // m/s
  float repairSpeed = 2.0f;         // m/s at which vertices move back

  void Bind(engine::Transform* car, engine::Rigidbody* body, std::vector<CarWheel>* wheels);

  // Adds a mesh from its vertices in the car's local space; returns its index.
  int AddMesh(std::vector<engine::Vector3> vertices);
  int meshCount() const { return static_cast<int>(current_.size()); }
  // The current (deformed) vertices, per mesh in mesh order.
  const MeshData& meshData() const { return current_; }
  // The vertices the meshes are repaired toward.
  const MeshData& originalMeshData() const { return original_; }
  // Takes the current vertices as the shape to repair toward.
  void CheckMeshData();
  // Puts saved vertices on the meshes. A mesh whose saved vertex count differs is left as it is (and
  // logged); meshes beyond the saved ones stay too. Returns false when anything was left.
  bool ApplyMeshData(const MeshData& data);

  bool intact() const { return intact_; }
  void set_intact(bool on) { intact_ = on; }
  bool repairing() const { return repairing_; }

  // An impact on the car: world point and the impulse on the car (N·s).
  void QueueImpact(engine::Vector3 worldPoint, engine::Vector3 impulse);
  // A blow of `impulse` N·s at a world point, pushing toward the car's centre.
  void DeformAt(engine::Vector3 worldPoint, float impulse);
  // One damage step: dents from the queued impacts when `deform` (dropped otherwise), and repair.
  void Step(float dt, bool deform);
  // Starts bringing the meshes back to their built shape.
  void Repair();

  // Takes a wheel off: its model hidden and scaled to zero, its wheel collider out of the
  // simulation, and a loose copy of the model left where it was. False when it is already off or
  // there is no such wheel.
  bool DetachWheel(int index);
  // Puts one wheel back (its loose copy stays); false when there is no such wheel.
  bool ReattachWheel(int index);
  // Puts every wheel back and removes the loose copies.
  void ReattachWheels();
  // Removes the loose copies only.
  void CleanDetachedWheels();
  const std::vector<engine::Ref<engine::GameObject>>& detachedWheels() const { return detached_; }

 private:
  struct Impact {
    engine::Vector3 point;      // car space
    engine::Vector3 direction;  // car space, unit
    float depth;                // m
  };
  void Dent(const Impact& impact);

  engine::Ref<engine::Transform> car_;
  engine::Ref<engine::Rigidbody> body_;
  std::vector<CarWheel>* wheels_ = nullptr;
  MeshData original_;
  MeshData current_;
  std::array<Impact, kMaxQueuedImpacts> queue_{};
  int queued_ = 0;
  bool intact_ = true;
  bool repairing_ = false;
  std::vector<engine::Ref<engine::GameObject>> detached_;
};

}  // namespace vehicle
