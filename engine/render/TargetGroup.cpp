/*
 * Keeps the members in a plain list, searched linearly, and skips members that are gone or have no
 * positive weight when computing the centre.
 */
#include "engine/render/TargetGroup.hpp"

namespace engine {

void TargetGroup::AddMember(Transform* t, float weight, float radius) {
  // Adding a present member again changes nothing, not even its weight or radius.
  if (!t || FindMember(t) >= 0) return;
  targets.push_back({Ref<Transform>(t), weight, radius});
}

void TargetGroup::RemoveMember(const Transform* t) {
  const int i = FindMember(t);
  // Later members move down one index.
  if (i >= 0) targets.erase(targets.begin() + i);
}

int TargetGroup::FindMember(const Transform* t) const {
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].target.get() == t) return static_cast<int>(i);
  return -1;
}

bool TargetGroup::IsEmpty() const {
  for (const Target& t : targets)
    if (t.target && t.weight > 0.0f) return false;
  return true;
}

Vector3 TargetGroup::Center() const {
  Vector3 sum;
  float total = 0.0f;
  for (const Target& t : targets)
    if (const Transform* tr = t.target.get(); tr && t.weight > 0.0f) {
      sum += tr->position() * t.weight;
      total += t.weight;
    }
  // Weight 1 at x = 0 and weight 3 at x = 4 give 12 / 4 = 3.
  return total > 0.0f ? sum / total : transform()->position();
}

}  // namespace engine
