/*
 * Turns the geometry marked on active objects into one navigation mesh and hands it to the
 * runtime's navigation state. CollectSources gathers world-space triangles, whose key, together
 * with the settings, picks a ready bake; without one the builder runs. The surface owns the
 * result, while NavMeshWorld only lists the surface and asks it for its mesh.
 */
#include "engine/nav/NavMeshSurface.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshBake.hpp"
#include "engine/nav/NavMeshBuilder.hpp"
#include "engine/nav/NavMeshData.hpp"
#include "engine/nav/NavMeshSource.hpp"
#include "engine/nav/NavMeshWorld.hpp"

namespace engine {

namespace {

std::vector<NavMeshBuildSource> CollectSources() {
  std::vector<NavMeshBuildSource> sources;
  Runtime::Current().VisitObjects(false, [&sources](GameObject* go) {
    for (const NavMeshSource* source : go->GetComponents<NavMeshSource>()) {
      NavMeshBuildSource& out = sources.emplace_back();
      out.area = NavMesh::GetAreaFromName(source->area());
      if (out.area < 0) {
        Debug::LogError("NavMesh build: '" + go->name() + "' has the unknown area \"" + source->area() +
                        "\"; it is built as \"Walkable\"");
        out.area = NavMesh::WalkableArea;
      }
      const Transform* t = go->transform();
      // Each source keeps its own vertex list in the original order, so its triangle indices can
      // be copied unchanged.
      out.vertices.reserve(source->vertices().size());
      for (Vector3 v : source->vertices()) out.vertices.push_back(t->TransformPoint(v));
      out.triangles = source->triangles();
    }
    return true;
  });
  return sources;
}

}  // namespace

// Defined here, where NavMeshData is complete, because the unique_ptr in the header has only a
// forward declaration to delete through.
NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::BuildNavMesh() {
  const std::vector<NavMeshBuildSource> sources = CollectSources();
  const std::uint64_t key = NavMeshBake::Key(settings_, sources);
  const std::filesystem::path& bakes = NavMeshWorld::Current()->bakeFolder();
  std::unique_ptr<NavMeshData> mesh = bakes.empty() ? nullptr : NavMeshBake::Read(bakes, key);
  const bool baked = mesh != nullptr;
  if (!mesh) mesh = NavMeshBuilder::Build(settings_, sources);
  if (!mesh) return false;
  data_ = std::move(mesh);
  bakeKey_ = key;
  Debug::Log(std::string(baked ? "NavMesh read from its bake: " : "NavMesh built: ") +
             std::to_string(data_->tileCount()) + " tiles, " + std::to_string(data_->polygonCount()) + " polygons");
  // Registering again moves this surface to the end of the list, which makes its mesh the active
  // one. A disabled surface waits for OnEnable.
  if (isActiveAndEnabled()) NavMeshWorld::Current()->AddSurface(this);
  return true;
}

void NavMeshSurface::RemoveData() {
  if (!data_) return;
  data_.reset();
  // The surface stays registered, but activeSurface skips it while it holds no mesh.
  NavMeshWorld::Current()->MeshChanged();
}

void NavMeshSurface::OnEnable() { NavMeshWorld::Current()->AddSurface(this); }

void NavMeshSurface::OnDisable() { NavMeshWorld::Current()->RemoveSurface(this); }

}  // namespace engine
