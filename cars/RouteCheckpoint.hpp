#pragma once
// What the route progress reads of a checkpoint: its place in the race order, the one after it and
// whether it ends the lap. The mission's checkpoints implement it.
#include "engine/core/MonoBehaviour.hpp"

class RouteCheckpoint : public engine::MonoBehaviour {
 public:
  virtual int checkpointIndex() const = 0;
  // None for the last checkpoint unless the loop is closed.
  virtual RouteCheckpoint* nextCheckpoint() const = 0;
  virtual bool isEnd() const = 0;
};
