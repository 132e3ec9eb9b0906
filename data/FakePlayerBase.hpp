#pragma once
// A display identity as lists of players show it: the name and country of FakePlayerData, whether it
// is the player, the race position and the flag picture.
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/FakePlayerData.hpp"

class FakePlayerBase : public FakePlayerData {
 public:
  bool isPlayer = false;
  std::int32_t order = -1;  // race position, 1 = first; -1 = none yet
  engine::Ref<engine::Sprite> avatar;

  FakePlayerBase Clone() const { return *this; }
};
