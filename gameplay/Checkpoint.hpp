#pragma once
// One gate of a mission map's lap: a trigger whose contact event is bound to CollectCheckpoint. The
// car's route progress decides whether the gate is the next in order; the end gate (the last of its
// list) adds a lap. For the player's car an accepted gate moves the shared highlight marker to the
// gate after it and tells its list, which shows the gates ahead.
#include <functional>
#include <vector>

#include "cars/RouteCheckpoint.hpp"
#include "engine/core/Ref.hpp"

class PlayerControllerBase;
namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class Checkpoint : public RouteCheckpoint {
 public:
  int total = 0;  // gates in the list
  int index = 0;  // place in the race order
  engine::Ref<Checkpoint> next;  // none for the last gate unless the loop is closed
  engine::Ref<engine::GameObject> highLight;
  std::function<void(Checkpoint&)> OnColect;  // set by the list
  std::vector<engine::Ref<engine::MeshRenderer>> meshs;  // the children's, collected on first use

  int checkpointIndex() const override { return index; }
  RouteCheckpoint* nextCheckpoint() const override { return next.get(); }
  bool isEnd() const override { return total == index + 1; }

  void CollectCheckpoint(PlayerControllerBase* car);
  // Collects the renderers and hides them.
  void Init();
  void SetRenderActive(bool on);

 private:
  bool meshsCollected_ = false;
};
