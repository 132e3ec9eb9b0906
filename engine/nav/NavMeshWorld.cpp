/*
 * Keeps the enabled surfaces in order of registration and the agents that walk on them, both as
 * Refs that can go empty. Surface changes lead to MeshChanged, which tells the agents to find
 * their place again, and a system registered with the runtime ticks them in the update phase.
 */
#include "engine/nav/NavMeshWorld.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshSurface.hpp"

namespace engine {

NavMeshWorld::NavMeshWorld() : runtime_(Runtime::Current()) {
  systemId_ = runtime_.AddSystem(FramePhase::Update, kAgentUpdateOrder, [this] { UpdateAgents(); });
}

NavMeshWorld::~NavMeshWorld() { runtime_.RemoveSystem(systemId_); }

NavMeshWorld* NavMeshWorld::Current() {
  return Runtime::HasCurrent() ? &Runtime::Current().Service<NavMeshWorld>() : nullptr;
}

NavMeshSurface* NavMeshWorld::activeSurface() const {
  // Searches from the newest registration back, passing over dead surfaces and those without a
  // mesh.
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
    if (NavMeshSurface* surface = it->get(); surface && surface->navMeshData()) return surface;
  return nullptr;
}

const NavMeshData* NavMeshWorld::activeData() const {
  const NavMeshSurface* surface = activeSurface();
  return surface ? surface->navMeshData() : nullptr;
}

void NavMeshWorld::AddSurface(NavMeshSurface* surface) {
  // Removing the old entry first prevents duplicates and puts a surface that registers again last,
  // so it wins.
  Forget(surface);
  surfaces_.emplace_back(surface);
  MeshChanged();
}

void NavMeshWorld::RemoveSurface(NavMeshSurface* surface) {
  Forget(surface);
  MeshChanged();
}

void NavMeshWorld::Forget(NavMeshSurface* surface) {
  std::erase_if(surfaces_, [surface](const Ref<NavMeshSurface>& s) { return !s || s.get() == surface; });
}

void NavMeshWorld::MeshChanged() {
  // Goes by index because an agent added during the callback may reallocate the list, which would
  // invalidate iterators.
  for (size_t i = 0; i < agents_.size(); ++i)
    if (NavMeshAgent* agent = agents_[i].get()) agent->OnMeshChanged();
}

void NavMeshWorld::AddAgent(NavMeshAgent* agent) {
  RemoveAgent(agent);
  agents_.emplace_back(agent);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent* agent) {
  std::erase_if(agents_, [agent](const Ref<NavMeshAgent>& a) { return !a || a.get() == agent; });
}

void NavMeshWorld::UpdateAgents() {
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < agents_.size(); ++i)
    if (NavMeshAgent* agent = agents_[i].get()) agent->Tick(dt);
}

}  // namespace engine
