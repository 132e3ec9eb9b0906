#pragma once
// Triangle geometry for mesh colliders: vertices in the object's local space and three vertex indices
// per triangle. Immutable once built and shared between colliders (hold it by shared_ptr).
#include <memory>
#include <vector>

#include "engine/physics/Bounds.hpp"

namespace engine {

class CollisionMesh {
 public:
  // Indices out of range or a count that is not a multiple of three drop the broken triangles with a
  // logged warning.
  CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  static std::shared_ptr<const CollisionMesh> Create(std::vector<Vector3> vertices, std::vector<int> triangles) {
    return std::make_shared<const CollisionMesh>(std::move(vertices), std::move(triangles));
  }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // Local-space box around the vertices.
  const Bounds& bounds() const { return bounds_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

}  // namespace engine
