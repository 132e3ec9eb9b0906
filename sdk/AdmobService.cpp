#include "sdk/AdmobService.hpp"

#include <algorithm>
#include <utility>

#include "sdk/ServiceException.hpp"

namespace sdk {

namespace {

constexpr int kShownError = 3;

}  // namespace

std::string_view ToString(AdmobFormat format) {
  switch (format) {
    case AdmobFormat::Interstitial: return "Interstitial";
    case AdmobFormat::Rewarded: return "Rewarded";
    case AdmobFormat::RewardedInterstitial: return "RewardedInterstitial";
  }
  return "Unknown";
}

std::string_view ToString(AdmobAdapterStatus::State state) {
  return state == AdmobAdapterStatus::State::Ready ? "Ready" : "NotReady";
}

bool AdmobScript::Throws(AdmobCall call) const {
  return std::find(throwOn.begin(), throwOn.end(), call) != throwOn.end();
}

AdLoadScript AdmobScript::NextLoad(const std::string& unitId) {
  const auto own = loadsByUnit.find(unitId);
  return own != loadsByUnit.end() ? own->second.Next() : loads.Next();
}

// ---- the ad ----

AdmobAd::AdmobAd(AdmobService& service, AdmobFormat format, std::string unitId, double expiresAt, int serial)
    : service_(service), format_(format), unitId_(std::move(unitId)), expiresAt_(expiresAt), serial_(serial) {}

bool AdmobAd::CanShowAd() const { return !shown_ && !destroyed_ && service_.Now() < expiresAt_; }

void AdmobAd::Destroy() {
  service_.Record("Destroy " + std::string(ToString(format_)) + " " + unitId_);
  service_.ThrowIfScripted(AdmobCall::Destroy, "destroy");
  destroyed_ = true;
}

std::string AdmobAd::ResponseInfo() const {
  return "{ResponseId: standin-" + std::to_string(serial_) + ", Adapter: GADMobileAds}";
}

void AdmobAd::Show() { Play({}); }

void AdmobAd::Show(std::function<void(const AdmobReward&)> onUserEarnedReward) { Play(std::move(onUserEarnedReward)); }

void AdmobAd::Play(std::function<void(const AdmobReward&)> onReward) {
  service_.Record("Show " + std::string(ToString(format_)) + " " + unitId_);
  service_.ThrowIfScripted(AdmobCall::Show, "show");
  const std::shared_ptr<AdmobAd> self = shared_from_this();
  if (!CanShowAd()) {
    const AdmobAdError error{kShownError, "The ad has already been shown, was destroyed or expired."};
    service_.Raise(self, 0.0f, [self, error] { return [event = self->OnAdFullScreenContentFailed, error]() mutable { event(error); }; });
    return;
  }
  shown_ = true;
  const AdShowScript show = service_.script.shows.Next();
  const AdmobReward reward{service_.script.rewardType, service_.script.rewardAmount};
  for (const AdShowStep& step : show.steps) {
    using Kind = AdShowStep::Kind;
    std::function<AdEventQueue::Raise()> prepare;
    switch (step.kind) {
      case Kind::Opened:
        prepare = [self] { return [event = self->OnAdFullScreenContentOpened]() mutable { event(); }; };
        break;
      case Kind::Impression:
        prepare = [self] { return [event = self->OnAdImpressionRecorded]() mutable { event(); }; };
        break;
      case Kind::Paid:
        prepare = [self, value = AdmobAdValue{show.valueMicros, show.currency}] {
          return [event = self->OnAdPaid, value]() mutable { event(value); };
        };
        break;
      case Kind::Reward:
        if (!onReward) continue;
        prepare = [onReward, reward]() -> AdEventQueue::Raise { return [onReward, reward] { onReward(reward); }; };
        break;
      case Kind::Closed:
        prepare = [self] { return [event = self->OnAdFullScreenContentClosed]() mutable { event(); }; };
        break;
      case Kind::Failed:
        prepare = [self, error = AdmobAdError{show.failCode, show.failMessage}] {
          return [event = self->OnAdFullScreenContentFailed, error]() mutable { event(error); };
        };
        break;
    }
    service_.Raise(self, step.atSeconds, std::move(prepare));
  }
}

// ---- the service ----

AdmobService& AdmobService::Current() { return engine::Runtime::Current().Service<AdmobService>(); }

const std::string& AdmobService::TestUnitId(AdmobFormat format, AdmobPlatform platform) {
  static const std::string ids[2][3] = {
      {"standin-test/android/interstitial", "standin-test/android/rewarded", "standin-test/android/rewarded-interstitial"},
      {"standin-test/ios/interstitial", "standin-test/ios/rewarded", "standin-test/ios/rewarded-interstitial"}};
  return ids[platform == AdmobPlatform::IOS ? 1 : 0][static_cast<int>(format)];
}

void AdmobService::SetRaiseAdEventsOnMainThread(bool on) {
  Record(std::string("SetRaiseAdEventsOnMainThread ") + (on ? "true" : "false"));
  raiseOnMainThread_ = on;
}

void AdmobService::SetIosAppPauseOnBackground(bool on) {
  Record(std::string("SetIosAppPauseOnBackground ") + (on ? "true" : "false"));
}

void AdmobService::Initialize(InitHandler onComplete) {
  Record("Initialize");
  ThrowIfScripted(AdmobCall::Initialize, "initialise");
  std::optional<AdmobInitStatus> status;
  if (!script.initWithoutStatus) status = script.adapters;
  events_.Schedule(script.initDelaySeconds, EventThread(), [onComplete = std::move(onComplete), status] {
    return [onComplete, status] { onComplete(status); };
  });
}

void AdmobService::Load(AdmobFormat format, const std::string& unitId, const AdmobAdRequest& /*request*/,
                        LoadHandler onLoaded) {
  Record("Load " + std::string(ToString(format)) + " " + unitId);
  ThrowIfScripted(AdmobCall::Load, "load");
  const AdLoadScript load = script.NextLoad(unitId);
  const int serial = ++serial_;
  events_.Schedule(load.delaySeconds, EventThread(), [this, format, unitId, load, serial, onLoaded = std::move(onLoaded)] {
    std::shared_ptr<AdmobAd> ad;
    std::optional<AdmobLoadError> error;
    if (load.fills) ad = std::make_shared<AdmobAd>(*this, format, unitId, Now() + load.showableSeconds, serial);
    else error = AdmobLoadError{load.errorCode, load.errorMessage};
    return [onLoaded, ad, error] { onLoaded(ad, error); };
  });
}

void AdmobService::ThrowIfScripted(AdmobCall call, const char* what) const {
  if (script.Throws(call)) throw ServiceException(-1, std::string("The stand-in was scripted to fail to ") + what + ".");
}

CallbackThread AdmobService::EventThread() const {
  if (script.callbackThread) return *script.callbackThread;
  return raiseOnMainThread_ ? CallbackThread::Main : CallbackThread::Worker;
}

void AdmobService::Raise(const std::shared_ptr<const AdmobAd>& ad, float atSeconds,
                         std::function<AdEventQueue::Raise()> prepare) {
  events_.Schedule(atSeconds, EventThread(), [ad, prepare = std::move(prepare)]() -> AdEventQueue::Raise {
    if (ad->destroyed()) return {};
    return prepare();
  });
}

double AdmobService::Now() const { return engine::Runtime::Current().time().realtimeSinceStartup; }

}  // namespace sdk
