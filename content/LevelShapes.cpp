/*
 * Builds level pieces as plain collision geometry. Part makes and poses an object, and Box and
 * Wedge each add one collider to the object they are given, so a single part can carry several
 * shapes.
 */
#include "content/LevelShapes.hpp"

#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"

using engine::Vector3;

engine::GameObject* LevelShapes::Part(const std::string& name, engine::Transform* parent, Vector3 position, float yaw) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  return go;
}

engine::BoxCollider* LevelShapes::Box(engine::GameObject* go, Vector3 center, Vector3 size) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->set_center(center);
  box->set_size(size);
  return box;
}

void LevelShapes::Wedge(engine::GameObject* go, float width, float length, float height) {
  const float w = width * 0.5f, l = length * 0.5f, h = height;
  // Vertices 0 and 1 are the front edge on the ground, 2 and 3 the raised back edge, 4 and 5 the
  // ground below it. With width 4, length 10 and height 2, vertex 3 is (2, 2, 5). The triangles
  // are wound so that the cross product of their edges points out of the solid, so keep that order
  // when editing.
  std::vector<Vector3> vertices = {{-w, 0, -l}, {w, 0, -l}, {-w, h, l}, {w, h, l}, {-w, 0, l}, {w, 0, l}};
  std::vector<int> triangles = {0, 2, 3, 0, 3, 1,   // slope
                                4, 5, 3, 4, 3, 2,   // back
                                0, 4, 2, 1, 3, 5,   // sides
                                0, 1, 5, 0, 5, 4};  // underside
  go->AddComponent<engine::MeshCollider>()->set_sharedMesh(
      engine::CollisionMesh::Create(std::move(vertices), std::move(triangles)));
}
