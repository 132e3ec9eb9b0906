#pragma once
// A mesh collider: the triangles of `sharedMesh` as they are, or their convex hull when `convex` is
// on. A body that is not kinematic can only carry convex meshes; a non-convex one on such a body is
// simulated as its hull (with a warning).
#include <memory>

#include "engine/physics/Collider.hpp"
#include "engine/physics/CollisionMesh.hpp"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<const CollisionMesh> mesh) { mesh_ = std::move(mesh); GeometryChanged(); }
  bool convex() const { return convex_; }
  void set_convex(bool on) { convex_ = on; GeometryChanged(); }

  Geometry geometry() const override {
    Geometry g;
    g.kind = Geometry::Kind::Mesh;
    g.mesh = mesh_.get();
    g.convex = convex_;
    return g;
  }

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine
