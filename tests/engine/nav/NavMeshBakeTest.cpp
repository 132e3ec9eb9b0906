// A baked mesh reads back as the mesh that was built (same tiles, same polygon references, same
// paths); a bake of other sources, a damaged or a cut-short file is never used, and the surface
// builds instead.
#include "engine/nav/NavMeshBake.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshData.hpp"
#include "engine/nav/NavMeshPath.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "engine/nav/NavMeshWorld.hpp"
#include "tests/engine/nav/RoadLoopMap.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::NavMeshData;
using engine::NavMeshLocation;
using engine::NavMeshPath;
using engine::Vector3;
namespace NavMeshBake = engine::NavMeshBake;

// Opposite corners of the road loop, so the path between them has to turn.
constexpr Vector3 kFrom{14.0f, 0.0f, 14.0f};
constexpr Vector3 kTo{86.0f, 0.0f, 86.0f};

NavMeshPath RoadPath(const NavMeshData& mesh) {
  NavMeshPath path;
  // The mask has just the road bit set, so the path keeps to the road. Both meshes are asked the
  // same question, which makes their answers comparable.
  mesh.CalculatePath(kFrom, kTo, 1 << engine::NavMesh::RoadArea, path);
  return path;
}

// Searching backwards from position 0 tries that position alone, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

class NavMeshBakeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    surface = RoadLoopMap::Create();
    // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
    // navMeshData without checking it.
    ASSERT_TRUE(surface->navMeshData());
  }

  // Matching by prefix leaves the rest of a log line free to vary.
  int LogLinesStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& m : log->messages())
      if (StartsWith(m, prefix)) ++n;
    return n;
  }

  engine::NavMeshSurface* surface = nullptr;
  TempDir bakes;
};

TEST_F(NavMeshBakeTest, AReadBakeHandsOutTheSamePolygonsAndPaths) {
  const NavMeshData& built = *surface->navMeshData();
  const std::string bytes = NavMeshBake::Serialize(built, surface->bakeKey());
  const std::unique_ptr<NavMeshData> read = NavMeshBake::Deserialize(bytes, surface->bakeKey());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->tileCount(), built.tileCount());
  EXPECT_EQ(read->polygonCount(), built.polygonCount());
  EXPECT_EQ(read->boundsMin(), built.boundsMin());
  EXPECT_EQ(read->boundsMax(), built.boundsMax());

  NavMeshLocation a, b;
  ASSERT_TRUE(built.FindNearest(kFrom, {2, 2, 2}, 5.0f, engine::NavMesh::AllAreas, a));
  ASSERT_TRUE(read->FindNearest(kFrom, {2, 2, 2}, 5.0f, engine::NavMesh::AllAreas, b));
  // Equal references mean that a polygon found in the built mesh can be named by the same value in
  // the read one.
  EXPECT_EQ(a.polygon, b.polygon);
  const NavMeshPath builtPath = RoadPath(built), readPath = RoadPath(*read);
  EXPECT_EQ(readPath.status, builtPath.status);
  // Compared without a tolerance: reading must give back the same numbers, not close ones.
  EXPECT_EQ(readPath.corners, builtPath.corners);
}

TEST_F(NavMeshBakeTest, OnlyAWholeBakeOfTheSameSourcesReads) {
  const std::uint64_t key = surface->bakeKey();
  const std::string bytes = NavMeshBake::Serialize(*surface->navMeshData(), key);
  EXPECT_FALSE(NavMeshBake::Deserialize(bytes, key + 1)) << "another key";
  // The cuts range from nothing kept to a single byte missing; each must give null, not a partly
  // read mesh.
  for (std::size_t cut : {std::size_t{0}, std::size_t{7}, std::size_t{64}, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(NavMeshBake::Deserialize(bytes.substr(0, cut), key)) << "cut short";
  }
  for (std::size_t at : {std::size_t{3}, std::size_t{40}, bytes.size() / 2, bytes.size() - 2}) {
    SCOPED_TRACE(at);
    std::string damaged = bytes;
    // XOR with a nonzero value changes the byte whatever it was, so each copy is certain to differ
    // from the bake.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    EXPECT_FALSE(NavMeshBake::Deserialize(damaged, key)) << "one byte changed";
  }
}

TEST_F(NavMeshBakeTest, ASurfaceReadsItsBakeAndBuildsWhenTheGeometryMovedOrTheBakeIsDamaged) {
  ASSERT_TRUE(NavMeshBake::Write(*surface->navMeshData(), surface->bakeKey(), bakes.path()));
  // Set after SetUp has built the mesh, so the builds below are the ones that look for a bake in
  // this folder.
  engine::NavMeshWorld::Current()->set_bakeFolder(bakes.path());
  const std::uint64_t key = surface->bakeKey();
  const int polygons = surface->navMeshData()->polygonCount();

  // Cleared before each build so that the counts that follow belong to that build alone.
  log->Clear();
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(LogLinesStartingWith("NavMesh read from its bake: "), 1);
  EXPECT_EQ(surface->navMeshData()->polygonCount(), polygons);

  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // the surface reads it.
  std::ofstream(bakes.path() / NavMeshBake::FileName(key), std::ios::binary | std::ios::trunc) << "not a bake";
  log->Clear();
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(LogLinesStartingWith("NavMesh built: "), 1);
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 1u) << "the damaged bake is reported";

  // Raising the road by 0.5 changes the key and with it the file name to look for. Finding no such
  // file is quiet, unlike a damaged one, which gives a warning.
  engine::GameObject::Find("Road")->transform()->set_position({0.0f, 0.5f, 0.0f});
  log->Clear();
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_NE(surface->bakeKey(), key);
  EXPECT_EQ(LogLinesStartingWith("NavMesh built: "), 1);
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 0u) << "no bake for new geometry is no fault";
}

}  // namespace
}  // namespace tarmac::test
