/*
 * Draws a guide line along a navigation path and turns an arrow toward a target. The static calls
 * look up the current instance, store end points or arrow transforms in it and turn the two guides
 * on or off through Switch; without an instance they do nothing. Update reads the bits Switch
 * keeps in updateIds, recalculating the path at intervals and moving the arrow every frame. Awake
 * publishes the instance, but Start switches both guides off, so a guide has to be switched on
 * after Start to stay on.
 */
#include "cars/RealtimePathFinding.hpp"

#include <span>

#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"

namespace {

struct Statics {
  engine::Ref<RealtimePathFinding> instance;
  bool useTrackPoint = false;
};

RealtimePathFinding* Instance() {
  const Statics* s = engine::PerRuntime<Statics>::Find();
  return s ? s->instance.get() : nullptr;
}

// A uniform point inside the unit sphere, from the guide's own random stream.
engine::Vector3 InsideUnitSphere() {
  engine::RandomStream& random = engine::Random::Stream("RealtimePathFinding");
  for (;;) {
    const engine::Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    // Rejecting points of the cube that fall outside the sphere keeps the density uniform. About
    // 52% of draws pass (pi / 6), so it takes two rounds on average.
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace

RealtimePathFinding* RealtimePathFinding::instance() { return Instance(); }

bool RealtimePathFinding::useTrackPoint() { return engine::PerRuntime<Statics>::Peek().useTrackPoint; }

void RealtimePathFinding::set_useTrackPoint(bool on) {
  if (Statics* s = engine::PerRuntime<Statics>::Find()) s->useTrackPoint = on;
}

// Stores the transform, not its position: UpdatePath reads it anew each time while useTrackPoint
// is on. With that off, the line starts from the last starPosition.
void RealtimePathFinding::SetTrackTranform(engine::Transform* start, engine::Vector3 end) {
  RealtimePathFinding* guide = Instance();
  if (!guide) return;
  guide->startPoint = start;
  guide->endPosition = end;
}

// Leaves startPoint in place, so while useTrackPoint is on and a start transform exists,
// UpdatePath replaces the start given here.
void RealtimePathFinding::SetPaths(engine::Vector3 start, engine::Vector3 end) {
  RealtimePathFinding* guide = Instance();
  if (!guide) return;
  guide->starPosition = start;
  guide->endPosition = end;
}

void RealtimePathFinding::SetUpdate(UpdateType type, bool isUpdate) {
  if (RealtimePathFinding* guide = Instance()) guide->Switch(type, isUpdate);
}

void RealtimePathFinding::SetArrowTarget(engine::Transform* target, bool isUpdate) {
  RealtimePathFinding* guide = Instance();
  if (!guide) return;
  guide->arrowTarget = target;
  guide->Switch(UpdateType::Arrow, isUpdate);
}

void RealtimePathFinding::SetArrowTarget(engine::Transform* followObject, engine::Transform* target, bool isUpdate) {
  RealtimePathFinding* guide = Instance();
  if (!guide) return;
  guide->arrowFollowObject = followObject;
  guide->arrowTarget = target;
  // If either transform is null, the arrow is switched off and hidden, whatever isUpdate says.
  guide->Switch(UpdateType::Arrow, isUpdate && followObject && target);
}

std::optional<engine::Vector3> RealtimePathFinding::GetClosestPoint(engine::Vector3 center, float range) {
  if (!Instance()) return std::nullopt;
  const int roadMask = 1 << engine::NavMesh::GetAreaFromName("Road");
  std::optional<engine::Vector3> found;
  // All samples are tried and a later hit replaces an earlier one, without comparing distances.
  // The result is empty only when no sample finds a road.
  for (int i = 0; i < kClosestPointSamples; ++i) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(center + InsideUnitSphere() * range, hit, kClosestPointReach, roadMask))
      found = hit.position;
  }
  return found;
}

void RealtimePathFinding::Awake() {
  // The latest instance to wake takes over from an earlier one.
  engine::PerRuntime<Statics>::Get().instance = this;
  if (!lineRenderer) lineRenderer = GetComponentInChildren<engine::LineRenderer>(true);
}

void RealtimePathFinding::Start() {
  navMesh_ = GetComponent<engine::NavMeshSurface>();
  engine::LineRenderer* line = lineRenderer.get();
  lineMaterial_ = line ? line->material() : nullptr;
  Switch(UpdateType::Arrow, false);
  Switch(UpdateType::Path, false);
  // The arrow aims at this helper object, which trails the real target, so a change of target
  // swings the arrow round gradually.
  arrowTrackObject_ = engine::GameObject::Create("ArrowTrack", transform())->transform();
  const engine::NavMeshSurface* surface = navMesh_.get();
  navMeshQueryFilter_ = {surface ? surface->agentTypeID() : 0, engine::NavMesh::AllAreas};
}

void RealtimePathFinding::Update() {
  const float dt = engine::Time::deltaTime();
  if (isUpdating(UpdateType::Path)) {
    // A line switched on is drawn at the next frame, then every interval.
    if (updateTimeLeft_ <= 0.0f) {
      updateTimeLeft_ = updateInterval;
      UpdatePath();
    } else {
      updateTimeLeft_ -= dt;
    }
    if (engine::Material* material = lineMaterial_.get()) {
      engine::Vector2 offset = material->mainTextureOffset();
      offset.x -= dt;
      // Wrapping by a whole texture width, for example from -1.01 to -0.01, looks the same on a
      // repeating texture and keeps the offset small enough to stay precise.
      if (offset.x < -1.0f) offset.x += 1.0f;
      material->set_mainTextureOffset(offset);
    }
  }
  if (isUpdating(UpdateType::Arrow)) UpdateArrow(dt);
}

void RealtimePathFinding::OnDestroy() {
  Statics* s = engine::PerRuntime<Statics>::FindMade();
  // Cleared only if it still points here, so destroying an older guide does not unset its
  // successor.
  if (s && s->instance.get() == this) s->instance = nullptr;
}

// Keeps the bit in updateIds and the visible object in step: the arrow's game object, or the line
// renderer for the path. Zeroing the timer makes the next Update calculate the path without
// waiting out the old interval.
void RealtimePathFinding::Switch(UpdateType type, bool isUpdate) {
  if (isUpdate)
    updateIds |= Bit(type);
  else
    updateIds &= ~Bit(type);
  if (type == UpdateType::Arrow) {
    if (engine::Transform* arrow = guideArrow.get()) arrow->gameObject()->SetActive(isUpdate);
    return;
  }
  if (engine::LineRenderer* line = lineRenderer.get()) line->set_enabled(isUpdate);
  if (isUpdate) updateTimeLeft_ = 0.0f;
}

void RealtimePathFinding::UpdatePath() {
  // If the start transform is gone or tracking is off, the last starPosition stays in use.
  if (engine::Transform* start = startPoint.get(); start && useTrackPoint()) starPosition = start->position();
  engine::NavMeshPath path;
  // Without a path the line keeps the last one found.
  if (!engine::NavMesh::CalculatePath(starPosition, endPosition, navMeshQueryFilter_, path)) return;
  meshPath_ = std::move(path);
  if (engine::LineRenderer* line = lineRenderer.get()) line->SetPositions(std::span(meshPath_.corners));
}

// Eases the helper toward the target, places the arrow at its offset from the followed object,
// then turns it toward the helper. Each frame covers the fraction dt of the remaining distance: at
// 0.02 s, a gap of 100 shrinks by 2. Clamping dt to 1 stops a long frame from overshooting.
// Without a target the helper stays where it is.
void RealtimePathFinding::UpdateArrow(float dt) {
  engine::Transform* track = arrowTrackObject_.get();
  if (!track) return;
  if (const engine::Transform* target = arrowTarget.get())
    track->set_position(engine::Vector3::Lerp(track->position(), target->position(), engine::Mathf::Clamp01(dt)));
  engine::Transform* arrow = guideArrow.get();
  const engine::Transform* follow = arrowFollowObject.get();
  if (!arrow || !follow) return;
  // Read before the move, so the heading runs from the arrow's previous position.
  const engine::Vector3 before = arrow->position();
  arrow->set_position(follow->position() + arrowPositionOffset);
  const engine::Vector3 heading = track->position() - before;
  // A zero vector has no direction, so the arrow keeps its facing.
  if (heading != engine::Vector3::zero()) arrow->set_forward(heading);
}
