#pragma once
// The gates of a mission map in race order. It remembers the last gate the player's car took (where
// a street-race car is put back) and shows only that gate and the one after it.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "gameplay/Checkpoint.hpp"

namespace engine {
class GameObject;
}

class CheckpointList : public engine::MonoBehaviour {
 public:
  int count = 0;  // not read
  std::vector<engine::Ref<Checkpoint>> checkpoints;
  engine::Ref<Checkpoint> lastCheckPoint;  // the first gate until the player takes one

  // Binds every gate to the marker and to this list and hides it; with two or more gates the first
  // one shows.
  void SetHighLight(engine::GameObject* highlight);
  // The player's car took `checkpoint`: it and the gate after it in the list show, the others hide.
  void OnColect(Checkpoint& checkpoint);
};
