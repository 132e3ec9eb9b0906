#pragma once
// Base of the constraints that drive a transform from weighted source transforms. Constraints
// apply in the LateUpdate phase (after every LateUpdate) while active, enabled and on an active
// object. Source indices out of range throw std::out_of_range, as the engine's do.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

struct ConstraintSource {
  Ref<Transform> sourceTransform;
  float weight = 1.0f;
};

class Constraint : public Behaviour {
 public:
  int sourceCount() const { return static_cast<int>(sources_.size()); }
  ConstraintSource GetSource(int index) const;
  void SetSource(int index, ConstraintSource source);
  // Returns the new source's index.
  int AddSource(ConstraintSource source);
  void RemoveSource(int index);
  void SetSources(std::vector<ConstraintSource> sources) { sources_ = std::move(sources); }
  const std::vector<ConstraintSource>& sources() const { return sources_; }

  // Moves the constrained transform once; the render world calls this every frame.
  virtual void Apply() = 0;

  float weight = 1.0f;  // blend between the rest pose (0) and the constrained pose (1)
  bool constraintActive = false;
  bool locked = false;

 protected:
  Constraint();
  // Calls visit(transform, weight, index) for each live source with a positive weight, the weights
  // scaled to sum to 1; returns how many were visited. Allocates nothing.
  template <class F>
  int ForEachLiveSource(F&& visit) const {
    float total = 0.0f;
    for (const auto& s : sources_)
      if (s.sourceTransform && s.weight > 0.0f) total += s.weight;
    int count = 0;
    for (size_t i = 0; i < sources_.size(); ++i) {
      Transform* t = sources_[i].sourceTransform.get();
      if (!t || sources_[i].weight <= 0.0f) continue;
      visit(t, sources_[i].weight / total, static_cast<int>(i));
      ++count;
    }
    return count;
  }

 private:
  void Check(int index) const;
  std::vector<ConstraintSource> sources_;
};

}  // namespace engine
