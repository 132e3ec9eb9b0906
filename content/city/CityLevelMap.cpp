/*
 * Turns a layout's start and reset poses into marker objects under a LevelMap root. Register reads
 * the layout once and stores a factory under the level id; each map made from it later runs Build
 * on the layout kept there, without reading the asset again.
 */
#include "content/city/CityLevelMap.hpp"

#include <optional>

#include "content/city/CityLayout.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/resources/Resources.hpp"
#include "gameplay/LevelMap.hpp"

namespace {

engine::Transform* Point(const std::string& name, const CityLayout::Pose& pose, engine::Transform* parent) {
  engine::Transform* point = engine::GameObject::Create(name, parent)->transform();
  point->SetPositionAndRotation(pose.position, engine::Quaternion::Euler(0.0f, pose.yaw, 0.0f));
  return point;
}

}  // namespace

engine::GameObject* CityLevelMap::Build(const CityLayout& city, const std::string& levelId,
                                        engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create(levelId, parent);
  auto* map = root->AddComponent<LevelMap>();
  // Without a start pose no marker is made and startPositions gets no entry.
  if (city.startPoint) map->startPositions.emplace_back(Point(kStartName, *city.startPoint, root->transform()));
  for (std::size_t i = 0; i < city.resetPoints.size(); ++i)
    map->resetPoints.emplace_back(
        Point(std::string(kResetName) + " " + std::to_string(i), city.resetPoints[i], root->transform()));
  return root;
}

void CityLevelMap::Register(const std::string& levelId, const std::string& layoutPath) {
  std::optional<CityLayout> city = CityLayout::Load(layoutPath);
  if (!city) return;
  // The closure owns the layout and the id, because it outlives this call and its locals.
  engine::Resources::RegisterPrefab(levelId, [city = std::move(*city), levelId](engine::Transform* parent) {
    return Build(city, levelId, parent);
  });
}
