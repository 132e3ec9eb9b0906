#include "ads/AdsDataSource.hpp"

#include "data/DataManager.hpp"

AdsDataSource::Sources AdsDataSource::sources_;

void AdsDataSource::Install(Sources sources) { sources_ = std::move(sources); }

GameConfig* AdsDataSource::HubGameConfig() {
  return sources_.gameConfig ? sources_.gameConfig() : DataManager::GameConfig();
}

UserData* AdsDataSource::HubUserData() { return sources_.userData ? sources_.userData() : DataManager::UserData(); }

bool AdsDataSource::InReview() { return sources_.inReview ? sources_.inReview() : DataManager::InReview(); }

void AdsDataSource::ResetStatics() { sources_ = Sources{}; }
