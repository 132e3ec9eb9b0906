/*
 * Clears the static state of four advertising classes in turn, through each one's own
 * ResetStatics().
 */
#include "ads/AdsStatics.hpp"

#include "ads/AdsDataSource.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AdsPendingShow.hpp"
#include "ads/AdsSettings.hpp"

void ResetAdsStatics() {
  AdsManager::ResetStatics();
  AdsPendingShow::ResetStatics();
  AdsSettings::ResetStatics();
  AdsDataSource::ResetStatics();
}
