#pragma once
// A sphere collider; its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.hpp"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 c) { center_ = c; GeometryChanged(); }
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r; GeometryChanged(); }

  Geometry geometry() const override {
    Geometry g;
    g.kind = Geometry::Kind::Sphere;
    g.center = center_;
    g.radius = radius_;
    return g;
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
