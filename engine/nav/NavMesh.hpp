#pragma once
// Queries on the navigation mesh of the running scene, in the engine's vocabulary.
//
// Areas: every polygon belongs to one named area; masks are bit sets of area indices (1 << index).
//   0 "Walkable"      the default for ground
//   1 "Not Walkable"  geometry that blocks (buildings, props): it carves the volume it encloses
//   2 "Road"          drivable streets
// Crossing an area costs its distance times the area's cost: the ground costs twice the road, so a
// path over all areas keeps to the streets unless leaving them saves more than half the way.
//
// The mesh queried is the one built by the last enabled NavMeshSurface (see NavMeshWorld). Without
// one every query fails softly: no path, no sample.
#include <string_view>

#include "engine/math/Vector.hpp"
#include "engine/nav/NavMeshPath.hpp"

namespace engine {

// The result of a nearest-point query. When nothing was found, hit is false and position and
// distance read infinity, as the engine reports them.
struct NavMeshHit {
  Vector3 position = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  float distance = Mathf::Infinity;
  int mask = 0;  // area bit of the polygon found
  bool hit = false;
};

// Which agent type's mesh and which areas a query may use.
struct NavMeshQueryFilter {
  int agentTypeID = 0;
  int areaMask = -1;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static constexpr int WalkableArea = 0;
  static constexpr int NotWalkableArea = 1;
  static constexpr int RoadArea = 2;
  static constexpr int AreaCount = 3;
  static constexpr float AreaCosts[AreaCount] = {2.0f, 1.0f, 1.0f};

  // The index of a named area, or -1 for an unknown name.
  static int GetAreaFromName(std::string_view name);

  // Path from source to target over the areas of the mask. True with a complete or partial path
  // (an unreachable target gives a partial path to the nearest reachable point); false with
  // status PathInvalid and no corners when source or target is not within 5 m of the mesh.
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
  static bool CalculatePath(Vector3 source, Vector3 target, const NavMeshQueryFilter& filter, NavMeshPath& path);

  // The nearest point of the mesh within maxDistance (a sphere) of source, on the areas of the mask.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace engine
