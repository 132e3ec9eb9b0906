#pragma once
// A capsule collider along one local axis (`direction` 0 X, 1 Y, 2 Z); `height` runs end to end and
// is never shorter than the diameter.
#include "engine/physics/Collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void set_center(Vector3 c) { center_ = c; GeometryChanged(); }
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r; GeometryChanged(); }
  float height() const { return height_; }
  void set_height(float h) { height_ = h; GeometryChanged(); }
  int direction() const { return direction_; }
  void set_direction(int axis) { direction_ = axis < 0 || axis > 2 ? 1 : axis; GeometryChanged(); }

  Geometry geometry() const override {
    Geometry g;
    g.kind = Geometry::Kind::Capsule;
    g.center = center_;
    g.radius = radius_;
    g.height = height_;
    g.direction = direction_;
    return g;
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
