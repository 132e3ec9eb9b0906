/*
 * Answers nearest-point and path queries on a Detour mesh, and owns both that mesh and the query
 * object working on it. Adopt sets up the query and scratch buffers first. Path requests then snap
 * both ends to polygons through FindNearest, search a polygon corridor, and pull it straight into
 * corners; SamplePosition uses the same snap alone. CalculatePath is const yet overwrites the
 * shared scratch buffers, so two calls must not overlap.
 */
#include "engine/nav/NavMeshData.hpp"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshPath.hpp"

// CalculatePath hands its 32-bit scratch array straight to Detour as dtPolyRef, so a Detour built
// with 64-bit references must not compile here.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are stored as 32 bits");

namespace engine {

namespace {

void ToFloats(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The polygon closest to a point by straight-line distance, among those the box query hands over.
class ClosestPolygon final : public dtPolyQuery {
 public:
  // Keeps the center pointer without copying the point, so the caller's array must outlive the
  // query.
  ClosestPolygon(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}

  // Detour may deliver the polygons in several batches; the best result lives in members so that
  // it carries over from one batch to the next.
  void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
      const float d = dtVdistSqr(center_, closest);
      // Strictly less, so the first of several equally close polygons wins.
      if (d < bestDistanceSqr) {
        bestDistanceSqr = d;
        best = refs[i];
        dtVcopy(bestPoint, closest);
      }
    }
  }

  // Stays 0, Detour's null reference, when no polygon was measured; FindNearest tests for that.
  dtPolyRef best = 0;
  float bestPoint[3] = {0, 0, 0};
  float bestDistanceSqr = std::numeric_limits<float>::infinity();

 private:
  const dtNavMeshQuery& query_;
  const float* center_;
};

}  // namespace

// Ownership of the mesh moves in before anything can fail. When null is returned the destructor
// has already freed the mesh, so the caller must not free it again.
std::unique_ptr<NavMeshData> NavMeshData::Adopt(dtNavMesh* mesh, const NavMeshBuildSettings& settings,
                                                Vector3 geometryMin, Vector3 geometryMax) {
  std::unique_ptr<NavMeshData> data(new NavMeshData());
  data->mesh_ = mesh;
  data->settings_ = settings;
  data->geometryMin_ = geometryMin;
  data->geometryMax_ = geometryMax;
  // One unit on each side: a flat floor at y = 0 gets bounds from -1 to 1.
  data->boundsMin_ = geometryMin - Vector3::one();
  data->boundsMax_ = geometryMax + Vector3::one();
  data->query_ = dtAllocNavMeshQuery();
  if (!data->query_ || dtStatusFailed(data->query_->init(mesh, kMaxSearchNodes))) {
    Debug::LogError("NavMesh: the query object could not be created");
    return nullptr;
  }
  data->pathPolygons_ = std::make_unique<std::uint32_t[]>(kMaxPathPolygons);
  // Three floats per corner, with two corners more than the polygon limit: 3 * 4098 = 12294
  // floats. The limit passed to findStraightPath must match.
  data->straightPath_ = std::make_unique<float[]>(3 * (kMaxPathPolygons + 2));
  return data;
}

NavMeshData::~NavMeshData() {
  // The query refers to the mesh, so it goes first. Detour's free functions accept null, which
  // covers an Adopt that failed to allocate the query.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMeshData::tileCount() const {
  // The pointer to const selects Detour's public getTile overload; the non-const one is private.
  // Unused tile slots have a null header and are passed over.
  const dtNavMesh* mesh = mesh_;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) ++count;
  return count;
}

int NavMeshData::polygonCount() const {
  const dtNavMesh* mesh = mesh_;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

void NavMeshData::ConfigureFilter(dtQueryFilter& filter, int areaMask) {
  // Only the low 16 bits of the mask fit Detour's flags, so a mask of -1 becomes 0xffff and admits
  // every flag.
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  for (int area = 0; area < NavMesh::AreaCount; ++area) filter.setAreaCost(DetourArea(area), NavMesh::AreaCosts[area]);
}

int NavMeshData::AreaOf(std::uint32_t polygon) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh_->getTileAndPolyByRef(polygon, &tile, &poly))) return -1;
  // Undoes the + 1 of DetourArea: a stored 4 is area 3, and a stored 0 gives -1, the same as a bad
  // reference.
  return static_cast<int>(poly->getArea()) - 1;
}

bool NavMeshData::FindNearest(Vector3 center, Vector3 halfExtents, float maxDistance, int areaMask,
                              NavMeshLocation& out) const {
  // Reset first, so a failed search leaves polygon 0 and area -1.
  out = NavMeshLocation{};
  if (!IsFinite(center) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
  // The search box, cut to the mesh bounds so that a huge reach stays a finite query.
  const Vector3 lo = Vector3::Max(center - halfExtents, boundsMin_);
  const Vector3 hi = Vector3::Min(center + halfExtents, boundsMax_);
  // Empty when the box misses the bounds: with bounds ending at x = 11, a center at 20 and a half
  // extent of 5 give lo 15 and hi 11. Written as a negated test so that NaN fails too.
  if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return false;
  float boxCenter[3], boxHalf[3], point[3];
  ToFloats((lo + hi) * 0.5f, boxCenter);
  ToFloats((hi - lo) * 0.5f, boxHalf);
  ToFloats(center, point);

  dtQueryFilter filter;
  ConfigureFilter(filter, areaMask);
  ClosestPolygon closest(*query_, point);
  query_->queryPolygons(boxCenter, boxHalf, &filter, &closest);
  // The box reaches further at its corners than maxDistance does: for a reach of 2, a point offset
  // by (2, 2, 2) has squared distance 12, above 4, and is refused. An infinite maxDistance refuses
  // nothing here.
  if (!closest.best || closest.bestDistanceSqr > maxDistance * maxDistance) return false;
  out.polygon = closest.best;
  out.position = {closest.bestPoint[0], closest.bestPoint[1], closest.bestPoint[2]};
  out.area = AreaOf(closest.best);
  return true;
}

bool NavMeshData::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  NavMeshLocation found;
  // Only keeps NaN out of the box; FindNearest still receives the original maxDistance and rejects
  // it.
  const float reach = std::isnan(maxDistance) ? 0.0f : maxDistance;
  if (!FindNearest(source, {reach, reach, reach}, maxDistance, areaMask, found)) return false;
  hit.position = found.position;
  hit.distance = Vector3::Distance(source, found.position);
  // Turns the area index into a mask bit: area 3 gives 8.
  hit.mask = found.area >= 0 ? (1 << found.area) : 0;
  hit.hit = true;
  return true;
}

bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
  // Every early return below therefore leaves no corners and the status PathInvalid.
  path.ClearCorners();
  const Vector3 reach{kEndpointReach, kEndpointReach, kEndpointReach};
  NavMeshLocation start, end;
  if (!FindNearest(source, reach, Mathf::Infinity, areaMask, start) ||
      !FindNearest(target, reach, Mathf::Infinity, areaMask, end))
    return false;

  dtQueryFilter filter;
  ConfigureFilter(filter, areaMask);
  float startPos[3], endPos[3];
  ToFloats(start.position, startPos);
  ToFloats(end.position, endPos);
  dtPolyRef* polys = pathPolygons_.get();
  int polyCount = 0;
  // Detour also reports success when the target is cut off or a search limit is hit, and then
  // returns a corridor that stops short. The last polygon, not the status, tells whether the
  // target was reached.
  const dtStatus status = query_->findPath(start.polygon, end.polygon, startPos, endPos, &filter, polys,
                                           &polyCount, kMaxPathPolygons);
  if (dtStatusFailed(status) || polyCount == 0) return false;

  // Short of the target polygon the path ends at the point of its last polygon nearest the target.
  const bool partial = polys[polyCount - 1] != end.polygon;
  if (partial) {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[polyCount - 1], endPos, closest, nullptr)))
      dtVcopy(endPos, closest);
  }
  float* corners = straightPath_.get();
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(startPos, endPos, polys, polyCount, corners, nullptr, nullptr,
                                              &cornerCount, kMaxPathPolygons + 2)) ||
      cornerCount == 0)
    return false;
  path.corners.resize(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    path.corners[static_cast<size_t>(i)] = {corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]};
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace engine
