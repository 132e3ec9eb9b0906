#include "gameplay/RacingManager.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "cars/MiniMapController.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/RaceRegistry.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/StageLevel.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/SimpleQuestZone.hpp"
#include "vehicle/CarController.hpp"

namespace {

struct Statics {
  engine::Ref<RacingManager> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Zones offered on a first play: Megaramp missions go last, each group in scene order.
bool OffersMegaramp(const engine::Ref<QuestZone>& zone) {
  const StageLevel* level = zone ? zone->CurrentLevel() : nullptr;
  return level && level->mode == GameMode::Megaramp;
}

}  // namespace

RacingManager* RacingManager::instance() { return statics().instance.get(); }

void RacingManager::ActiveQuestZones(bool active) {
  RacingManager* self = instance();
  if (!self) return;
  for (const engine::Ref<SimpleQuestZone>& zone : self->simpleQuestZones)
    if (zone) zone->gameObject()->SetActive(active);
  for (const engine::Ref<QuestZone>& zone : self->questZones)
    if (zone) zone->gameObject()->SetActive(active);
}

void RacingManager::RemoveBots() {
  const std::vector<engine::Ref<PlayerControllerBase>> cars = RaceRegistry::cars();  // Stop may change the list
  for (auto it = cars.rbegin(); it != cars.rend(); ++it) {
    PlayerControllerBase* car = it->get();
    if (!car || !car->isBot()) continue;
    car->Stop(true);
    MiniMapController::RemoveTrack(car->transform());
    engine::Destroy(car->gameObject());
  }
}

void RacingManager::MuteAllCars(bool mute) {
  for (const engine::Ref<PlayerControllerBase>& entry : RaceRegistry::cars())
    if (PlayerControllerBase* car = entry.get(); car && car->carController) car->carController->MuteAudios(mute);
}

int RacingManager::CarCountForTier(int tier) { return std::clamp(2 + 2 * tier, 2, 6); }

engine::Routine RacingManager::Init(LevelMap& /*map*/, VehicleBase* /*playerVehicle*/, int carCount) {
  isRun = false;
  if (carCount > 1)
    engine::Debug::Log("RacingManager: no opponents in this build; " + std::to_string(carCount - 1) + " not spawned");
  co_return;
}

void RacingManager::ResetStatictis() {
  raceTime = 0.0f;
  for (const engine::Ref<PlayerControllerBase>& entry : RaceRegistry::cars())
    if (PlayerControllerBase* car = entry.get()) car->statistics.Reset();
}

void RacingManager::Run(int laps, GameMode /*mode*/) {
  lapCount = laps;
  const std::vector<engine::Ref<PlayerControllerBase>> cars = RaceRegistry::cars();  // Run may change the list
  for (const engine::Ref<PlayerControllerBase>& entry : cars)
    if (PlayerControllerBase* car = entry.get()) {
      car->stoplap = laps;
      car->Run();
    }
  isRun = true;
}

void RacingManager::Update() {
  if (isRun) raceTime += engine::Time::deltaTime();
}

void RacingManager::Awake() { statics().instance = this; }

void RacingManager::Start() { OrderQuestZones(); }

void RacingManager::OnDestroy() {
  if (statics().instance.get() == this) statics().instance = nullptr;
}

void RacingManager::OrderQuestZones() {
  // A zone loads its level in Init; the first-play order reads that level, so bind them first.
  for (const engine::Ref<QuestZone>& zone : questZones)
    if (zone) zone->Init();

  std::vector<engine::Ref<QuestZone>> order = questZones;
  const UserData* user = DataManager::UserData();
  const GameConfig* config = DataManager::GameConfig();
  const bool firstPlay = user && user->isFirstTime();
  if (!firstPlay || (config && config->gameFirstQuest() == GameMode::All)) {
    std::vector<std::uint32_t> keys(order.size());
    for (std::uint32_t& key : keys) key = engine::Random::NextUInt();
    std::vector<std::size_t> positions(order.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::stable_sort(positions.begin(), positions.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<engine::Ref<QuestZone>> shuffled;
    shuffled.reserve(order.size());
    for (std::size_t position : positions) shuffled.push_back(order[position]);
    order = std::move(shuffled);
  } else {
    std::stable_partition(order.begin(), order.end(),
                          [](const engine::Ref<QuestZone>& zone) { return !OffersMegaramp(zone); });
  }

  questZonesWithData.clear();
  for (const engine::Ref<QuestZone>& zone : order) {
    if (!zone) continue;
    if (zone->stage()) questZonesWithData.push_back(zone);
    else engine::Debug::LogWarning("Quest zone: " + zone->name() + " null data ");
  }
}
