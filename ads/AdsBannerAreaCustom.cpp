/*
 * Switches a panel between its designed offsets and zero, when it is enabled and whenever the
 * profile's VIP or ad-removal state changes.
 */
#include "ads/AdsBannerAreaCustom.hpp"

#include "ads/AdsDataSource.hpp"
#include "data/UserData.hpp"
#include "data/UserDataBase.hpp"

void AdsBannerAreaCustom::Awake() {
  if (!rectTransform) rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (rectTransform) {
    offsetMin = rectTransform->offsetMin();
    offsetMax = rectTransform->offsetMax();
  }
  // Subscribed from Awake to OnDestroy, so a disabled panel follows the profile too.
  UserDataBase::OnVIPChanged().Add(this, &AdsBannerAreaCustom::OnProfileChanged);
  UserDataBase::OnRemovedAdsChanged().Add(this, &AdsBannerAreaCustom::OnProfileChanged);
}

void AdsBannerAreaCustom::OnDestroy() {
  UserDataBase::OnVIPChanged().Remove(this, &AdsBannerAreaCustom::OnProfileChanged);
  UserDataBase::OnRemovedAdsChanged().Remove(this, &AdsBannerAreaCustom::OnProfileChanged);
}

void AdsBannerAreaCustom::Refresh() {
  if (!rectTransform) return;
  const UserData* user = AdsDataSource::HubUserData();
  // Without a hub profile the designed offsets stay, even in store review.
  const bool noBanner = user && (user->isVIP() || user->isRemovedAds() || AdsDataSource::InReview());
  rectTransform->set_offsetMin(noBanner ? engine::Vector2::zero() : offsetMin);
  rectTransform->set_offsetMax(noBanner ? engine::Vector2::zero() : offsetMax);
}
