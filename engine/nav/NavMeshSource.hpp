#pragma once
// Marks an object's geometry for the navigation mesh: triangles in the object's own space (moved,
// turned and scaled by its Transform when the mesh is built) and the name of their area. Scene
// builders put one on each road, ground and blocking object; NavMeshSurface::BuildNavMesh reads
// every source on an active object.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class NavMeshSource : public Component {
 public:
  const std::string& area() const { return area_; }
  // "Walkable" (the default), "Road" or "Not Walkable"; an unknown name builds as "Walkable".
  void set_area(std::string name) { area_ = std::move(name); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  // Replaces the geometry: three vertex indices per triangle.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  // Adds the quad a b c d (in order around its edge) as two triangles.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
  // Adds the six faces of an axis-aligned box.
  void AddBox(Vector3 center, Vector3 size);

 private:
  std::string area_ = "Walkable";
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
