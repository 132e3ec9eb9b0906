#pragma once
// Builds a tiled navigation mesh from triangles with Recast, one tile after another, and hands the
// tiles to Detour. Scenes of any size build: the world is cut into square tiles of
// settings.tileSize cells, each voxelised on its own with a border wide enough to carve the agent's
// clearance across tile edges. Tiles are built on up to 8 threads; the result does not depend on
// their number.
//
// Per tile: rasterise the triangles that touch it (walkable faces of walkable areas carry their
// area; steep faces and "Not Walkable" geometry are solid only), drop low-hanging obstacles, ledges
// and spans without headroom, clear the volume that each "Not Walkable" source encloses (its outline
// seen from above, from its base to its top), erode by the agent radius, split into watershed
// regions, trace contours, make polygons and a height detail mesh. A triangle is walkable from
// either side: winding does not matter.
#include <memory>
#include <vector>

#include "engine/math/Vector.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshBuildSettings.hpp"
#include "engine/nav/NavMeshData.hpp"

namespace engine {

// Triangles in world space and the area they belong to.
struct NavMeshBuildSource {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  int area = NavMesh::WalkableArea;
};

class NavMeshBuilder {
 public:
  // None, with an error logged, when nothing walkable was given or the settings cannot hold the
  // scene. Sources with bad indices, non-finite points or an unknown area are skipped with an error.
  static std::unique_ptr<NavMeshData> Build(const NavMeshBuildSettings& settings,
                                            const std::vector<NavMeshBuildSource>& sources);
};

}  // namespace engine
