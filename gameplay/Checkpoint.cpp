/*
 * Passes a car's contact to its route progress, which accepts or refuses the gate, and only then
 * updates the marker and the list.
 */
#include "gameplay/Checkpoint.hpp"

#include "cars/PathStatistics.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"

void Checkpoint::CollectCheckpoint(PlayerControllerBase* car) {
  if (!car) return;
  PathStatistics* path = car->pathStatistics.get();
  if (!path || !path->CollectCheckpoint(this)) return;
  Checkpoint* following = next.get();
  // Progress is already recorded here, so a bot's gates count without touching the player's
  // marker.
  if (!following || car->isBot()) return;
  if (engine::GameObject* marker = highLight.get()) marker->transform()->set_position(following->transform()->position());
  if (OnColect) OnColect(*this);
}

void Checkpoint::Init() { SetRenderActive(false); }

void Checkpoint::SetRenderActive(bool on) {
  // A flag, not an empty list, marks the search as done, so a gate without renderers is searched
  // only once.
  if (!meshsCollected_) {
    for (engine::MeshRenderer* mesh : GetComponentsInChildren<engine::MeshRenderer>(true)) meshs.emplace_back(mesh);
    meshsCollected_ = true;
  }
  for (const engine::Ref<engine::MeshRenderer>& mesh : meshs)
    if (engine::MeshRenderer* renderer = mesh.get()) renderer->set_enabled(on);
}
