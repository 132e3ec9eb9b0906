#pragma once
// Builds a city layout into the scene: static colliders for the ground, the kerbed blocks, the
// buildings and the ramps; navigation sources for the streets (area "Road"), the ground and the
// pavements (walkable) with the buildings and ramps carved out; the quest zones (a QuestZone on a
// trigger volume each); then the navigation mesh of everything loaded so far. It knows the kinds of things a city has,
// never a particular street.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct CityLayout;

class CityBuilder {
 public:
  static constexpr const char* kRootName = "City Layout";
  static constexpr const char* kNavigationName = "Navigation";
  static constexpr const char* kZonesName = "Quest Zones";
  static constexpr float kRoadLift = 0.02f;  // m of the streets' navigation surface above the ground

  // The city's root under `parent`; its children are the ground, "Roads", "Blocks", "Buildings",
  // "Ramps", kZonesName (the quest zones, named after their stages) and
  // kNavigationName, which holds the built mesh (a failed build is logged, the city still stands).
  static engine::GameObject* Build(const CityLayout& city, engine::Transform* parent = nullptr);
};
