#pragma once
// The lane graph's shared tables: the lane starts of every road (two entries per road, 2k for lane 0
// and 2k + 1 for lane 1 of the k-th road) and the spawn points along the lanes.
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

namespace Urbix {

class UrbixWaypointsContainer;

struct WpData {
  std::vector<bool> tsActive;                            // the lane can be entered
  std::vector<engine::Vector3> tf01;                     // the lane's first node
  std::vector<engine::Ref<UrbixWaypointsContainer>> tsParent;
  std::vector<bool> tsOneway;
  std::vector<bool> tsOnewayDoubleLine;                  // one-way and double-line
  std::vector<int> tsSide;                               // 0 or 1

  int size() const { return static_cast<int>(tsSide.size()); }
  void Clear() { *this = WpData{}; }
};

// One spawn point: the middle of a lane segment longer than 20 m.
struct WpDataSpawn {
  engine::Vector3 position;
  engine::Quaternion rotation;  // looking along the lane
  float locateZ = 0.0f;         // not used
  int side = 0;                 // lane side
  int node = 0;                 // lane node at the start of the segment
  engine::Ref<UrbixWaypointsContainer> wayScript;
};

}  // namespace Urbix
