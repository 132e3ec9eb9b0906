#pragma once
// A steering agent on the navigation mesh. It keeps a corridor of polygons from where it stands to
// its destination and, once a frame (NavMeshWorld), works out the velocity that heads for the next
// corner of the straightened path: desiredVelocity, `speed` long; `velocity` turns towards it at
// `acceleration`.
//
// Placing by hand: whenever something else moves the agent's Transform (setting it, or moving a
// parent), the agent follows it over the mesh surface at its next update; a jump that the surface
// cannot follow (a reset car) re-places the agent at the nearest mesh point and replans its path.
// With updatePosition the agent also moves itself at its velocity along the surface and writes
// nextPosition into its Transform; without it the agent only steers, staying where it is placed,
// and never touches the Transform's position. With updateRotation it turns the Transform towards its
// velocity at `angularSpeed`. An agent within 5 m of the mesh stands on it (isOnNavMesh); farther
// away it waits off the mesh, with no velocity, until it is moved back near.
//
// Agents do not avoid one another: radius, height and avoidancePriority are kept for callers; the
// mesh itself keeps the clearance it was built with.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/math/Vector.hpp"
#include "engine/nav/NavMeshPath.hpp"

namespace engine {

class NavMeshData;

class NavMeshAgent : public Behaviour {
 public:
  static constexpr int kMaxPathPolygons = 1024;

  NavMeshAgent();
  ~NavMeshAgent() override;

  float radius() const { return radius_; }
  void set_radius(float metres) { radius_ = metres; }
  float height() const { return height_; }
  void set_height(float metres) { height_ = metres; }
  float speed() const { return speed_; }  // metres per second
  void set_speed(float v) { speed_ = v; }
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void set_angularSpeed(float v) { angularSpeed_ = v; }
  float acceleration() const { return acceleration_; }  // metres per second squared
  void set_acceleration(float v) { acceleration_ = v; }
  int avoidancePriority() const { return avoidancePriority_; }
  void set_avoidancePriority(int p) { avoidancePriority_ = p; }
  bool updatePosition() const { return updatePosition_; }
  void set_updatePosition(bool on) { updatePosition_ = on; }
  bool updateRotation() const { return updateRotation_; }
  void set_updateRotation(bool on) { updateRotation_ = on; }
  bool isStopped() const { return isStopped_; }
  void set_isStopped(bool stopped);

  bool isOnNavMesh() const { return onMesh_; }
  // Plans a path to the mesh point nearest target (within 5 m). False, with an error logged, on an
  // agent that is disabled or off the mesh; false when target is not near the mesh.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  void ResetPath();
  // Moves the agent to the nearest mesh point at once, keeping its destination.
  bool Warp(Vector3 position);

  Vector3 desiredVelocity() const { return desiredVelocity_; }
  Vector3 velocity() const { return velocity_; }
  // The agent's own position on the mesh; setting it moves the agent over the surface.
  Vector3 nextPosition() const;
  void set_nextPosition(Vector3 position);
  // Corners from the agent's position to the end of its path; empty without a path.
  const NavMeshPath& path() const;
  // Length of the path left, 0 without one.
  float remainingDistance() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshWorld;
  struct Steering;

  void Tick(float deltaTime);
  void OnMeshChanged();
  static const NavMeshData* CurrentMesh();
  bool Place(const NavMeshData& mesh, Vector3 position);
  void Follow(const NavMeshData& mesh, Vector3 position);
  bool Replan(const NavMeshData& mesh);
  void Move(const NavMeshData& mesh, float deltaTime);
  void Steer(const NavMeshData& mesh);
  void Drop();
  void WriteTransform(float deltaTime);

  std::unique_ptr<Steering> steering_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  int avoidancePriority_ = 50;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool isStopped_ = false;

  bool onMesh_ = false;
  bool warnedOffMesh_ = false;
  bool hasDestination_ = false;
  Vector3 syncedPosition_;  // the Transform position last read or written
  Vector3 destination_;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  Vector3 desiredVelocity_;
  Vector3 velocity_;
};

}  // namespace engine
