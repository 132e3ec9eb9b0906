#pragma once
// The navigation mesh of a scene. The scene builder adds one (with the agent type the game's
// queries name) and calls BuildNavMesh once its road and ground objects carry NavMeshSource
// components. The surface owns the mesh; while it is enabled its mesh is the one NavMesh queries
// and agents use, so the mesh goes away with the surface's scene.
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

  // Builds from every NavMeshSource on an active object of the loaded scenes. On failure (logged)
  // the mesh held so far is kept and false is returned.
  bool BuildNavMesh();
  void RemoveData();
  const NavMeshData* navMeshData() const { return data_.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int agentTypeID_ = 0;
  NavMeshBuildSettings settings_;
  std::unique_ptr<NavMeshData> data_;
};

}  // namespace engine
