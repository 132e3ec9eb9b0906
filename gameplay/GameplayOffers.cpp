// The gameplay controller's timed mission offers in free roam: a count-down of the offer interval
// (paused while the police chase the car), then the next quest zone in turn is offered.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cars/PlayerControllerBase.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/Stage.hpp"
#include "data/StageLevel.hpp"
#include "data/UserData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/MissionOfferDialog.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/RacingManager.hpp"

namespace {

MissionOfferDialog* Dialog() { return Wiring<MissionOfferDialog>::Get(); }

}  // namespace

float GameplayController::OfferInterval() {
  ::GameConfig* config = DataManager::GameConfig();
  if (!config) return kMinOfferInterval;
  float interval = config->questMission();
  if (config->questMissionByTimeShowAds()) {
    const UserData* user = DataManager::UserData();
    const float ads = user ? static_cast<float>(std::min<std::int64_t>(user->adTotal(), 2)) : 0.0f;
    interval = config->timePlayToShowAd() + config->timePlayToShowAdReduce() * ads;
  }
  if (!std::isfinite(interval) || interval < kMinOfferInterval) {
    engine::Debug::LogWarning("GameplayController: offer interval " + std::to_string(interval) + " s is too short; " +
                              std::to_string(kMinOfferInterval) + " s instead");
    interval = kMinOfferInterval;
  }
  return interval;
}

void GameplayController::Update() {
  if (inert_) return;
  UpdateTimedOffers();
}

void GameplayController::UpdateTimedOffers() {
  MissionOfferDialog* dialog = Dialog();
  if (_currentState != State::FreeRun) {
    if (dialog && dialog->isShow()) dialog->Hide();
    return;
  }
  const PlayerControllerBase* car = PlayerController();
  if (!car || car->isChased) return;
  if (timeOutFree > 0.0f) {
    timeOutFree -= engine::Time::deltaTime();
    return;
  }
  // While the reward popup shows an offer would be refused: wait, so no zone loses its turn.
  if (dialog && (dialog->isShow() || dialog->RewardShowing())) return;
  SuggestQuest();
}

void GameplayController::SuggestQuest() {
  RacingManager* racing = racingManager.get();
  if (!racing || racing->questZonesWithData.empty()) return;
  const std::vector<engine::Ref<QuestZone>>& zones = racing->questZonesWithData;
  const int count = static_cast<int>(zones.size());
  // Another scene may have left the index beyond this scene's zones: it wraps.
  const int index = currentDatasIndex() % count;
  set_currentDatasIndex((index + 1) % count);
  QuestZone* zone = zones[static_cast<std::size_t>(index)].get();
  if (!zone || !zone->CurrentLevel()) {
    // Once per round: with no zone holding a quest the count-down starts again.
    if (zonesMissed_ == 0) engine::Debug::Log("GameplayController.SuggestQuest: Quest not found!");
    if (++zonesMissed_ >= count) {
      zonesMissed_ = 0;
      timeOutFree = OfferInterval();
    }
    return;
  }
  zonesMissed_ = 0;
  RequestOffer(*zone);
}

void GameplayController::RequestOffer(QuestZone& zone) {
  const StageLevel& level = *zone.CurrentLevel();
  const Stage* stage = zone.stage();
  engine::Debug::Log("GameplayController.SuggestQuest: offering " + level.id + " of " + (stage ? stage->id : std::string()));
  engine::Ref<GameplayController> self(this);
  auto resetCountDown = [self] {
    if (GameplayController* controller = self.get()) controller->timeOutFree = OfferInterval();
  };
  if (MissionOfferDialog* dialog = Dialog()) dialog->Request(zone, nullptr, resetCountDown, kOfferAutoAcceptSeconds);
  else resetCountDown();  // nobody to accept it: taken as declined
}
