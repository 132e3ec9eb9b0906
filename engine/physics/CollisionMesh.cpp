/*
 * Copies the well-formed triangles of an index list, takes over the vertices and computes their
 * box, so that users of the mesh can index without range checks.
 */
#include "engine/physics/CollisionMesh.hpp"

#include "engine/core/Log.hpp"

namespace engine {

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)) {
  const int count = static_cast<int>(vertices_.size());
  triangles_.reserve(triangles.size() - triangles.size() % 3);
  int dropped = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    triangles_.insert(triangles_.end(), {a, b, c});
  }
  // A leftover of one or two indices counts as one triangle: seven indices with one bad triple
  // report 2.
  if (dropped > 0 || triangles.size() % 3 != 0)
    Debug::LogWarning("CollisionMesh: dropped " + std::to_string(dropped + (triangles.size() % 3 != 0 ? 1 : 0)) +
                      " malformed triangle(s)");
  if (!vertices_.empty()) {
    // Starting from the first vertex keeps the origin out of the box.
    bounds_ = Bounds::FromMinMax(vertices_.front(), vertices_.front());
    for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
  }
}

}  // namespace engine
