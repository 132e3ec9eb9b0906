#pragma once
// A built navigation mesh: Detour tiles, the bounds they cover, the settings they were built with,
// and one query object shared by every query on this mesh (main thread only). NavMeshBuilder makes
// it; a NavMeshSurface owns it.
//
// Nearest-point searches look at every polygon in a box around the point and pick the closest one
// by straight-line distance. Paths use A* over polygons (up to kMaxPathPolygons) and are then
// straightened into corners.
#include <cstdint>
#include <memory>

#include "engine/math/Vector.hpp"
#include "engine/nav/NavMeshBuildSettings.hpp"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshPath;
struct NavMeshHit;

// A point on a polygon of the mesh.
struct NavMeshLocation {
  std::uint32_t polygon = 0;  // Detour polygon reference; 0 for none
  Vector3 position;
  int area = -1;
};

class NavMeshData {
 public:
  static constexpr int kMaxPathPolygons = 4096;
  static constexpr int kMaxSearchNodes = 16384;
  // Source and target of a path may lie this far (per axis, metres) from the mesh.
  static constexpr float kEndpointReach = 5.0f;

  // Takes ownership of a Detour mesh whose tiles are all added, built from sources within
  // geometryMin..geometryMax.
  static std::unique_ptr<NavMeshData> Adopt(dtNavMesh* mesh, const NavMeshBuildSettings& settings,
                                            Vector3 geometryMin, Vector3 geometryMax);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  const NavMeshBuildSettings& settings() const { return settings_; }
  Vector3 geometryMin() const { return geometryMin_; }
  Vector3 geometryMax() const { return geometryMax_; }
  // The geometry's bounds with a margin that keeps flat meshes (zero height) inside every search
  // box that reaches them.
  Vector3 boundsMin() const { return boundsMin_; }
  Vector3 boundsMax() const { return boundsMax_; }
  int tileCount() const;
  int polygonCount() const;

  // The closest point within the box center +- halfExtents and within maxDistance of center.
  bool FindNearest(Vector3 center, Vector3 halfExtents, float maxDistance, int areaMask,
                   NavMeshLocation& out) const;
  bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;

  // For the navigation area's own code (agents).
  dtNavMesh* detourMesh() const { return mesh_; }
  dtNavMeshQuery* detourQuery() const { return query_; }
  // Polygons of the areas in the mask pass the filter; areas cost the same.
  static void ConfigureFilter(dtQueryFilter& filter, int areaMask);
  // Detour keeps area index + 1 on each polygon (0 is Recast's "no area") and 1 << index as its flags.
  static unsigned char DetourArea(int area) { return static_cast<unsigned char>(area + 1); }
  static unsigned short DetourFlags(int area) { return static_cast<unsigned short>(1u << area); }
  // The area index of a polygon, -1 for none.
  int AreaOf(std::uint32_t polygon) const;

 private:
  NavMeshData() = default;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  NavMeshBuildSettings settings_;
  Vector3 geometryMin_;
  Vector3 geometryMax_;
  Vector3 boundsMin_;
  Vector3 boundsMax_;
  // Scratch buffers of path queries, allocated once.
  std::unique_ptr<std::uint32_t[]> pathPolygons_;
  std::unique_ptr<float[]> straightPath_;
};

}  // namespace engine
