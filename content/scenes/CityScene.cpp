/*
 * Assembles the play scene under one root, in order of dependence: the city first, then the racing
 * manager and route guide, which search the built tree, then the player, controller, camera and
 * interface. If the layout does not load, the rest is still built without a city or traffic.
 */
#include "content/scenes/CityScene.hpp"

#include <optional>

#include "cars/Player.hpp"
#include "content/scenes/CityCamera.hpp"
#include "content/city/CityBuilder.hpp"
#include "content/city/CityLayout.hpp"
#include "content/city/CityTraffic.hpp"
#include "content/interface/DrivingInterface.hpp"  // driving interface
#include "content/interface/InGameWidgets.hpp"
#include "content/scenes/RouteGuide.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "gameplay/GameStatsFeed.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RacingManager.hpp"
#include "gameplay/SimpleQuestZone.hpp"
#include "gameplay/level/StatisticsQuestAirtime.hpp"
#include "gameplay/level/StatisticsQuestDrift.hpp"

void CityScene::Build(engine::Scene& /*scene*/) {
  engine::GameObject* root = engine::GameObject::Create(kRootName);
  if (const std::optional<CityLayout> city = CityLayout::Load(kLayout)) {
    CityBuilder::Build(*city, root->transform());
    CityTraffic::Build(*city, root->transform());
  }

  auto* racing = engine::GameObject::Create("RacingManager", root->transform())->AddComponent<RacingManager>();
  // The zones are found by searching the tree, so this has to follow the city builders; a zone
  // added later would be in neither list.
  for (QuestZone* zone : root->GetComponentsInChildren<QuestZone>(true)) racing->questZones.emplace_back(zone);
  for (SimpleQuestZone* zone : root->GetComponentsInChildren<SimpleQuestZone>(true))
    racing->simpleQuestZones.emplace_back(zone);
  // The guide is attached to the navigation surface's own object, so without a surface there is no
  // guide.
  if (auto* navigation = root->GetComponentInChildren<engine::NavMeshSurface>()) RouteGuide::Build(*navigation->gameObject());
  auto* player = engine::GameObject::Create("Player", root->transform())->AddComponent<Player>();
  // The streak challenges run on the player's car slot.
  player->gameObject()->AddComponent<StatisticsQuestAirtime>();
  player->gameObject()->AddComponent<StatisticsQuestDrift>();
  auto* gameplay =
      engine::GameObject::Create("GameplayController", root->transform())->AddComponent<GameplayController>();
  // The controller is made after the player and the racing manager because it is handed both.
  gameplay->_player = player;
  gameplay->racingManager = racing;
  gameplay->gameObject()->AddComponent<GameStatsFeed>();  // the level panel's play statistics
  CityCamera::Build(root->transform());
  // The object returned here is passed to the heads-up widgets and to the control style, so it has
  // to be built before them.
  engine::GameObject* driving = DrivingInterface::Build();  // driving interface
  InGameWidgets::Build(root->transform(), driving);  // the heads-up widgets
  // ---- control style: the driving settings manager and the style switcher ----
  DrivingInterface::BuildControlStyle(root->transform(), driving);
  // ---- end control style ----
}
