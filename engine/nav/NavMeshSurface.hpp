#pragma once
// The navigation mesh of a scene. The scene builder adds one (with the agent type the game's
// queries name) and calls BuildNavMesh once its road and ground objects carry NavMeshSource
// components; a scene baked ahead of time reads its mesh instead. The surface owns the mesh; while it is enabled its mesh is the one NavMesh queries
// and agents use, so the mesh goes away with the surface's scene.
#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/nav/NavMeshBuildSettings.hpp"

namespace engine {

class NavMeshData;

class NavMeshSurface : public Behaviour {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  int agentTypeID() const { return agentTypeID_; }
  void set_agentTypeID(int id) { agentTypeID_ = id; }
  const NavMeshBuildSettings& buildSettings() const { return settings_; }
  void set_buildSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }

  // Builds from every NavMeshSource on an active object of the loaded scenes, or reads the mesh
  // baked from the same sources when the navigation's bake folder holds it. On failure (logged) the
  // mesh held so far is kept and false is returned.
  bool BuildNavMesh();
  // The bake key of the sources the current mesh came from (NavMeshBake::Key); 0 without a mesh.
  std::uint64_t bakeKey() const { return data_ ? bakeKey_ : 0; }
  void RemoveData();
  const NavMeshData* navMeshData() const { return data_.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int agentTypeID_ = 0;
  NavMeshBuildSettings settings_;
  std::unique_ptr<NavMeshData> data_;
  std::uint64_t bakeKey_ = 0;
};

}  // namespace engine
