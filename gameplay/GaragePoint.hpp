#pragma once
// A timed zone that takes the player back to the garage.
#include "gameplay/CollectActionZone.hpp"

class GaragePoint : public CollectActionZone {
 public:
  void DoAction(PlayerControllerBase* driver) override;
  void OnEnter(PlayerControllerBase*) override {}
  void OnExit(PlayerControllerBase*) override {}
};
