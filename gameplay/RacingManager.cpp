/*
 * Runs the street race around the registered cars and orders the world's quest zones. Init spawns
 * and configures the opponents over several frames, Run then sets the cars off, and while isRun
 * holds, Update ranks them by distance. The summary clears isRun and ranks once more by time. The
 * manager instance, the last race order and the order event are shared per runtime and reached
 * through static methods, while the cars themselves come from RaceRegistry, so callers take copies
 * before doing anything that may change it.
 */
#include "gameplay/RacingManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "cars/AIGameLevel.hpp"
#include "cars/CarUpgradeDatas.hpp"
#include "cars/FakePlayerDataManager.hpp"
#include "cars/MiniMapController.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/RaceRegistry.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/PaintDatas.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/StageLevel.hpp"
#include "data/UserData.hpp"
#include "data/VehicleBase.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Prefab.hpp"
#include "gameplay/QuestMap.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RaceOpponents.hpp"
#include "gameplay/SimpleQuestZone.hpp"
#include "services/DebugMode.hpp"
#include "vehicle/CarController.hpp"

namespace {

struct Statics {
  engine::Ref<RacingManager> instance;
  // Held as references, so a destroyed car reads as null here and vehicleStatistics skips it.
  std::vector<engine::Ref<PlayerControllerBase>> raceOrder;  // as of the last position update
  RacingManager::OrderDelegate onOrderChanged;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// The opponents' choices draw from their own stream, so a race never shifts anyone else's numbers.
engine::RandomStream& Draws() { return engine::Random::Stream("RacingManager"); }

// Zones offered on a first play: Megaramp missions go last, each group in scene order.
bool OffersMegaramp(const engine::Ref<QuestZone>& zone) {
  // An empty reference or a zone without a level counts as not Megaramp and so stays in the
  // leading group.
  const StageLevel* level = zone ? zone->CurrentLevel() : nullptr;
  return level && level->mode == GameMode::Megaramp;
}

// Sort keys in which a value that is not a number comes last.
float DistanceKey(const PlayerStatistics& stats) {
  // A value that is not a number compares false with everything and would break the ordering the
  // sort relies on; minus infinity puts such a car last, since larger distances come first.
  const float d = stats.distance();
  return std::isnan(d) ? -std::numeric_limits<float>::infinity() : d;
}
float TimeKey(const PlayerStatistics& stats) {
  // Here plus infinity is the last place, because smaller times come first.
  const float t = stats.raceTime();
  return std::isnan(t) ? std::numeric_limits<float>::infinity() : t;
}

std::vector<PlayerControllerBase*> Snapshot() { return RacingManager::vehicles(); }

}  // namespace

RacingManager* RacingManager::instance() { return statics().instance.get(); }

// ---- the registered cars ----

std::vector<PlayerControllerBase*> RacingManager::vehicles() {
  // Builds a new list on each call and leaves out entries whose car is gone, so callers can walk
  // it without null checks.
  std::vector<PlayerControllerBase*> cars;
  for (const engine::Ref<PlayerControllerBase>& entry : RaceRegistry::cars())
    if (PlayerControllerBase* car = entry.get()) cars.push_back(car);
  return cars;
}

int RacingManager::vehiclesCount() { return static_cast<int>(vehicles().size()); }

std::vector<PlayerStatistics*> RacingManager::vehicleStatistics() {
  std::vector<PlayerStatistics*> sorted;
  std::vector<PlayerControllerBase*> cars = vehicles();
  // Known places come first and cars not yet ranked follow in registry order: a race order of B, A
  // with A, B and C registered gives B, A, C. Erasing each match keeps a car from appearing twice.
  for (const engine::Ref<PlayerControllerBase>& entry : statics().raceOrder) {
    auto found = std::find(cars.begin(), cars.end(), entry.get());
    if (found == cars.end()) continue;
    sorted.push_back(&(*found)->statistics);
    cars.erase(found);
  }
  for (PlayerControllerBase* car : cars) sorted.push_back(&car->statistics);
  return sorted;
}

PlayerStatistics* RacingManager::playerStatistics() {
  // The first registered car that is not a bot; null when only bots are registered.
  for (PlayerControllerBase* car : vehicles())
    if (!car->isBot()) return &car->statistics;
  return nullptr;
}

RacingManager::OrderDelegate& RacingManager::OnOrderChanged() { return statics().onOrderChanged; }

void RacingManager::ActiveQuestZones(bool active) {
  RacingManager* self = instance();
  if (!self) return;
  for (const engine::Ref<SimpleQuestZone>& zone : self->simpleQuestZones)
    if (zone) zone->gameObject()->SetActive(active);
  for (const engine::Ref<QuestZone>& zone : self->questZones)
    if (zone) zone->gameObject()->SetActive(active);
}

void RacingManager::RemoveBots() {
  const std::vector<PlayerControllerBase*> cars = Snapshot();  // Stop may change the registry
  for (auto it = cars.rbegin(); it != cars.rend(); ++it) {
    PlayerControllerBase* car = *it;
    if (!car->isBot()) continue;
    car->Stop(true);
    // The map track is removed while the transform still exists, before the object is destroyed.
    MiniMapController::RemoveTrack(car->transform());
    engine::Destroy(car->gameObject());
  }
}

void RacingManager::MuteAllCars(bool mute) {
  for (PlayerControllerBase* car : vehicles())
    if (car->carController) car->carController->MuteAudios(mute);
}

// ---- the race ----

int RacingManager::CarCountForTier(int tier) { return std::clamp(2 + 2 * tier, 2, 6); }

engine::Routine RacingManager::Init(QuestMap& map, VehicleBase* playerVehicle, int carCount) {
  // Keeps Update from ranking cars while the grid is still being filled; Run switches it on again.
  isRun = false;
  co_await SpawnBot(map, playerVehicle, carCount);
}

engine::Routine RacingManager::SpawnBot(QuestMap& map, VehicleBase* playerVehicle, int carCount) {
  lapCount = map.lapCount;
  // Empty start points go first, so that the count below covers only usable places.
  std::erase_if(map.startPositions, [](const engine::Ref<engine::Transform>& point) { return !point; });
  // One place belongs to the player: a carCount of 4 with two start points gives min(3, 2) = 2
  // opponents. A result of zero or below skips the choices and the spawn loop.
  int count = std::min(carCount - 1, static_cast<int>(map.startPositions.size()));
  UserData* user = DataManager::UserData();
  // A user with no plays yet starts at 0.5, the same level used below when there is no user data.
  if (user && user->totalPlay() == 0) user->set_levelPoint(0.5f);

  std::vector<AILevelData> difficulties;
  std::vector<WheelBase*> wheels;
  std::vector<PaintBase*> paints;
  std::vector<VehicleBase*> chosen;
  VehicleDatas* catalogue = DataManager::VehicleDatas();
  // Without a player vehicle or a catalogue the lists stay empty, and the check after this block
  // turns that into a race without opponents.
  if (count > 0 && playerVehicle && catalogue) {
    difficulties = AIGameLevel::GetAIList(user ? user->levelPoint() : 0.5f, count);
    if (WheelDatas* items = DataManager::WheelDatas()) {
      // The player's own wheel, and below the player's own paint, is left out of the choice so
      // that the opponents look different.
      const SpecialItem* own = playerVehicle->wheel();
      wheels = RaceOpponents::OtherLooks(items->list, own ? own->prefabName : std::string(), count, Draws());
    }
    if (PaintDatas* items = DataManager::PaintDatas()) {
      const SpecialItem* own = playerVehicle->paint();
      paints = RaceOpponents::OtherLooks(items->list, own ? own->prefabName : std::string(), count, Draws());
    }
    FakePlayerDataManager::Ensure();
    FakePlayerDataManager::GetFakePlayerList(count);
    chosen = RaceOpponents::ChooseVehicles(catalogue->list, *playerVehicle, difficulties, count, Draws());
  }
  // Also protects the spawn loop, which takes an index modulo chosen.size() and must not meet an
  // empty list.
  if (count > 0 && chosen.empty()) {
    engine::Debug::LogWarning("RacingManager: no vehicle within one star of the player's; the race has no opponents");
    count = 0;
  }
  if (count > 0 && static_cast<int>(difficulties.size()) < count)
    engine::Debug::LogWarning("RacingManager: " + std::to_string(difficulties.size()) + " difficulties for " +
                              std::to_string(count) + " opponents; the rest race at scale 1");
  if (count > 0 && (static_cast<int>(wheels.size()) < count || static_cast<int>(paints.size()) < count))
    engine::Debug::LogWarning("RacingManager: too few wheels or paints for " + std::to_string(count) +
                              " opponents; the rest keep their own looks");

  // The routine is suspended between spawns, and the manager or the map may be destroyed
  // meanwhile. The loop tests both references before touching either again.
  const engine::Ref<RacingManager> self(this);
  const engine::Ref<QuestMap> mapRef(&map);
  for (int i = 0; i < count && self && mapRef; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    engine::Quaternion rotation;
    const engine::Vector3 position = map.GetStartPosition(rotation, carCount, false);
    // Vehicles repeat when there are fewer than opponents: two chosen for five places are used as
    // 0, 1, 0, 1, 0.
    VehicleBase& vehicle = *chosen[at % chosen.size()];
    engine::GameObject* built = engine::Instantiate(vehicle.prefab(), position, rotation);
    PlayerControllerBase* bot = built ? built->GetComponent<PlayerControllerBase>() : nullptr;
    if (!bot) {
      engine::Debug::LogError("RacingManager: no car to build for vehicle \"" + vehicle.id + "\"");
      // A prefab without a driver component must not stay behind as an idle object on the grid.
      if (built) engine::Destroy(built);
      continue;
    }
    // Looks are matched by index, and an opponent beyond the end of the list keeps the ones its
    // prefab came with.
    if (auto* listener = built->GetComponent<PaintDatasListener>(); listener && at < paints.size())
      listener->OnDataChanged(paints[at]);
    if (auto* listener = built->GetComponent<WheelDatasListener>(); listener && at < wheels.size())
      listener->OnDataChanged(wheels[at]);
    SetupBot(*bot, vehicle, map, at < difficulties.size() ? difficulties[at].scaleValue : 1.0f);
    co_await engine::WaitForSeconds{kSpawnInterval};
  }
  // No place shows until the race runs.
  for (PlayerControllerBase* car : vehicles())
    if (car->statistics.order() != -1) car->statistics.set_order(-1);
}

void RacingManager::SetupBot(PlayerControllerBase& bot, VehicleBase& vehicle, QuestMap& map, float scale) {
  vehicle::CarController* car = bot.carController.get();
  if (car) {
    car->externalController = true;
    car->CreateAudios(false, 1.0f);
  }
  bot.statistics.name = vehicle.name;
  bot.Init();
  bot.set_isBot(true);
  bot.prefabId = vehicle.id;
  if (car) car->useNOS = true;
  bot.SetupToRun(map.WayPoint.get());
  if (car) car->overrideAutoReset = true;
  GameConfig* config = DataManager::GameConfig();
  bot.statistics.hp = config ? config->healthBot() : 100;
  const float topSpeed = vehicle.topSpeedValue();
  // The scaled top speed as a share of kTopSpeedHelp: half of it gives 0.5, and anything at or
  // above it gives 1.
  bot.driverHelper = std::clamp(scale * topSpeed / kTopSpeedHelp, 0.0f, 1.0f);
  MiniMapController::RegisterTrack(bot.transform(), kBotTrack);
  // The difficulty scale multiplies the performance figures but not the star. Handling gets a
  // further quarter: a value of 10 at scale 1.2 becomes 15.
  if (car)
    CarUpgradeDatas::SetCarStats(*car, vehicle.star, scale * topSpeed, scale * vehicle.accelerationValue(),
                                 scale * vehicle.handlingValue() * 1.25f, scale * vehicle.nitroValue(), 0);
  // Comes last, so the car is only reported Ready once its route, statistics and tuning are in
  // place.
  bot.set_state(PlayerControllerBase::PlayerState::Ready);
}

void RacingManager::ResetStatictis() {
  raceTime = 0.0f;
  for (PlayerControllerBase* car : vehicles()) car->statistics.Reset();
}

void RacingManager::Run(int laps, GameMode mode) {
  lapCount = laps;
  isRun = true;
  // In developer mode with auto play, the player's car is driven by its own CarBot too, if it has
  // one.
  const bool autoPlay = DebugMode::IsOn() && DebugMode::IsAutoPlay();
  for (PlayerControllerBase* car : Snapshot()) {  // Run may change the registry
    car->stoplap = laps;
    CarBot* bot = car->carBot.get();
    // Following the path is set for street races only; in other modes the bot keeps the behavior
    // it has.
    if (bot && mode == GameMode::Pvp) bot->SetBehaviorFollowPath();
    if (bot) bot->routeLaps = laps;
    car->SetControlSetting(CarControlSetting::Full, !car->isBot());
    if (bot && (autoPlay || car->isBot())) bot->set_run(true);
    // Called after the lap limit, bot behavior and controls are set, so the car starts with all of
    // them in place.
    car->Run();
  }
}

// Ranks the cars by distance, farthest first, or by time, shortest first. Both sorts are stable,
// so ties keep registry order: distances 300, 500 and 500 give orders 2, 0 and 1.
void RacingManager::UpdatePositonsOrder(bool /*isCheckFailed*/, bool sortByDst) {
  std::vector<PlayerControllerBase*> cars = vehicles();
  if (sortByDst)
    std::stable_sort(cars.begin(), cars.end(), [](const PlayerControllerBase* a, const PlayerControllerBase* b) {
      return DistanceKey(a->statistics) > DistanceKey(b->statistics);
    });
  else
    std::stable_sort(cars.begin(), cars.end(), [](const PlayerControllerBase* a, const PlayerControllerBase* b) {
      return TimeKey(a->statistics) < TimeKey(b->statistics);
    });
  std::vector<engine::Ref<PlayerControllerBase>>& order = statics().raceOrder;
  // Stored before the event is raised, because vehicleStatistics, whose result the listeners
  // receive, reads this list.
  order.assign(cars.begin(), cars.end());
  bool changed = false;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    PlayerStatistics& stats = cars[i]->statistics;
    // Cars that kept their place are not written to, and the event is raised only when at least
    // one place changed.
    if (stats.order() == static_cast<int>(i)) continue;
    stats.set_order(static_cast<int>(i));
    changed = true;
  }
  isOrderChanged = changed;
  if (changed) OnOrderChanged().Invoke(vehicleStatistics());
}

// ---- lifecycle ----

void RacingManager::Update() {
  // Both the race clock and the live ranking stand still outside a race.
  if (!isRun) return;
  raceTime += engine::Time::deltaTime();
  UpdatePositonsOrder(false, true);
}

void RacingManager::LateUpdate() {
  // A finishing lap may end the race and run the summary from inside this pass: walk a snapshot.
  const float deltaTime = engine::Time::deltaTime();
  // A copy of the references rather than plain pointers: a car destroyed during the pass then
  // reads as null and is skipped. The pass does not depend on isRun, so statistics are updated
  // outside a race as well.
  const std::vector<engine::Ref<PlayerControllerBase>> cars = RaceRegistry::cars();
  for (const engine::Ref<PlayerControllerBase>& entry : cars)
    if (PlayerControllerBase* car = entry.get()) car->UpdateStatistics(deltaTime);
}

// A manager that wakes later replaces the earlier one as the shared instance.
void RacingManager::Awake() { statics().instance = this; }

void RacingManager::Start() { OrderQuestZones(); }

void RacingManager::OnDestroy() {
  const std::vector<PlayerControllerBase*> cars = Snapshot();
  for (auto it = cars.rbegin(); it != cars.rend(); ++it)
    if ((*it)->isBot()) engine::Destroy((*it)->gameObject());
  // Cleared only if it still points here, so the end of an old manager does not drop a newer one.
  if (statics().instance.get() == this) statics().instance = nullptr;
}

void RacingManager::OrderQuestZones() {
  // A zone loads its level in Init; the first-play order reads that level, so bind them first.
  for (const engine::Ref<QuestZone>& zone : questZones)
    if (zone) zone->Init();

  // Works on a copy, so questZones itself keeps the scene order.
  std::vector<engine::Ref<QuestZone>> order = questZones;
  const UserData* user = DataManager::UserData();
  const GameConfig* config = DataManager::GameConfig();
  // Without user data this is false, and the zones are shuffled.
  const bool firstPlay = user && user->isFirstTime();
  if (!firstPlay || (config && config->gameFirstQuest() == GameMode::All)) {
    // Shuffles by sorting positions on one random key per zone: keys 70, 20 and 50 give the
    // positions 1, 2, 0.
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
    // Stable, so both groups keep their scene order: with M1 and M2 offering Megaramp, M1, A, M2,
    // B becomes A, B, M1, M2.
    std::stable_partition(order.begin(), order.end(),
                          [](const engine::Ref<QuestZone>& zone) { return !OffersMegaramp(zone); });
  }

  questZonesWithData.clear();
  for (const engine::Ref<QuestZone>& zone : order) {
    if (!zone) continue;
    // A zone gets its stage in Init, so one without a stage here has no mission to offer and is
    // left out of the list.
    if (zone->stage()) questZonesWithData.push_back(zone);
    else engine::Debug::LogWarning("Quest zone: " + zone->name() + " null data ");
  }
}
