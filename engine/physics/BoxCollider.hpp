#pragma once
// A box collider: `center` and `size` in the object's local space, scaled by the object's scale.
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 c) { center_ = c; GeometryChanged(); }
  Vector3 size() const { return size_; }
  void set_size(Vector3 s) { size_ = s; GeometryChanged(); }

  Geometry geometry() const override {
    Geometry g;
    g.kind = Geometry::Kind::Box;
    g.center = center_;
    g.size = size_;
    return g;
  }

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
