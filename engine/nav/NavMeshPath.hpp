#pragma once
// A path on the navigation mesh: its status and its corner points, start first, end last.
#include <vector>

#include "engine/math/Vector.hpp"

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // the path ends at the requested target
  PathPartial,   // the target cannot be reached; the path ends at the reachable point nearest to it
  PathInvalid,   // no path: the start or the target is not near the mesh
};

class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

}  // namespace engine
