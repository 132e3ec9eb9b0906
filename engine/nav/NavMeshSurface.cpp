#include "engine/nav/NavMeshSurface.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/nav/NavMesh.hpp"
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
      out.vertices.reserve(source->vertices().size());
      for (Vector3 v : source->vertices()) out.vertices.push_back(t->TransformPoint(v));
      out.triangles = source->triangles();
    }
    return true;
  });
  return sources;
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::BuildNavMesh() {
  std::unique_ptr<NavMeshData> built = NavMeshBuilder::Build(settings_, CollectSources());
  if (!built) return false;
  data_ = std::move(built);
  Debug::Log("NavMesh built: " + std::to_string(data_->tileCount()) + " tiles, " +
             std::to_string(data_->polygonCount()) + " polygons");
  if (isActiveAndEnabled()) NavMeshWorld::Current()->AddSurface(this);
  return true;
}

void NavMeshSurface::RemoveData() {
  if (!data_) return;
  data_.reset();
  NavMeshWorld::Current()->MeshChanged();
}

void NavMeshSurface::OnEnable() { NavMeshWorld::Current()->AddSurface(this); }

void NavMeshSurface::OnDisable() { NavMeshWorld::Current()->RemoveSurface(this); }

}  // namespace engine
