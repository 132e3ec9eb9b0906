/*
 * Moves an agent through Detour by keeping a polygon corridor from its position to its
 * destination. Tick first takes in outside changes to the Transform through Follow or Place, then
 * Move advances along the corridor and WriteTransform writes the result back. Replan fills the
 * corridor and ends in Steer, which derives desiredVelocity_ from the next corner. syncedPosition_
 * tells the agent's own writes from those of others, and onMesh_ says whether the corridor may be
 * used. Drop clears onMesh_ but keeps the destination, so a later Place resumes the trip.
 */
#include "engine/nav/NavMeshAgent.hpp"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshData.hpp"
#include "engine/nav/NavMeshWorld.hpp"

namespace engine {

namespace {

constexpr int kMaxCorners = 4;
// How far (horizontally) the agent may end up from where it was placed before it counts as a jump.
constexpr float kFollowSlack = 0.1f;

void ToFloats(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

Vector3 FromFloats(const float* p) { return {p[0], p[1], p[2]}; }

float FlatDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

const Vector3 kReach{NavMeshData::kEndpointReach, NavMeshData::kEndpointReach, NavMeshData::kEndpointReach};

}  // namespace

// The Detour side of an agent: its corridor and the buffers of its queries, allocated once.
struct NavMeshAgent::Steering {
  Steering() {
    corridor.init(kMaxPathPolygons);
    NavMeshData::ConfigureFilter(filter, NavMesh::AllAreas);
    path.corners.reserve(64);
  }

  dtPathCorridor corridor;
  dtQueryFilter filter;
  dtPolyRef polygons[kMaxPathPolygons];
  float straight[3 * (kMaxPathPolygons + 2)];
  float cornerVerts[3 * kMaxCorners];
  unsigned char cornerFlags[kMaxCorners];
  dtPolyRef cornerPolys[kMaxCorners];
  // Steer fills these two for Move, which uses them to cut the last step short at the path's end.
  bool nextCornerIsEnd = false;
  float nextCornerDistance = 0.0f;

  NavMeshPath path;  // straightened corridor, rebuilt when read after a change
  bool pathDirty = true;

  Vector3 position() const { return FromFloats(corridor.getPos()); }
};

NavMeshAgent::NavMeshAgent() : steering_(std::make_unique<Steering>()) {}
// Defined here because unique_ptr needs the complete Steering type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
  NavMeshWorld* world = NavMeshWorld::Current();
  world->AddAgent(this);
  warnedOffMesh_ = false;
  syncedPosition_ = transform()->position();
  if (const NavMeshData* mesh = world->activeData())
    Place(*mesh, syncedPosition_);
  else
    Drop();
}

void NavMeshAgent::OnDisable() {
  NavMeshWorld::Current()->RemoveAgent(this);
  // ResetPath comes before Drop because it resets the corridor only while onMesh_ is set. It also
  // forgets the destination, so a re-enabled agent starts without a path.
  ResetPath();
  Drop();
}

const NavMeshData* NavMeshAgent::CurrentMesh() {
  const NavMeshWorld* world = NavMeshWorld::Current();
  return world ? world->activeData() : nullptr;
}

void NavMeshAgent::OnMeshChanged() {
  // Polygon references of the old mesh mean nothing on the new one.
  Drop();
  syncedPosition_ = transform()->position();
  if (const NavMeshData* mesh = CurrentMesh()) Place(*mesh, syncedPosition_);
}

void NavMeshAgent::Tick(float deltaTime) {
  const NavMeshData* mesh = CurrentMesh();
  if (!mesh) return;
  const Vector3 placed = transform()->position();
  const bool moved = !(placed == syncedPosition_);
  syncedPosition_ = placed;
  if (moved) {
    if (onMesh_)
      Follow(*mesh, placed);
    else
      Place(*mesh, placed);
  }
  if (!onMesh_) return;
  Move(*mesh, deltaTime);
  WriteTransform(deltaTime);
}

// Starts a new one-polygon corridor at the mesh point nearest position and clears the old
// velocity. With a destination set, Replan then extends the corridor; its result is ignored, since
// the agent stands on the mesh either way.
bool NavMeshAgent::Place(const NavMeshData& mesh, Vector3 position) {
  NavMeshLocation at;
  if (!mesh.FindNearest(position, kReach, Mathf::Infinity, NavMesh::AllAreas, at)) {
    // Tick retries Place whenever an off-mesh agent is moved; the flag limits the warning to one
    // until a Place succeeds or the agent is enabled again.
    if (!warnedOffMesh_)
      Debug::LogWarning("NavMeshAgent '" + name() + "' is not close enough to the nav mesh");
    warnedOffMesh_ = true;
    Drop();
    return false;
  }
  float p[3];
  ToFloats(at.position, p);
  steering_->corridor.reset(at.polygon, p);
  onMesh_ = true;
  warnedOffMesh_ = false;
  velocity_ = Vector3::zero();
  if (hasDestination_)
    Replan(mesh);
  else
    Steer(mesh);
  return true;
}

// Slides the corridor's start over the surface towards position and compares in x and z, so a
// Transform held above the mesh is no jump. If the slide stops more than 0.1 m short, the nearest
// mesh point decides: close to where the slide ended, the agent is just beyond an edge and keeps
// its corridor; elsewhere it has jumped, and Place starts afresh.
void NavMeshAgent::Follow(const NavMeshData& mesh, Vector3 position) {
  Steering& s = *steering_;
  float p[3];
  ToFloats(position, p);
  s.corridor.movePosition(p, mesh.detourQuery(), &s.filter);
  const Vector3 reached = s.position();
  if (FlatDistance(reached, position) > kFollowSlack) {
    // The surface did not lead there: off the edge of the mesh, or a jump.
    NavMeshLocation nearest;
    if (!mesh.FindNearest(position, kReach, Mathf::Infinity, NavMesh::AllAreas, nearest)) {
      Drop();
      return;
    }
    if (FlatDistance(nearest.position, reached) > kFollowSlack) {
      Place(mesh, position);
      return;
    }
  }
  Steer(mesh);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  const NavMeshData* mesh = isActiveAndEnabled() ? CurrentMesh() : nullptr;
  if (!mesh || !onMesh_) {
    Debug::LogError("NavMeshAgent '" + name() + "': SetDestination needs an enabled agent on the nav mesh");
    return false;
  }
  // Kept even if Replan fails, so a later Place tries it again; until then hasPath is false
  // because pathStatus_ is PathInvalid.
  destination_ = target;
  hasDestination_ = true;
  return Replan(*mesh);
}

// Finds the mesh point nearest destination_ and leads the corridor to it from the agent's current
// polygon. On failure the corridor shrinks to that polygon, and Steer leaves no desired velocity
// because pathStatus_ was set to PathInvalid before it runs.
bool NavMeshAgent::Replan(const NavMeshData& mesh) {
  Steering& s = *steering_;
  dtNavMeshQuery* query = mesh.detourQuery();
  NavMeshLocation end;
  if (!mesh.FindNearest(destination_, kReach, Mathf::Infinity, NavMesh::AllAreas, end)) {
    pathStatus_ = NavMeshPathStatus::PathInvalid;
    s.corridor.reset(s.corridor.getFirstPoly(), s.corridor.getPos());
    Steer(mesh);
    return false;
  }
  float endPos[3];
  ToFloats(end.position, endPos);
  // A destination that stays on the end polygon of a complete path only moves the path's end.
  if (pathStatus_ == NavMeshPathStatus::PathComplete && s.corridor.getLastPoly() == end.polygon) {
    s.corridor.moveTargetPosition(endPos, query, &s.filter);
    Steer(mesh);
    return true;
  }
  int count = 0;
  const dtStatus status = query->findPath(s.corridor.getFirstPoly(), end.polygon, s.corridor.getPos(), endPos,
                                          &s.filter, s.polygons, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) {
    pathStatus_ = NavMeshPathStatus::PathInvalid;
    s.corridor.reset(s.corridor.getFirstPoly(), s.corridor.getPos());
    Steer(mesh);
    return false;
  }
  // findPath ends at the polygon closest to the target when it cannot get there, and a path longer
  // than kMaxPathPolygons is cut off; both show as a different last polygon. The end point is then
  // pulled onto that polygon, so that the corridor's target lies inside its last polygon.
  const bool partial = s.polygons[count - 1] != end.polygon;
  if (partial) {
    float closest[3];
    if (dtStatusSucceed(query->closestPointOnPoly(s.polygons[count - 1], endPos, closest, nullptr)))
      dtVcopy(endPos, closest);
  }
  s.corridor.setCorridor(endPos, s.polygons, count);
  pathStatus_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  Steer(mesh);
  return true;
}

// Must run after a change to the corridor or to isStopped_. The results are cleared first, so the
// early returns leave nothing stale. A stopped agent still gets its next corner's distance, which
// Move needs while the agent brakes. With speed_ 3.5 and a corner 7 m off, toCorner is scaled by
// 0.5 to a length of 3.5.
void NavMeshAgent::Steer(const NavMeshData& mesh) {
  Steering& s = *steering_;
  s.pathDirty = true;
  s.nextCornerIsEnd = false;
  s.nextCornerDistance = 0.0f;
  desiredVelocity_ = Vector3::zero();
  if (!onMesh_ || !hasPath()) return;
  const int n = s.corridor.findCorners(s.cornerVerts, s.cornerFlags, s.cornerPolys, kMaxCorners, mesh.detourQuery(),
                                       &s.filter);
  if (n == 0) return;
  const Vector3 toCorner = FromFloats(s.cornerVerts) - s.position();
  const float distance = toCorner.magnitude();
  s.nextCornerIsEnd = (s.cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
  s.nextCornerDistance = distance;
  if (isStopped_ || distance <= 1e-4f) return;
  desiredVelocity_ = toCorner * (speed_ / distance);
}

void NavMeshAgent::Move(const NavMeshData& mesh, float deltaTime) {
  Steering& s = *steering_;
  // The velocity changes by at most acceleration_ times deltaTime: with 8 and 0.02 s that is 0.16
  // m/s a tick, so 3.5 m/s is reached from rest in 22 ticks.
  velocity_ = Vector3::MoveTowards(velocity_, desiredVelocity_, acceleration_ * deltaTime);
  // Without updatePosition the agent only steers: it stays where it is placed.
  if (!updatePosition_ || deltaTime <= 0.0f || velocity_.sqrMagnitude() <= 0.0f) return;
  Vector3 step = velocity_ * deltaTime;
  // Stop on the end of the path rather than beyond it.
  if (s.nextCornerIsEnd && step.magnitude() > s.nextCornerDistance)
    step = step.normalized() * s.nextCornerDistance;
  float p[3];
  ToFloats(s.position() + step, p);
  s.corridor.movePosition(p, mesh.detourQuery(), &s.filter);
  Steer(mesh);
}

void NavMeshAgent::WriteTransform(float deltaTime) {
  Transform* t = transform();
  if (updatePosition_) {
    t->set_position(steering_->position());
    // Read back after the write, because Tick compares with what the Transform reports; a
    // difference would count as an outside move.
    syncedPosition_ = t->position();
  }
  // The vertical part is left out so the agent does not pitch on slopes. Below about 1 mm/s there
  // is no useful heading and the rotation stays as it is.
  const Vector3 flat{velocity_.x, 0.0f, velocity_.z};
  if (updateRotation_ && flat.sqrMagnitude() > 1e-6f)
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), angularSpeed_ * deltaTime));
}

void NavMeshAgent::Drop() {
  onMesh_ = false;
  desiredVelocity_ = Vector3::zero();
  velocity_ = Vector3::zero();
  steering_->pathDirty = true;
}

bool NavMeshAgent::hasPath() const { return hasDestination_ && pathStatus_ != NavMeshPathStatus::PathInvalid; }

void NavMeshAgent::set_isStopped(bool stopped) {
  isStopped_ = stopped;
  desiredVelocity_ = Vector3::zero();
  if (const NavMeshData* mesh = onMesh_ ? CurrentMesh() : nullptr) Steer(*mesh);
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  pathStatus_ = NavMeshPathStatus::PathInvalid;
  Steering& s = *steering_;
  if (onMesh_) s.corridor.reset(s.corridor.getFirstPoly(), s.corridor.getPos());
  desiredVelocity_ = Vector3::zero();
  s.pathDirty = true;
}

bool NavMeshAgent::Warp(Vector3 position) {
  const NavMeshData* mesh = isActiveAndEnabled() ? CurrentMesh() : nullptr;
  if (!mesh || !Place(*mesh, position)) return false;
  if (updatePosition_) transform()->set_position(steering_->position());
  // Without updatePosition_ the Transform has not moved; syncing to it keeps the next Tick from
  // pulling the agent back there.
  syncedPosition_ = transform()->position();
  return true;
}

Vector3 NavMeshAgent::nextPosition() const { return onMesh_ ? steering_->position() : transform()->position(); }

void NavMeshAgent::set_nextPosition(Vector3 position) {
  const NavMeshData* mesh = onMesh_ ? CurrentMesh() : nullptr;
  if (!mesh) return;
  Steering& s = *steering_;
  float p[3];
  ToFloats(position, p);
  // Unlike Follow, this has no test for a jump: the agent goes as far as the surface leads.
  s.corridor.movePosition(p, mesh->detourQuery(), &s.filter);
  Steer(*mesh);
  if (updatePosition_) {
    transform()->set_position(s.position());
    syncedPosition_ = transform()->position();
  }
}

// Straightens the corridor on the first read after pathDirty was set and returns the stored result
// until the next change. The reference points into steering_, so its contents change with a later
// read.
const NavMeshPath& NavMeshAgent::path() const {
  Steering& s = *steering_;
  if (!s.pathDirty) return s.path;
  s.path.ClearCorners();
  s.pathDirty = false;
  const NavMeshData* mesh = onMesh_ && hasPath() ? CurrentMesh() : nullptr;
  if (!mesh) return s.path;
  int count = 0;
  const dtStatus status = mesh->detourQuery()->findStraightPath(
      s.corridor.getPos(), s.corridor.getTarget(), s.corridor.getPath(), s.corridor.getPathCount(), s.straight,
      nullptr, nullptr, &count, kMaxPathPolygons + 2);
  if (dtStatusFailed(status)) return s.path;
  s.path.corners.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) s.path.corners[static_cast<size_t>(i)] = FromFloats(&s.straight[3 * i]);
  s.path.status = pathStatus_;
  return s.path;
}

// Adds up straight lines between the corners, so rises and dips between two corners are not
// counted.
float NavMeshAgent::remainingDistance() const {
  const std::vector<Vector3>& corners = path().corners;
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace engine
