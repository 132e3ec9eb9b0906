#pragma once
// The play scene's route guide: the guide component on the city's navigation object, its scrolling
// line and its (hidden) guide arrow.
namespace engine {
class GameObject;
}

class RouteGuide {
 public:
  static constexpr const char* kLineMaterial = "Materials/RouteLine";
  static constexpr float kLineWidth = 1.5f;  // m

  // The line's material, once per runtime.
  static void Register();
  // Adds the guide to `navigation`, the object that carries the city's NavMeshSurface.
  static void Build(engine::GameObject& navigation);
};
