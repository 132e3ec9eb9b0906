#pragma once
// Scene data of a camera set-up that frames the player's car with points ahead on its route through
// a camera-rig target group. It moves nothing while the game runs; its accessors reach the group.
#include <vector>

#include "cars/PlayerControllerBase.hpp"
#include "cars/WayPointContainer.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/TargetGroup.hpp"

class PlayerTargetGroupController : public engine::MonoBehaviour {
 public:
  struct TrackPoint {
    engine::Ref<engine::Transform> point;
    float weight = 1.0f;
    float maxAngle = 0.0f;  // degrees
  };

  engine::Ref<engine::TargetGroup> targetGroup;
  engine::Ref<PlayerControllerBase> player;
  float fowardDistance = 10.0f;  // m
  float maxOffsetUp = 3.0f;      // m
  float maxOffsetDown = 3.0f;    // m
  float trackDistance = 20.0f;   // m
  engine::Ref<WayPointContainer> wayPoint;
  WayPointContainer::RoutePoint point1;
  WayPointContainer::RoutePoint point2;
  engine::Vector3 playerAimPoint;
  std::vector<engine::Vector3> targetPointPostion;
  bool isUpdate = false;
  bool forcePlayer = false;

  // The group's transform and members; none and empty without a group, where writes do nothing.
  engine::Transform* groupTransform() const { return targetGroup ? targetGroup->transform() : nullptr; }
  std::vector<engine::TargetGroup::Target> targets() const {
    return targetGroup ? targetGroup->targets : std::vector<engine::TargetGroup::Target>{};
  }
  void set_targets(std::vector<engine::TargetGroup::Target> list) {
    if (engine::TargetGroup* group = targetGroup.get()) group->targets = std::move(list);
  }
};
