/*
 * Answers each lookup from the source installed for this runtime, or from DataManager when that
 * source is empty.
 */
#include "ads/AdsDataSource.hpp"

#include "data/DataManager.hpp"
#include "engine/core/PerRuntime.hpp"

namespace {

AdsDataSource::Sources& Installed() { return engine::PerRuntime<AdsDataSource::Sources>::Get(); }

}  // namespace

// Replaces all three sources at once, so one left empty here returns to the hub even if it was set
// before.
void AdsDataSource::Install(Sources sources) { Installed() = std::move(sources); }

GameConfig* AdsDataSource::HubGameConfig() {
  const Sources& sources = Installed();
  return sources.gameConfig ? sources.gameConfig() : DataManager::GameConfig();
}

UserData* AdsDataSource::HubUserData() {
  const Sources& sources = Installed();
  return sources.userData ? sources.userData() : DataManager::UserData();
}

bool AdsDataSource::InReview() {
  const Sources& sources = Installed();
  return sources.inReview ? sources.inReview() : DataManager::InReview();
}
