/*
 * Forwards path and nearest-point queries to the mesh that the current NavMeshWorld has active,
 * and maps area names to indices. Without a world or an active mesh the caller's result object is
 * reset before the query returns false, so the outcome of an earlier call does not survive in it.
 */
#include "engine/nav/NavMesh.hpp"

#include <array>

#include "engine/nav/NavMeshData.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "engine/nav/NavMeshWorld.hpp"

namespace engine {

namespace {

// The position in the array is the area index, so the order must match WalkableArea,
// NotWalkableArea and RoadArea.
constexpr std::array<std::string_view, NavMesh::AreaCount> kAreaNames = {"Walkable", "Not Walkable", "Road"};

const NavMeshData* ActiveData() {
  const NavMeshWorld* world = NavMeshWorld::Current();
  return world ? world->activeData() : nullptr;
}

}  // namespace

int NavMesh::GetAreaFromName(std::string_view name) {
  for (size_t i = 0; i < kAreaNames.size(); ++i)
    if (kAreaNames[i] == name) return static_cast<int>(i);
  return -1;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  const NavMeshData* data = ActiveData();
  if (!data) {
    path.ClearCorners();
    return false;
  }
  return data->CalculatePath(source, target, areaMask, path);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, const NavMeshQueryFilter& filter, NavMeshPath& path) {
  const NavMeshWorld* world = NavMeshWorld::Current();
  const NavMeshSurface* surface = world ? world->activeSurface() : nullptr;
  // A mesh is carved for one agent type, so a filter for another type gets no path instead of one
  // with the wrong clearance.
  if (!surface || surface->agentTypeID() != filter.agentTypeID) {
    path.ClearCorners();
    return false;
  }
  return surface->navMeshData()->CalculatePath(source, target, filter.areaMask, path);
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  const NavMeshData* data = ActiveData();
  if (!data) {
    hit = NavMeshHit{};
    return false;
  }
  return data->SamplePosition(source, hit, maxDistance, areaMask);
}

}  // namespace engine
