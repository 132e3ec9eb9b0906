#include "ads/AdsDataSource.hpp"

AdsDataSource::Sources AdsDataSource::sources_;

void AdsDataSource::Install(Sources sources) { sources_ = std::move(sources); }

GameConfig* AdsDataSource::HubGameConfig() { return sources_.gameConfig ? sources_.gameConfig() : nullptr; }

UserData* AdsDataSource::HubUserData() { return sources_.userData ? sources_.userData() : nullptr; }

bool AdsDataSource::InReview() { return sources_.inReview && sources_.inReview(); }

void AdsDataSource::ResetStatics() { sources_ = Sources{}; }
