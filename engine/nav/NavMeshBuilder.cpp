/*
 * Builds a navigation mesh from triangle sources with Recast and packs it into Detour tiles. Build
 * corrects the settings, Gather merges the sources into one triangle list plus obstacle outlines,
 * and the triangles are sorted into the tiles they touch. BuildTiles then runs a TileBuilder per
 * worker; the workers read the same settings, geometry and buckets and write to separate slots.
 * The calling thread adds the finished tiles to the mesh. A bad source or tile is left out, while
 * a scene with nothing walkable or too many tiles gives null.
 */
#include "engine/nav/NavMeshBuilder.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Recast reports its own failures through the context; they become engine errors.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Debug::LogError("NavMesh build: " + std::string(msg, static_cast<size_t>(len)));
  }
};

// Turns a Recast free function into a stateless deleter, so the early returns in
// TileBuilder::Build release what was allocated so far.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr int kMaxTileBits = 14;  // Detour keeps 22 bits of a polygon reference for tile and polygon

// The volume a "Not Walkable" source encloses: its outline seen from above, from its base to its top.
struct Obstacle {
  std::vector<float> outline;  // convex, x y z per point
  float minY, maxY;
  float minX, minZ, maxX, maxZ;
};

// Every triangle of every usable source in one soup, with its Recast area.
struct Geometry {
  std::vector<float> vertices;
  std::vector<int> triangles;
  // areas[t] belongs to the vertex indices triangles[3t] to triangles[3t + 2]; the two lists must
  // grow together.
  std::vector<unsigned char> areas;
  std::vector<Obstacle> obstacles;
  Vector3 min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  Vector3 max{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
  bool anyWalkable = false;
};

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool NonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

// Replaces unusable values one by one and keeps the others. Positive and NonNegative also refuse
// NaN and infinity, which would otherwise reach the integer conversions in TileBuilder.
NavMeshBuildSettings Checked(NavMeshBuildSettings s) {
  const NavMeshBuildSettings d;
  bool bad = false;
  auto fix = [&bad](auto& value, auto fallback, bool ok) {
    if (!ok) {
      value = fallback;
      bad = true;
    }
  };
  fix(s.voxelSize, d.voxelSize, Positive(s.voxelSize));
  fix(s.cellHeight, d.cellHeight, Positive(s.cellHeight));
  fix(s.agentRadius, d.agentRadius, NonNegative(s.agentRadius));
  fix(s.agentHeight, d.agentHeight, Positive(s.agentHeight));
  fix(s.agentClimb, d.agentClimb, NonNegative(s.agentClimb));
  fix(s.agentSlope, d.agentSlope, Positive(s.agentSlope) && s.agentSlope < 90.0f);
  fix(s.tileSize, d.tileSize, s.tileSize >= 16 && s.tileSize <= 1024);
  fix(s.minRegionArea, d.minRegionArea, NonNegative(s.minRegionArea));
  if (bad) Debug::LogError("NavMesh build: invalid settings replaced by their defaults");
  return s;
}

// Convex hull of points seen from above (x, z), counter-clockwise; monotone chain.
std::vector<Vector3> OutlineFromAbove(std::vector<Vector3> points) {
  // Sorted by x, then z, the points are walked once forwards and once back; a point that makes no
  // left turn is popped, which removes inner and collinear ones. The corners of a unit square and
  // its centre (0.5, 0.5) leave (0,0), (1,0), (1,1), (0,1). The list must not be empty, or size()
  // - 1 wraps; AddObstacle returns before that.
  std::sort(points.begin(), points.end(), [](Vector3 a, Vector3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
  auto cross = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  std::vector<Vector3> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The way back ends on the starting point again, so the last entry is dropped. Points on one
  // line leave two entries, which AddObstacle turns away.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Refuses a source as a whole and logs why, so the code after it can index the vertices by the
// triangle list unchecked.
bool Usable(const NavMeshBuildSource& source, size_t index) {
  const auto fail = [index](const char* why) {
    Debug::LogError("NavMesh build: source " + std::to_string(index) + " skipped: " + why);
    return false;
  };
  if (source.area < 0 || source.area >= NavMesh::AreaCount) return fail("unknown area");
  if (source.triangles.size() % 3 != 0) return fail("triangle list is not a multiple of three");
  for (int i : source.triangles)
    if (i < 0 || static_cast<size_t>(i) >= source.vertices.size()) return fail("triangle index out of range");
  for (Vector3 v : source.vertices)
    if (!IsFinite(v)) return fail("vertex is not a finite point");
  return true;
}

// Collects the points that triangles use, takes their height range and outline, and stores the
// prism they span. The outline is convex, so the notch of an L-shaped building is blocked too.
void AddObstacle(const NavMeshBuildSource& source, Geometry& geometry) {
  std::vector<Vector3> used;
  used.reserve(source.triangles.size());
  for (int i : source.triangles) used.push_back(source.vertices[static_cast<size_t>(i)]);
  if (used.empty()) return;
  Obstacle obstacle{{}, Mathf::Infinity, -Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
  for (Vector3 v : used) {
    obstacle.minY = std::min(obstacle.minY, v.y);
    obstacle.maxY = std::max(obstacle.maxY, v.y);
  }
  const std::vector<Vector3> outline = OutlineFromAbove(std::move(used));
  if (outline.size() < 3) return;
  for (Vector3 p : outline) {
    obstacle.outline.insert(obstacle.outline.end(), {p.x, obstacle.minY, p.z});
    obstacle.minX = std::min(obstacle.minX, p.x);
    obstacle.maxX = std::max(obstacle.maxX, p.x);
    obstacle.minZ = std::min(obstacle.minZ, p.z);
    obstacle.maxZ = std::max(obstacle.maxZ, p.z);
  }
  geometry.obstacles.push_back(std::move(obstacle));
}

Geometry Gather(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources) {
  Geometry g;
  // A face is flat enough if the vertical part of its unit normal reaches the cosine of the slope:
  // 0.707 for 45 degrees, so a 30 degree face (0.866) passes and a 60 degree one (0.5) does not.
  // The absolute value taken below makes the winding irrelevant.
  const float minUp = std::cos(settings.agentSlope * Mathf::Deg2Rad);
  for (size_t s = 0; s < sources.size(); ++s) {
    const NavMeshBuildSource& source = sources[s];
    if (!Usable(source, s)) continue;
    // Source indices count from the source's own first vertex; base shifts them to the merged
    // list. After a first source of 8 vertices the next has base 8, and its index 2 becomes 10.
    const int base = static_cast<int>(g.vertices.size() / 3);
    for (Vector3 v : source.vertices) g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
    const bool blocks = source.area == NavMesh::NotWalkableArea;
    for (size_t t = 0; t + 2 < source.triangles.size(); t += 3) {
      const Vector3 a = source.vertices[static_cast<size_t>(source.triangles[t])];
      const Vector3 b = source.vertices[static_cast<size_t>(source.triangles[t + 1])];
      const Vector3 c = source.vertices[static_cast<size_t>(source.triangles[t + 2])];
      const Vector3 n = Vector3::Cross(b - a, c - a);
      const float length = n.magnitude();
      // A triangle without area has no normal, and its length would be the divisor below.
      if (length <= 0.0f) continue;
      const bool walkable = !blocks && std::fabs(n.y) / length >= minUp;
      g.anyWalkable = g.anyWalkable || walkable;
      g.triangles.insert(g.triangles.end(), {base + source.triangles[t], base + source.triangles[t + 1],
                                             base + source.triangles[t + 2]});
      g.areas.push_back(walkable ? NavMeshData::DetourArea(source.area) : RC_NULL_AREA);
      g.min = Vector3::Min(g.min, Vector3::Min(a, Vector3::Min(b, c)));
      g.max = Vector3::Max(g.max, Vector3::Max(a, Vector3::Max(b, c)));
    }
    if (blocks) AddObstacle(source, g);
  }
  return g;
}

// One tile's Detour data, or none for a tile without walkable surface.
struct TileData {
  // Allocated by dtCreateNavMeshData and not freed by this struct: the holder passes it to addTile
  // or to dtFree.
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};

class TileBuilder {
 public:
  TileBuilder(const NavMeshBuildSettings& settings, const Geometry& geometry)
      : settings_(settings), geometry_(geometry) {
    // Recast counts in cells. Height and radius round up and climb rounds down, so rounding does
    // not admit an agent that would not fit. The default settings give a height of 20 cells, climb
    // 5, radius 2, edge length 24 and a region minimum of 8.
    const float cs = settings.voxelSize, ch = settings.cellHeight;
    base_.cs = cs;
    base_.ch = ch;
    base_.walkableSlopeAngle = settings.agentSlope;
    base_.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    base_.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / ch));
    base_.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    base_.maxEdgeLen = static_cast<int>(12.0f / cs);
    base_.maxSimplificationError = 1.3f;
    base_.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    base_.mergeRegionArea = 20 * 20;
    base_.maxVertsPerPoly = 6;
    base_.tileSize = settings.tileSize;
    // The border lets erosion and region building see past the tile's edge, so that neighbouring
    // tiles fit together. The defaults give 2 + 3 = 5 cells, a grid of 138 x 138 cells and 2.5 m
    // of border.
    base_.borderSize = base_.walkableRadius + 3;
    base_.width = base_.tileSize + 2 * base_.borderSize;
    base_.height = base_.width;
    base_.detailSampleDist = cs * 6.0f;
    base_.detailSampleMaxError = ch;
    base_.bmin[1] = geometry.min.y;
    base_.bmax[1] = geometry.max.y;
  }

  float tileWorldSize() const { return static_cast<float>(base_.tileSize) * base_.cs; }
  float borderWorldSize() const { return static_cast<float>(base_.borderSize) * base_.cs; }

  // Takes one tile from voxels through regions and contours to polygons and packs the result for
  // Detour. The list holds triangle numbers, as used for Geometry::areas. An empty result means
  // either nothing walkable here or a failed step; NavMeshBuilder::Build skips both alike.
  TileData Build(int tx, int ty, const std::vector<int>& triangles) {
    rcConfig cfg = base_;
    const float size = tileWorldSize(), border = borderWorldSize();
    cfg.bmin[0] = geometry_.min.x + static_cast<float>(tx) * size - border;
    cfg.bmin[2] = geometry_.min.z + static_cast<float>(ty) * size - border;
    cfg.bmax[0] = geometry_.min.x + static_cast<float>(tx + 1) * size + border;
    cfg.bmax[2] = geometry_.min.z + static_cast<float>(ty + 1) * size + border;

    bool walkable = false;
    for (int t : triangles) walkable = walkable || geometry_.areas[static_cast<size_t>(t)] != RC_NULL_AREA;
    if (!walkable) return {};

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return {};
    const float* v = geometry_.vertices.data();
    for (int t : triangles) {
      const int* tri = &geometry_.triangles[3 * static_cast<size_t>(t)];
      if (!rcRasterizeTriangle(&ctx_, v + 3 * tri[0], v + 3 * tri[1], v + 3 * tri[2],
                               geometry_.areas[static_cast<size_t>(t)], *solid, cfg.walkableClimb))
        return {};
    }
    // The order matters: this filter turns unwalkable spans walkable when they lie within the
    // climb above a walkable one, and would undo what the ledge filter clears if it ran later.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    solid.reset();
    // Marked after the filters, which can turn a low blocking span walkable, and before the
    // erosion, so the agent's clearance grows round obstacles too. The range starts agentClimb
    // below the base to catch ground lying slightly lower, and ends a cell above the top because
    // voxel surfaces can sit up to a cell above the geometry.
    for (const Obstacle& o : geometry_.obstacles) {
      if (o.maxX < cfg.bmin[0] || o.minX > cfg.bmax[0] || o.maxZ < cfg.bmin[2] || o.minZ > cfg.bmax[2]) continue;
      rcMarkConvexPolyArea(&ctx_, o.outline.data(), static_cast<int>(o.outline.size() / 3),
                           o.minY - settings_.agentClimb, o.maxY + cfg.ch, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf)) return {};
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx_, *chf)) return {};
    if (!rcBuildRegions(&ctx_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
      return {};
    if (contours->nconts == 0) return {};
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *mesh)) return {};
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx_, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
      return {};
    if (mesh->npolys == 0) return {};
    if (mesh->nverts >= 0xffff) {
      Debug::LogError("NavMesh build: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                      " has too many vertices; lower tileSize");
      return {};
    }
    // rcBuildPolyMesh leaves the flags at zero, and Detour's default filter passes no polygon
    // without flags. RC_NULL_AREA is 0, the same as Walkable's index, so the areas stored here lie
    // one above the index.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = NavMeshData::DetourFlags(mesh->areas[i] - 1);

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The mesh's own bounds leave out the border, which those in cfg include.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    TileData tile;
    tile.polygons = mesh->npolys;
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
      Debug::LogError("NavMesh build: tile " + std::to_string(tx) + "," + std::to_string(ty) + " could not be packed");
      return {};
    }
    return tile;
  }

 private:
  // Held by reference, so the settings and the geometry must outlive the builder.
  const NavMeshBuildSettings& settings_;
  const Geometry& geometry_;
  rcConfig base_{};
  BuildContext ctx_;
};

// Tiles do not depend on one another: workers build them in any order into their own slots and the
// caller adds them in grid order, so the mesh is the same whatever the number of threads.
std::vector<TileData> BuildTiles(const NavMeshBuildSettings& settings, const Geometry& geometry,
                                 const std::vector<std::vector<int>>& buckets, int tilesX, bool& failed) {
  std::vector<TileData> tiles(buckets.size());
  // Hands out tile indices one at a time, so a worker busy with a heavy tile does not hold up the
  // others.
  std::atomic<size_t> next{0};
  std::atomic<bool> broke{false};
  const auto work = [&] {
    // An exception that leaves a thread's function ends the program; here it becomes a flag, and
    // the other workers carry on.
    try {
      TileBuilder builder(settings, geometry);
      for (size_t i = next++; i < buckets.size(); i = next++)
        tiles[i] = builder.Build(static_cast<int>(i) % tilesX, static_cast<int>(i) / tilesX, buckets[i]);
    } catch (...) {
      broke = true;
    }
  };
  // hardware_concurrency may return 0, which the clamp raises to 1. The calling thread is one of
  // the workers, so the loop below starts at 1: for 8 workers it creates 7 threads.
  const size_t workers = std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u), buckets.size());
  std::vector<std::thread> threads;
  for (size_t w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  failed = broke;
  return tiles;
}

// The smallest number of bits that can number count tiles: 1 gives 0, 256 gives 8, 257 gives 9.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshBuildSettings& requested,
                                                   const std::vector<NavMeshBuildSource>& sources) {
  const NavMeshBuildSettings settings = Checked(requested);
  const Geometry geometry = Gather(settings, sources);
  if (!geometry.anyWalkable) {
    Debug::LogError("NavMesh build: no walkable geometry");
    return nullptr;
  }
  const TileBuilder layout(settings, geometry);
  const float tileSize = layout.tileWorldSize();
  const float spanX = std::ceil((geometry.max.x - geometry.min.x) / tileSize);
  const float spanZ = std::ceil((geometry.max.z - geometry.min.z) / tileSize);
  constexpr float kMaxTiles = static_cast<float>(1 << kMaxTileBits);
  // Compared as floats before the conversion to int, which a huge span would overflow; the negated
  // form also refuses NaN.
  if (!(spanX * spanZ <= kMaxTiles)) {
    Debug::LogError(fmt::format("NavMesh build: the scene needs {:.0f} x {:.0f} tiles, more than {}; raise tileSize",
                                spanX, spanZ, 1 << kMaxTileBits));
    return nullptr;
  }
  const int tilesX = std::max(1, static_cast<int>(spanX));
  const int tilesZ = std::max(1, static_cast<int>(spanZ));
  const int tileBits = BitsFor(tilesX * tilesZ);
  // 16 x 16 tiles take 8 bits and leave 14, or 16384 polygons a tile; the limit of 16384 tiles
  // leaves 8 bits, or 256 polygons.
  const int maxPolygons = 1 << (22 - tileBits);

  // Each triangle goes to every tile its outline (grown by the tile border) touches.
  std::vector<std::vector<int>> buckets(static_cast<size_t>(tilesX * tilesZ));
  const float border = layout.borderWorldSize();
  // The clamp keeps the far edge of the scene, which can fall on index count, in the last tile,
  // and the border from reaching outside the grid. With 64 m tiles and a 2.5 m border, a triangle
  // from 60 m to 63 m covers 57.5 to 65.5 and lands in tiles 0 and 1.
  const auto tileOf = [&](float world, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((world - origin) / tileSize)), 0, count - 1);
  };
  for (size_t t = 0; t < geometry.areas.size(); ++t) {
    float minX = Mathf::Infinity, maxX = -Mathf::Infinity, minZ = Mathf::Infinity, maxZ = -Mathf::Infinity;
    for (int k = 0; k < 3; ++k) {
      const float* p = &geometry.vertices[3 * static_cast<size_t>(geometry.triangles[3 * t + static_cast<size_t>(k)])];
      minX = std::min(minX, p[0]);
      maxX = std::max(maxX, p[0]);
      minZ = std::min(minZ, p[2]);
      maxZ = std::max(maxZ, p[2]);
    }
    const int x0 = tileOf(minX - border, geometry.min.x, tilesX), x1 = tileOf(maxX + border, geometry.min.x, tilesX);
    const int z0 = tileOf(minZ - border, geometry.min.z, tilesZ), z1 = tileOf(maxZ + border, geometry.min.z, tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) buckets[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
  }

  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  // Origin and tile size must match the grid in TileBuilder::Build, since Detour finds the tile of
  // a position from them.
  params.orig[0] = geometry.min.x;
  params.orig[1] = geometry.min.y;
  params.orig[2] = geometry.min.z;
  params.tileWidth = tileSize;
  params.tileHeight = tileSize;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = maxPolygons;
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    Debug::LogError("NavMesh build: the tile grid could not be created");
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  bool failed = false;
  std::vector<TileData> built = BuildTiles(settings, geometry, buckets, tilesX, failed);
  if (failed) {
    // Tiles finished before the failure still own their data; dtFree accepts the null of the rest.
    for (TileData& tile : built) dtFree(tile.data);
    Debug::LogError("NavMesh build: out of memory");
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  int tiles = 0;
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) {
      const TileData tile = built[static_cast<size_t>(z * tilesX + x)];
      if (!tile.data) continue;
      // The polygon index would not fit its bits in a reference. The tile is left out and the rest
      // of the mesh is still built.
      if (tile.polygons > maxPolygons) {
        dtFree(tile.data);
        Debug::LogError("NavMesh build: tile " + std::to_string(x) + "," + std::to_string(z) +
                        " has more polygons than a tile can address; lower tileSize");
        continue;
      }
      if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(tile.data);
        Debug::LogError("NavMesh build: tile " + std::to_string(x) + "," + std::to_string(z) + " was refused");
        continue;
      }
      ++tiles;
    }
  if (tiles == 0) {
    Debug::LogError("NavMesh build: no walkable surface is left after carving the agent's clearance");
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  // The corrected settings go along, not the requested ones, so the data describes what was really
  // built.
  return NavMeshData::Adopt(mesh, settings, geometry.min, geometry.max);
}

}  // namespace engine
