/*
 * Registers the route line's material and equips a navigation object with a path finder, its line
 * and its arrow. Register has to run before Build, which loads the material by the same key.
 */
#include "content/scenes/RouteGuide.hpp"

#include <memory>

#include "cars/RealtimePathFinding.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/resources/Resources.hpp"

void RouteGuide::Register() {
  engine::Resources::Register(kLineMaterial, std::make_unique<engine::Material>("RouteLine", "Unlit/RouteLine"));
}

void RouteGuide::Build(engine::GameObject& navigation) {
  auto* line = engine::GameObject::Create("RouteLine", navigation.transform())->AddComponent<engine::LineRenderer>();
  line->widthMultiplier = kLineWidth;
  line->set_sharedMaterial(engine::Resources::Load<engine::Material>(kLineMaterial));
  engine::GameObject* arrow = engine::GameObject::Create("GuideArrow", navigation.transform());
  // The path finder goes on the navigation object itself, with the line and the arrow as children.
  auto* guide = navigation.AddComponent<RealtimePathFinding>();
  guide->lineRenderer = line;
  guide->guideArrow = arrow->transform();
  // Holds the arrow 3 m up.
  guide->arrowPositionOffset = {0.0f, 3.0f, 0.0f};
}
