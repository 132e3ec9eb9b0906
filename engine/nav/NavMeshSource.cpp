/*
 * Collects triangle geometry as a vertex list and an index list, three indices per triangle.
 * SetMesh replaces both lists, while AddQuad appends to them and AddBox builds on AddQuad, so
 * shapes can be combined.
 */
#include "engine/nav/NavMeshSource.hpp"

namespace engine {

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
}

void NavMeshSource::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  // Indices start after the vertices already present: a second quad has base 4 and adds 4, 5, 6
  // and 4, 6, 7.
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c, d});
  triangles_.insert(triangles_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavMeshSource::AddBox(Vector3 center, Vector3 size) {
  // Faces share no vertices, so a box adds 24 vertices and 12 triangles.
  const Vector3 h = size * 0.5f;
  const auto corner = [&](float sx, float sy, float sz) { return center + Vector3{sx * h.x, sy * h.y, sz * h.z}; };
  AddQuad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1));      // top
  AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1));  // bottom
  AddQuad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1));  // back
  AddQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1));      // front
  AddQuad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1));  // left
  AddQuad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1));      // right
}

}  // namespace engine
