// The app-open ad on a return to the foreground: behind the loading overlay, with the banner and the
// medium rectangle hidden for the time of the ad and put back as they stood.
#include <algorithm>

#include "ads/AdsManager.hpp"
#include "ads/AdsToast.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/NumberFormat.hpp"
#include "sdk/AdmobService.hpp"

using engine::text::ToString;

namespace {

// A remote wait beyond this would cover the screen on every return to the game.
constexpr float kMaxWaitOpenAdSeconds = 15.0f;

float WaitOpenAdSeconds() {
  const float configured = AdsManager::GameConfig().timeToWaitOpenAd();
  const float wait = std::min(configured, kMaxWaitOpenAdSeconds);
  if (wait != configured)
    AdsManager::LogWarning("[AdsManager] ShowAdOpen timeToWaitOpenAd " + ToString(configured) + " --> " + ToString(wait));
  return wait;
}

}  // namespace

void AdsManager::OnAppStateChanged(sdk::AdmobAppState state) {
  if (state != sdk::AdmobAppState::Foreground || !IsInit() || IsNotShowAds()) return;
  StartCoroutine(IEShowAdOpen());
}

engine::Routine AdsManager::IEShowAdOpen() {
  co_await engine::WaitForEndOfFrame{};
  if (!IsTimeToShowAdOpen()) co_return;
  const float wait = WaitOpenAdSeconds();
  Log("[AdsManager] ShowAdOpen timeToWaitOpenAd: " + ToString(wait));
  if (IsTimeToShowAdOpen() && wait > 0.0f) {
    const bool banner = IsShowBannerRequest();
    const bool mrec = IsShowMrecRequest();
    HideMrec();
    HideBanner();
    AdsToast::ShowLoading(AdsToast::messageDefault, wait);
    if (IAdmobAdapter* admob = ADMOB()) co_await admob->DOShowAppOpen({}, "app_open", "default", wait);
    co_await engine::WaitForEndOfFrame{};
    if (banner) ShowBanner();
    if (mrec) ShowMrec(lastMrecPos(), lastOffsetPosition());
    engine::Debug::Log("[AdsManager] ShowAdOpen --> ShowBanner: " + ToString(banner) + " ShowMrec: " + ToString(mrec));
  }
  co_await engine::WaitForEndOfFrame{};
  AdsToast::HideLoading();
}
