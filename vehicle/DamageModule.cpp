/*
 * Keeps two vertex sets per mesh, built and current, with matching indices. Impacts are turned
 * into car space when queued, so they stay in place on a moving car until Step dents the current
 * set with them. Repair only raises a flag, and later calls of Step move the vertices back. Wheels
 * are switched through the bound list, whose owner must keep it alive as long as this module uses
 * it.
 */
#include "vehicle/DamageModule.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace vehicle {

namespace Mathf = engine::Mathf;
using engine::Vector3;

namespace {

// Dent depth per m/s of speed change above the threshold, m.
constexpr float kDepthPerSpeed = 0.02f;
// Vertices closer than this to their built place count as repaired, m.
constexpr float kRepairedDistance = 1e-3f;

}  // namespace

void DamageModule::Bind(engine::Transform* car, engine::Rigidbody* body, std::vector<CarWheel>* wheels) {
  car_ = car;
  body_ = body;
  wheels_ = wheels;
}

int DamageModule::AddMesh(std::vector<Vector3> vertices) {
  // The copy has to come first, because the move below empties the argument.
  original_.push_back(vertices);
  current_.push_back(std::move(vertices));
  return meshCount() - 1;
}

// Later dents are limited around this shape as well, since Dent clamps against the same set.
void DamageModule::CheckMeshData() { original_ = current_; }

bool DamageModule::ApplyMeshData(const MeshData& data) {
  // More saved meshes than present ones make the result false; fewer do not. The intact flag is
  // not touched here, so a caller restoring damage sets it separately.
  bool whole = data.size() <= current_.size();
  for (size_t m = 0; m < data.size() && m < current_.size(); ++m) {
    if (data[m].size() != current_[m].size()) {
      engine::Debug::LogWarning("Damage data of mesh " + std::to_string(m) + " has " + std::to_string(data[m].size()) +
                                " vertices, the mesh has " + std::to_string(current_[m].size()) + "; left as it is");
      whole = false;
      continue;
    }
    current_[m] = data[m];
  }
  return whole;
}

void DamageModule::QueueImpact(Vector3 worldPoint, Vector3 impulse) {
  const engine::Transform* car = car_.get();
  // Once eight impacts wait, further ones are dropped until Step empties the queue.
  if (!useDamage || !car || queued_ >= kMaxQueuedImpacts) return;
  const engine::Rigidbody* body = body_.get();
  const float strength = impulse.magnitude();
  const float speedChange = strength / Mathf::Max(body ? body->mass() : 1.0f, 1.0f);
  // The strength test also guards the division below when the threshold is negative.
  if (speedChange <= minimumImpactSpeed || strength <= 0.0f) return;
  Impact& i = queue_[static_cast<size_t>(queued_++)];
  i.point = car->InverseTransformPoint(worldPoint);
  i.direction = car->InverseTransformDirection(impulse / strength);
  // For example, 6000 N·s on a 1500 kg car is a change of 4 m/s; 2 above the threshold gives a
  // dent of 0.04 m.
  i.depth = Mathf::Min((speedChange - minimumImpactSpeed) * kDepthPerSpeed * damageMultiplier, maximumDamage);
}

void DamageModule::DeformAt(Vector3 worldPoint, float impulse) {
  const engine::Transform* car = car_.get();
  if (!car) return;
  Vector3 inward = car->position() - worldPoint;
  // A blow right at the car's origin has no inward direction, so it pushes down.
  if (inward.sqrMagnitude() < 1e-8f) inward = -car->up();
  QueueImpact(worldPoint, inward.normalized() * impulse);
}

void DamageModule::Dent(const Impact& impact) {
  const float radius = Mathf::Max(deformRadius, 1e-3f);
  bool moved = false;
  for (size_t m = 0; m < current_.size(); ++m) {
    std::vector<Vector3>& mesh = current_[m];
    const std::vector<Vector3>& built = original_[m];
    for (size_t v = 0; v < mesh.size(); ++v) {
      const float distance = Vector3::Distance(mesh[v], impact.point);
      if (distance >= radius) continue;
      const Vector3 dented = mesh[v] + impact.direction * (impact.depth * (1.0f - distance / radius));
      // Clamping the offset from the built place, not the single dent, keeps repeated hits from
      // adding up beyond the maximum.
      mesh[v] = built[v] + Vector3::ClampMagnitude(dented - built[v], maximumDamage);
      moved = true;
    }
  }
  // A dent that reaches a vertex cancels a running repair, which then needs a new call of Repair.
  if (moved) {
    intact_ = false;
    repairing_ = false;
  }
}

void DamageModule::Step(float dt, bool deform) {
  if (deform)
    for (int i = 0; i < queued_; ++i) Dent(queue_[static_cast<size_t>(i)]);
  // Emptied even when deformation is off, so old impacts don't appear as dents once it is allowed
  // again.
  queued_ = 0;
  if (!repairing_) return;
  // At 2 m/s and a step of 0.02 s each vertex moves up to 0.04 m, so a 0.5 m dent takes 13 steps.
  const float reach = repairSpeed * dt;
  bool done = true;
  for (size_t m = 0; m < current_.size(); ++m)
    for (size_t v = 0; v < current_[m].size(); ++v) {
      Vector3& p = current_[m][v];
      p = Vector3::MoveTowards(p, original_[m][v], reach);
      if (Vector3::Distance(p, original_[m][v]) > kRepairedDistance) done = false;
    }
  if (!done) return;
  repairing_ = false;
  // If a wheel is still off when the repair ends, the flag stays false. Reattaching does not set
  // it, so Repair has to run again afterwards.
  bool whole = true;
  if (wheels_)
    for (const CarWheel& w : *wheels_) whole = whole && w.attached();
  intact_ = whole;
}

void DamageModule::Repair() { repairing_ = true; }

bool DamageModule::DetachWheel(int index) {
  if (!wheels_ || index < 0 || index >= static_cast<int>(wheels_->size())) return false;
  CarWheel& wheel = (*wheels_)[static_cast<size_t>(index)];
  engine::GameObject* model = wheel.wheelModel.get();
  // An inactive model means the wheel is already off; stopping here avoids a second loose object.
  if (!model || !model->activeSelf()) return false;
  engine::Transform* t = model->transform();
  engine::GameObject* loose = engine::GameObject::Create(model->name() + " (detached)");
  loose->transform()->SetPositionAndRotation(t->position(), t->rotation());
  detached_.emplace_back(loose);
  model->SetActive(false);
  t->set_localScale(Vector3::zero());
  if (WheelCollider* collider = wheel.wheelCollider.get()) collider->set_enabled(false);
  intact_ = false;
  return true;
}

// Harmless on a wheel that is already on, and it leaves the intact flag to the end of a repair.
bool DamageModule::ReattachWheel(int index) {
  if (!wheels_ || index < 0 || index >= static_cast<int>(wheels_->size())) return false;
  CarWheel& wheel = (*wheels_)[static_cast<size_t>(index)];
  if (engine::GameObject* model = wheel.wheelModel.get()) {
    model->transform()->set_localScale(Vector3::one());
    model->SetActive(true);
  }
  if (WheelCollider* collider = wheel.wheelCollider.get()) collider->set_enabled(true);
  return true;
}

void DamageModule::ReattachWheels() {
  if (wheels_)
    for (int i = 0; i < static_cast<int>(wheels_->size()); ++i) ReattachWheel(i);
  CleanDetachedWheels();
}

void DamageModule::CleanDetachedWheels() {
  for (const auto& loose : detached_)
    if (engine::GameObject* go = loose.get()) engine::Destroy(go);
  detached_.clear();
}

}  // namespace vehicle
