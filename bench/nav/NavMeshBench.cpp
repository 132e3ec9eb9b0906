// A 1 km x 1 km city: ground, a grid of 12 m roads every 100 m, and a 20 m tall block of buildings
// in each of the 100 squares between them (4 m back from the kerb).
//   BM_BuildCity      builds its nav mesh with the default settings (arg: voxel size in cm)
//   BM_PathQueries    runs 100 road-only path queries between seeded random road points
//   BM_SamplePosition runs 100 nearest-road-point queries within 100 m, as a manual car reset does
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshBuilder.hpp"
#include "engine/nav/NavMeshData.hpp"
#include "engine/nav/NavMeshPath.hpp"

namespace {

using engine::NavMesh;
using engine::NavMeshBuildSource;
using engine::Vector3;

constexpr float kCity = 1000.0f;
constexpr float kBlock = 100.0f;
constexpr float kRoadHalfWidth = 6.0f;
constexpr int kRoadMask = 1 << NavMesh::RoadArea;
// The bench runs without a runtime, so it draws from a stream of its own.
engine::RandomStream draws;

// Appends to the source, so the indices start at the vertices already there; several quads can
// share one source. Both triangles are wound so that the cross product of their edges points up.
void AddQuad(NavMeshBuildSource& s, float x0, float z0, float x1, float z1, float y) {
  const int base = static_cast<int>(s.vertices.size());
  s.vertices.insert(s.vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
  s.triangles.insert(s.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

NavMeshBuildSource Box(float x0, float z0, float x1, float z1, float height) {
  NavMeshBuildSource s;
  s.area = NavMesh::NotWalkableArea;
  // Corners 0 to 3 go round the base and 4 to 7 repeat them at the top, so corner i + 4 stands
  // above corner i.
  s.vertices = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1},
                {x0, height, z0}, {x1, height, z0}, {x1, height, z1}, {x0, height, z1}};
  // Two triangles for each face: top, bottom, then the four walls.
  s.triangles = {4, 5, 6, 4, 6, 7, 0, 2, 1, 0, 3, 2, 0, 1, 5, 0, 5, 4,
                 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
  return s;
}

std::vector<NavMeshBuildSource> City() {
  std::vector<NavMeshBuildSource> sources;
  NavMeshBuildSource ground;
  AddQuad(ground, 0, 0, kCity, kCity, 0.0f);
  sources.push_back(ground);
  NavMeshBuildSource roads;
  roads.area = NavMesh::RoadArea;
  // Both ends are included, so c takes 11 values from 0 to 1000 and gives 11 roads each way. The
  // outer ones are centred on the city's edge and reach 6 m beyond the ground.
  for (float c = 0; c <= kCity; c += kBlock) {
    AddQuad(roads, 0, c - kRoadHalfWidth, kCity, c + kRoadHalfWidth, 0.05f);
    AddQuad(roads, c - kRoadHalfWidth, 0, c + kRoadHalfWidth, kCity, 0.05f);
  }
  sources.push_back(roads);
  // 6 m of road plus 4 m of setback make 10, so the first block runs from 10 to 90 on both axes.
  const float inset = kRoadHalfWidth + 4.0f;
  for (float x = 0; x < kCity; x += kBlock)
    for (float z = 0; z < kCity; z += kBlock)
      sources.push_back(Box(x + inset, z + inset, x + kBlock - inset, z + kBlock - inset, 20.0f));
  return sources;
}

// A point on a random road of the grid.
Vector3 RoadPoint() {
  // The draws come from one seeded stream, so changing their number or order changes every later
  // point and makes results incomparable with earlier runs.
  const float along = draws.Range(0.0f, kCity);
  const float road = static_cast<float>(draws.Range(0, 11)) * kBlock;
  const float across = draws.Range(-kRoadHalfWidth + 1.5f, kRoadHalfWidth - 1.5f);
  // Stays 2 m inside the city, which matters on the outer roads: road 0 with an offset of -3 gives
  // -3 and is moved to 2. Road 3 with an offset of 2 stays at 302.
  const float c = std::min(std::max(road + across, 2.0f), kCity - 2.0f);
  return draws.Range(0, 2) == 0 ? Vector3{std::min(std::max(along, 2.0f), kCity - 2.0f), 0, c}
                                          : Vector3{c, 0, std::min(std::max(along, 2.0f), kCity - 2.0f)};
}

// Built on the first call and shared by both query benchmarks, which fetch it before their timed
// loops so that the build is not measured.
const engine::NavMeshData& CityMesh() {
  static const std::unique_ptr<engine::NavMeshData> mesh = engine::NavMeshBuilder::Build({}, City());
  return *mesh;
}

void BM_BuildCity(benchmark::State& state) {
  const std::vector<NavMeshBuildSource> city = City();
  engine::NavMeshBuildSettings settings;
  // The argument is in centimetres: 33 becomes 0.33 m.
  settings.voxelSize = static_cast<float>(state.range(0)) / 100.0f;
  int polygons = 0, tiles = 0;
  for (auto _ : state) {
    // The mesh lives for one pass, so releasing it is timed along with building it.
    auto mesh = engine::NavMeshBuilder::Build(settings, city);
    polygons = mesh ? mesh->polygonCount() : 0;
    tiles = mesh ? mesh->tileCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["tiles"] = tiles;
  state.counters["polygons"] = polygons;
}
// The fixed count replaces the library's own choice of how many passes to run.
BENCHMARK(BM_BuildCity)->Arg(50)->Arg(33)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PathQueries(benchmark::State& state) {
  const engine::NavMeshData& mesh = CityMesh();
  // Seeding here gives the same 100 pairs whichever benchmarks ran before, since they share the
  // stream.
  draws.Seed(7);
  std::vector<std::pair<Vector3, Vector3>> pairs;
  for (int i = 0; i < 100; ++i) pairs.emplace_back(RoadPoint(), RoadPoint());
  engine::NavMeshPath path;
  int complete = 0;
  size_t corners = 0;
  for (auto _ : state) {
    // Both totals restart in each pass, so the counters describe one round of 100 queries and do
    // not grow with the number of passes.
    complete = 0;
    corners = 0;
    for (const auto& [from, to] : pairs) {
      // A query that succeeds with a partial path is not counted as complete, though the corners
      // left in `path` are added either way.
      if (mesh.CalculatePath(from, to, kRoadMask, path) && path.status == engine::NavMeshPathStatus::PathComplete)
        ++complete;
      corners += path.corners.size();
    }
    benchmark::DoNotOptimize(corners);
  }
  state.counters["complete"] = complete;
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond);

void BM_SamplePosition(benchmark::State& state) {
  const engine::NavMeshData& mesh = CityMesh();
  draws.Seed(11);
  std::vector<Vector3> points;
  // Points fall anywhere in the square, inside blocks too. From a block's centre, 50 m from the
  // road lines around it, the nearest road edge is 44 m away, well within the 100 m search.
  for (int i = 0; i < 100; ++i)
    points.push_back({draws.Range(0.0f, kCity), 0.0f, draws.Range(0.0f, kCity)});
  engine::NavMeshHit hit;
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (Vector3 p : points) found += mesh.SamplePosition(p, hit, 100.0f, kRoadMask) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMillisecond);

}  // namespace
