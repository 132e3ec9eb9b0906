#include "content/DefaultContent.hpp"

#include "ads/AdsManagerTemplate.hpp"
#include "content/CarModels.hpp"
#include "content/FakePlayerContent.hpp"
#include "content/GameWiring.hpp"
#include "content/MapLists.hpp"
#include "content/PhysicsLayers.hpp"
#include "content/PoliceCars.hpp"
#include "content/TrafficCars.hpp"
#include "content/city/CityLevelMap.hpp"
#include "content/maps/MissionMap.hpp"
#include "content/scenes/CityScene.hpp"
#include "content/scenes/GarageScene.hpp"
#include "content/scenes/MainScene.hpp"
#include "content/scenes/RouteGuide.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/nav/NavMeshWorld.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/SceneManager.hpp"

void RegisterDefaultContent() {
  WireGame();
  // The data assets are the JSON files of this folder.
  engine::Resources::SetContentRoot(TARMAC_CONTENT_DIR);
  // The navigation meshes the build baked from the scenes (tarmac_navbake).
  engine::NavMeshWorld::Current()->set_bakeFolder(TARMAC_NAVMESH_BAKES);
  PhysicsLayers::Define();
  CarModels::Register();
  CityLevelMap::Register(CityScene::kFreeRoamLevel, CityScene::kLayout);
  MissionMap::Register();
  FakePlayerContent::Register();
  TrafficCars::Register();
  RouteGuide::Register();
  PoliceCars::Register();
  RegisterAdsManagerTemplate();
  engine::BuildSettings& scenes = engine::SceneManager::buildSettings();
  scenes.Add(SplashScene::kBuildIndex, SplashScene::kName, &SplashScene::Build);
  scenes.Add(MainScene::kBuildIndex, MainScene::kName, &MainScene::Build);
  scenes.Add(GarageScene::kBuildIndex, GarageScene::kName, &GarageScene::Build);
  scenes.Add(CityScene::kBuildIndex, CityScene::kName, &CityScene::Build);
  // Last, after every level template: each map of the lists keeps its level's.
  MapLists::Register();
}
