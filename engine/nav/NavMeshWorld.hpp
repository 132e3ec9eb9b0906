#pragma once
// The runtime's navigation state: which surface's mesh the queries use, and the enabled agents,
// which it moves once a frame in the update phase (after every Update, so an agent placed by hand
// in Update is followed in the same frame). Dies with the runtime.
//
// The active mesh is the one of the last enabled surface that holds a mesh; when that surface is
// disabled or destroyed (its scene unloads), the previous one takes over, or there is none. Every
// change of the active mesh re-places the agents on it at once.
#include <filesystem>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

class NavMeshAgent;
class NavMeshData;
class NavMeshSurface;

class NavMeshWorld : public RuntimeService {
 public:
  static constexpr int kAgentUpdateOrder = 100;

  NavMeshWorld();
  ~NavMeshWorld() override;

  // The running runtime's navigation state, or none without a runtime.
  static NavMeshWorld* Current();

  NavMeshSurface* activeSurface() const;
  const NavMeshData* activeData() const;

  void AddSurface(NavMeshSurface* surface);
  void RemoveSurface(NavMeshSurface* surface);
  // A surface's mesh was replaced or removed.
  void MeshChanged();
  void AddAgent(NavMeshAgent* agent);

  // Where surfaces look for baked meshes (NavMeshBake) before they build one; empty, the default:
  // every surface builds its mesh.
  const std::filesystem::path& bakeFolder() const { return bakeFolder_; }
  void set_bakeFolder(std::filesystem::path folder) { bakeFolder_ = std::move(folder); }
  void RemoveAgent(NavMeshAgent* agent);

 private:
  void Forget(NavMeshSurface* surface);
  void UpdateAgents();

  Runtime& runtime_;
  int systemId_ = 0;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::filesystem::path bakeFolder_;
};

}  // namespace engine
