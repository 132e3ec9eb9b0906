#pragma once
// A weighted group of transforms that rig cameras can aim at; its centre is the weighted mean of
// its live members.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class TargetGroup : public Behaviour {
 public:
  struct Target {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
  };

  void AddMember(Transform* t, float weight, float radius);
  void RemoveMember(const Transform* t);
  // Index of the member, or -1.
  int FindMember(const Transform* t) const;
  bool IsEmpty() const;
  // The group's own position when no member has weight.
  Vector3 Center() const;

  std::vector<Target> targets;
};

}  // namespace engine
