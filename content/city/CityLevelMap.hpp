#pragma once
// The free-roam level map of a city: a LevelMap root whose start point (the player's) and reset
// points are the layout's, registered as the template of the free-roam level (resource path = the
// level id). The city's streets themselves stand in the play scene.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct CityLayout;

class CityLevelMap {
 public:
  static constexpr const char* kStartName = "Start Position";
  static constexpr const char* kResetName = "Reset Point";

  // A LevelMap named after the level, with the layout's start and reset points as children.
  static engine::GameObject* Build(const CityLayout& city, const std::string& levelId, engine::Transform* parent);
  // Registers Build of the layout at `layoutPath` under `levelId`; nothing (logged) when the layout
  // cannot be read, so the level has no map.
  static void Register(const std::string& levelId, const std::string& layoutPath);
};
